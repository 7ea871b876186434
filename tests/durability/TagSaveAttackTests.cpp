#include <gtest/gtest.h>
#include <dirent.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include <sstream>

#include "ShimLog.h"
#include "support/EditedTags.h"
#include "support/OutsideTaggers.h"
#include "support/ProgramRun.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A song tagged by mutagen (ID3v2.3 with a picture, and an ID3v1 block), the bytes it has
// before the helper's edit, and the bytes the edit gives it.
struct AttackedSong {
    TempFolder Folder;
    std::string Path = Folder.Path() + "song.mp3";
    std::string Old, New;
    // Songs saved together with it, in the same flush: each must be old or new by itself.
    std::vector<std::string> Others;
    std::vector<std::string> OthersOld, OthersNew;

    void MakeOthers(int count) {
        for (int k = 0; k < count; ++k) {
            const std::string path = Folder.Path() + "other" + std::to_string(k) + ".mp3";
            WriteBytes(path, Old);
            Others.push_back(path);
            OthersOld.push_back(Old);
            OthersNew.push_back(New);
        }
    }
    void PutBack() {
        WriteBytes(Path, Old);
        for (std::size_t k = 0; k < Others.size(); ++k) WriteBytes(Others[k], OthersOld[k]);
    }

    void Make(double seconds = 1.0) {
        WriteSilentMp3(Path, seconds);
        OutsideTaggers::TagWithMutagen(Path, 3, 2, {"TIT2=1:Old Title", "TPE1=0:Old Artist", "APIC=2000"});
        Old = ReadBytes(Path);
        const std::string copy = Folder.Path() + "copy.mp3";
        WriteBytes(copy, Old);
        ASSERT_EQ(RunProgram({OVRANE_TAG_SAVE_HELPER, copy}, 60'000), 0);
        New = ReadBytes(copy);
        ::remove(copy.c_str());
        ASSERT_GT(New.size(), Old.size() + 40000) << "the edit does not grow the tag past its padding";
        ASSERT_EQ(EditedTags::AudioOf(New), EditedTags::AudioOf(Old));
    }

    // The files beside the song that a save left: its temporary files.
    std::vector<std::string> LeftBeside() const {
        std::vector<std::string> names;
        DIR* folder = ::opendir(Folder.Path().c_str());
        while (dirent* entry = folder ? ::readdir(folder) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name.find(".mp3.ovrane-") != std::string::npos) names.push_back(name);
        }
        if (folder) ::closedir(folder);
        return names;
    }

    int Run(const std::vector<std::string>& environment) {
        std::vector<std::string> shim{std::string("LD_PRELOAD=") + OVRANE_FAULT_SHIM};
        shim.insert(shim.end(), environment.begin(), environment.end());
        std::vector<std::string> command{OVRANE_TAG_SAVE_HELPER, Path};
        command.insert(command.end(), Others.begin(), Others.end());
        return RunProgram(command, 60'000, shim);
    }
};

}  // namespace

// A save killed at each write, flush, close and rename it makes, just before the call and
// just after it, leaves the song with its old bytes until the rename was made and with its
// new ones after, never a mixture and never a cut song; the next save clears what the
// killed one left beside it.
TEST(TagSaveAttack, AKillAtAnyStepOfAGrowingSaveLeavesTheOldOrTheNewSong) {
    AttackedSong song;
    ASSERT_NO_FATAL_FAILURE(song.Make());
    song.MakeOthers(2);
    const std::string log = song.Folder.Path() + "steps.log";
    ASSERT_EQ(song.Run({"OVRANE_FAULT_LOG=" + log}), 0);
    const std::vector<Step> steps = StepsIn(ReadBytes(log));
    ASSERT_FALSE(steps.empty()) << "the shim saw no system call";
    int oldKept = 0, newFound = 0;
    for (std::size_t at = 1; at <= steps.size(); ++at) {
        for (const bool after : {false, true}) {
            song.PutBack();
            ::remove(log.c_str());
            const int status = song.Run({"OVRANE_FAULT_LOG=" + log, "OVRANE_KILL_AT=" + std::to_string(at),
                                         std::string("OVRANE_KILL_AFTER=") + (after ? "1" : "0")});
            std::vector<Step> made = StepsIn(ReadBytes(log));
            ASSERT_FALSE(made.empty()) << at;
            const std::string kill =
                std::to_string(at) + (after ? " after " : " before ") + made.back().Call + " " + made.back().Path;
            ASSERT_EQ(status, -1) << kill << ": the helper was not killed there";
            if (!after) made.pop_back();
            // Each song is new once its own rename was made, whatever became of the others.
            const auto renamed = [&made](const std::string& path) {
                for (const Step& step : made)
                    if (step.Call == "rename" && step.Path == path) return true;
                return false;
            };
            const std::string now = ReadBytes(song.Path);
            ASSERT_TRUE(now == (renamed(song.Path) ? song.New : song.Old))
                << kill << ": the song holds " << now.size() << " bytes";
            for (const std::string& other : song.Others) {
                const std::string bytes = ReadBytes(other);
                ASSERT_TRUE(bytes == (renamed(other) ? song.New : song.Old)) << kill << ": " << other;
            }
            ++(renamed(song.Path) ? newFound : oldKept);
            // What a killed save left, at most one file beside each song: the next clears it.
            EXPECT_LE(song.LeftBeside().size(), 1u + song.Others.size()) << kill;
        }
    }
    EXPECT_GE(oldKept, 1);
    EXPECT_GE(newFound, 1);
    std::cout << steps.size() << " steps; " << oldKept << " kills left the old song, " << newFound << " the new\n";
    song.PutBack();
    ASSERT_EQ(song.Run({}), 0);
    EXPECT_EQ(ReadBytes(song.Path), song.New);
    for (const std::string& other : song.Others) EXPECT_EQ(ReadBytes(other), song.New);
    EXPECT_TRUE(song.LeftBeside().empty());
}

// A save of three songs whose write, close or rename fails (the disk full, an input or
// output error) says it failed; the song the failed call was made for keeps its old bytes,
// every song is whole, old or new, and nothing is left beside them.
TEST(TagSaveAttack, ASaveThatFailsAtAnyStepLeavesTheOldSong) {
    AttackedSong song;
    ASSERT_NO_FATAL_FAILURE(song.Make());
    song.MakeOthers(2);
    const std::string log = song.Folder.Path() + "steps.log";
    ASSERT_EQ(song.Run({"OVRANE_FAULT_LOG=" + log}), 0);
    const std::vector<Step> steps = StepsIn(ReadBytes(log));
    for (const int error : {ENOSPC, EIO}) {
        for (std::size_t at = 1; at <= steps.size(); ++at) {
            const std::string fault = std::to_string(at) + " " + steps[at - 1].Call + " errno " + std::to_string(error);
            song.PutBack();
            const int status =
                song.Run({"OVRANE_FAULT_AT=" + std::to_string(at), "OVRANE_FAULT_ERRNO=" + std::to_string(error)});
            const std::string now = ReadBytes(song.Path);
            // A failed close of the file that was only read, or of the folder after the
            // rename, comes when the new song is already whole in place.
            if (status == 0) {
                ASSERT_TRUE(now == song.New || now == song.Old) << fault;
            } else {
                ASSERT_EQ(status, 1) << fault;
                ASSERT_TRUE(now == song.New || now == song.Old)
                    << fault << ": the song holds " << now.size() << " bytes";
            }
            // A song whose own write failed is old; every song is whole.
            if (steps[at - 1].Call == "write" && steps[at - 1].Path.find(song.Path + ".ovrane-") == 0) {
                EXPECT_TRUE(now == song.Old) << fault;
            }
            for (const std::string& other : song.Others) {
                const std::string bytes = ReadBytes(other);
                ASSERT_TRUE(bytes == song.New || bytes == song.Old) << fault << ": " << other;
            }
            EXPECT_TRUE(song.LeftBeside().empty()) << fault;
        }
    }
}

// On a disk that holds the song but not a second copy of it, the save fails, the song stays
// as it was, and no part of the new song is left on the disk.
TEST(TagSaveAttack, ADiskTooFullForTheNewSongLeavesTheOldOne) {
    SmallFileSystem disk(512);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    AttackedSong made;
    ASSERT_NO_FATAL_FAILURE(made.Make(10.0));
    const std::string path = disk.Path() + "song.mp3";
    WriteBytes(path, made.Old);
    // Fill the disk but for less room than the new song needs.
    const std::string filler = disk.Path() + "filler";
    {
        FILE* file = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {}
        std::fclose(file);
    }
    const auto size = ReadBytes(filler).size();
    ASSERT_GT(size, made.New.size() / 2);
    WriteBytes(filler, std::string(size - made.Old.size() / 2, 'f'));
    EXPECT_EQ(RunProgram({OVRANE_TAG_SAVE_HELPER, path}, 60'000), 1);
    EXPECT_TRUE(ReadBytes(path) == made.Old);
    DIR* folder = ::opendir(disk.Path().c_str());
    int entries = 0;
    while (dirent* entry = ::readdir(folder)) entries += entry->d_name[0] != '.';
    ::closedir(folder);
    EXPECT_EQ(entries, 2) << "a temporary file was left on the full disk";
}
