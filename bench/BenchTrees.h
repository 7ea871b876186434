#pragma once

#include <string>

// Folders and files that the scan and start-up benchmarks lay out on the disk.

void MakeFolder(const std::string& path);
void MakeEmptyFile(const std::string& path);

// 20 top folders of 1,000 folders each: 20,000 folders, five files in each, every fourth
// folder holding one MP3 among them (".mp3" and ".MP3" in turn): 100,000 files, 5,000 songs.
void MakeScanTree(const std::string& root);
