// A first start over songs whose artist frame is compressed to inflate to hundreds of
// megabytes, or gigabytes: the start files them as it files plain songs, in about the same
// memory. Each start runs in a child process of its own, so that its peak memory is its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"
#include "support/TagBytes.h"

namespace {

using namespace TagBytes;

// What one start in a child process took: its exit status (0 when it filed every song) and
// its peak resident memory.
struct ChildStart {
    int Status = -1;
    long PeakKilobytes = 0;
    double Seconds = 0;
};

ChildStart FirstStartInAChild(const StartupMachine& machine, long songs) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 1;
        {
            App application{machine.AppFolder};
            ScriptedDialogs dialogs;
            RecordingStartupWindows windows;
            PlainWindows jukeboxes{application.Library};
            StartupParts parts{dialogs, windows, jukeboxes.Registry, machine.RuntimeFile(), machine.Drives(), {}, {}};
            if (Main(application, parts) && application.Library.UBoundOfMp3Array() == songs) {
                JukeBoxTree& tree = jukeboxes.Made.at(0)->JukeBox;
                const Folder* allSongs = tree.FindFolder(nullptr, "All Songs");
                const Folder* years = tree.FindFolder(nullptr, "Year");
                if (allSongs != nullptr && allSongs->SongCount() == songs && years != nullptr &&
                    years->ChildCount() == 1 && years->Child(0)->SongCount() == songs)
                    status = 0;
            }
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    ChildStart start;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        start.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        start.PeakKilobytes = usage.ru_maxrss;
    }
    start.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return start;
}

// A song of half a second of silence after a 2.3 tag whose artist frame is `artist`.
void WriteSong(const std::string& path, const std::string& artist) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, Tag(3, 0, artist + Frame23("TYER", Text(0, "1999")) + Frame23("TCON", Text(0, "Jazz"))) +
                         SilentMp3Bytes(0.5));
}

}  // namespace

TEST(CompressedTagStart, SongsWhoseArtistInflatesToGigabytesAreFiledInTheMemoryOfPlainSongs) {
    constexpr long Songs = 100;
    // 512 MiB of text from about half a MiB, and 2 GiB from about two. Half the frames say
    // how much they inflate to, the others lie (a few bytes).
    const std::string chunk(1 << 20, 'A');
    const std::string compressed = Zlib(Text(0, "Bomb "), chunk, 512);
    const std::string bomb = Frame23("TPE1", BigEndian(512u << 20, 4) + compressed, 0x80);
    const std::string lyingBomb = Frame23("TPE1", BigEndian(12, 4) + compressed, 0x80);
    const std::string gigabytes =
        Frame23("TPE1", BigEndian(std::size_t{2047} << 20, 4) + Zlib(Text(0, "Bomb "), chunk, 2047), 0x80);
    StartupMachine plain, bombs;
    for (long k = 0; k < Songs; ++k) {
        const std::string name = "Music/Album " + std::to_string(k % 10) + "/song " + std::to_string(k) + ".mp3";
        WriteSong(plain.Drive + name, Frame23("TPE1", Text(0, "Plain Artist " + std::to_string(k))));
        WriteSong(bombs.Drive + name, k % 2 ? bomb : lyingBomb);
    }
    WriteSong(plain.Drive + "Music/last.mp3", Frame23("TPE1", Text(0, "Plain Artist")));
    WriteSong(bombs.Drive + "Music/last.mp3", gigabytes);

    const ChildStart overPlain = FirstStartInAChild(plain, Songs + 1);
    const ChildStart overBombs = FirstStartInAChild(bombs, Songs + 1);
    ASSERT_EQ(overPlain.Status, 0);
    ASSERT_EQ(overBombs.Status, 0);
    EXPECT_LE(overBombs.PeakKilobytes, overPlain.PeakKilobytes + 100 * 1024);
    std::printf("first start over %ld plain songs: %.3f s, %ld MB; over as many compressed ones: %.3f s, %ld MB\n",
                Songs + 1, overPlain.Seconds, overPlain.PeakKilobytes / 1024, overBombs.Seconds,
                overBombs.PeakKilobytes / 1024);
}
