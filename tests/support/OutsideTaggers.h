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

// What mutagen reads of each file's ID3v2 tag: one line per file, the first artist, the first
// four characters of the recording date (a 2.3 year included) and the first genre, separated
// by tabs; empty texts for the frames it did not read.
inline std::vector<std::string> ReadWithMutagen(const std::vector<std::string>& paths, const std::string& outputPath) {
    std::vector<std::string> command{"/usr/bin/python3", OVRANE_TEST_SUPPORT_FOLDER "read_with_mutagen.py"};
    command.insert(command.end(), paths.begin(), paths.end());
    EXPECT_EQ(RunProgram(command, 60'000, {}, outputPath), 0) << "mutagen (python3-mutagen) could not read the files";
    std::vector<std::string> lines;
    const std::string output = ReadBytes(outputPath);
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end - at));
        at = end == std::string::npos ? output.size() : end + 1;
    }
    return lines;
}

// A real MP3 file of one second of silence, to be tagged.
inline void MakeUntaggedSong(const std::string& path) { WriteSilentMp3(path, 1.0); }

}  // namespace OutsideTaggers
