// What a play request looks at before anything plays: every song's file, asked whether it is
// there and whether it holds MP3 audio, against what the request asked before, only whether
// each file is there. A request for a large folder must stay a matter of a moment.

#include <string>
#include <vector>

#include "BenchHarness.h"
#include "library/SongRecordQuestions.h"
#include "platform/FileStatus.h"
#include "player/PlayableSongs.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/SilentMp3.h"

namespace {

void PlayRequestCheckAgainstLookUps() {
    BenchFolder folder(MemoryFolderBase());
    App application(folder.Path());
    constexpr int Songs = 5000;
    // Tagged songs, as most are: an ID3v2 tag of a few KiB, then the frames.
    std::string tag("ID3\x04\x00\x00\x00\x00\x20\x00", 10);
    tag.resize(10 + 4096, '\0');
    const std::string bytes = tag + SilentMp3Bytes(0.5);
    std::vector<long> records;
    for (int k = 0; k < Songs; ++k) {
        const std::string name = "song" + std::to_string(k) + ".mp3";
        WriteBytes(folder.Path() + name, bytes);
        records.push_back(AppendLibraryRow(application.Library, {folder.Path(), name, "1", std::to_string(k + 1)}));
    }
    std::size_t played = 0;
    auto check = [&] { played += SortOutPlayableSongs(application.Library, records).Playable.size(); };
    auto lookUps = [&] {
        for (const long record : records)
            played += LookUpPath(SongPathOfRecord(application.Library, record)).What == PathStatus::Outcome::Exists;
    };
    CompareInterleaved("Play request check x5,000 songs vs a look-up of each file", BenchSide{check},
                       BenchSide{lookUps}, 6.0);
    if (played == 0) std::printf("no song could play\n");
}

const BenchSuite PlayRequestCheck("Play request: songs that cannot play", PlayRequestCheckAgainstLookUps);

}  // namespace
