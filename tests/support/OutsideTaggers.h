#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/SilentMp3.h"

// Songs tagged by taggers that are no part of this program: mutagen (through the system's
// own Python, where Debian installs it) and eyeD3. A tagger that cannot run fails the test
// and says which; the install script installs both.
namespace OutsideTaggers {

inline const std::string MutagenScript = OVRANE_TEST_SUPPORT_FOLDER "tag_with_mutagen.py";

// mutagen writes an ID3v2 tag of `version` (3 or 4) with the given frames
// ("TPE1=1:Artist": frame, text encoding, text; "APIC=100000": a picture of that many
// bytes); `v1` 0 leaves no ID3v1 tag, 2 writes one from the same frames.
inline void TagWithMutagen(const std::string& path, int version, int v1, const std::vector<std::string>& frames) {
    std::vector<std::string> command{"/usr/bin/python3", MutagenScript, path, std::to_string(version),
                                     std::to_string(v1)};
    command.insert(command.end(), frames.begin(), frames.end());
    ASSERT_EQ(RunProgram(command, 30'000), 0) << "mutagen (python3-mutagen) could not tag " << path;
}

// eyeD3 with its own options ("-1" writes only the ID3v1 tag, "--to-v2.3" an ID3v2.3 tag,
// "-a" the artist, "-Y" the year, "-G" the genre, "--add-image" a picture).
inline void TagWithEyeD3(const std::string& path, std::vector<std::string> options) {
    options.insert(options.begin(), {"/usr/bin/eyeD3", "--quiet"});
    options.push_back(path);
    ASSERT_EQ(RunProgram(options, 30'000), 0) << "eyeD3 (eyed3) could not tag " << path;
}

// A real MP3 file of one second of silence, to be tagged.
inline void MakeUntaggedSong(const std::string& path) { WriteSilentMp3(path, 1.0); }

}  // namespace OutsideTaggers
