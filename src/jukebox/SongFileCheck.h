#pragma once

#include <functional>
#include <string>

#include "library/SongFileKind.h"

// The library's song file check (clsMain::SetSongFileCheck) as the tag reader makes it: a
// song is a file that holds MPEG audio by its first bytes (SongTagReader::HoldsMpegAudio).
// Each check made keeps a reader of its own, whose buffers one file after another reuse.
std::function<SongFileKind(const std::string& path)> MpegAudioSongFileCheck();
