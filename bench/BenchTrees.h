#pragma once

#include <string>

// Folders and files that the scan and start-up benchmarks lay out on the disk.

void MakeFolder(const std::string& path);
void MakeEmptyFile(const std::string& path);

// 20 top folders of 1,000 folders each: 20,000 folders, five files in each, every fourth
// folder holding one MP3 among them (".mp3" and ".MP3" in turn): 100,000 files, 5,000 songs.
// With `tagged`, every song carries an ID3v2.3 tag (title, artist, album, year and genre
// frames and some padding, about 1.5 KiB), a few kilobytes of audio frames and an ID3v1
// tag at its end, as a song of a real collection does; 500 artists among them.
void MakeScanTree(const std::string& root, bool tagged = false);

// Whether a file name of the tree is one of its songs.
bool IsBenchSongName(const std::string& name);
