#pragma once

// What a file found on a disk is to the library: a song (it holds MPEG audio), a file named
// like a song that holds none (a text, a picture, nothing at all), or one that cannot be
// read to tell.
enum class SongFileKind { Song, NoMp3Audio, CannotBeRead };
