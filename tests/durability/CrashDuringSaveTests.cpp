#include "SaveFixture.h"

// A save killed at any point leaves what a later start loads whole: the library pair as it
// was before the save or as the save meant it, and the jukebox file likewise, never an
// error, never a mixture of the two. The points are chosen by the save's own progress, not
// by the clock, so a busy machine kills at the same points as a quiet one: the fault shim
// counts the calls that put the saves on the disk (each write, flush, close and rename of
// the library pair's two files and then of the jukebox file) and kills the helper just
// before one of them, or just after it, at each call in turn. Which content each file then
// loads to follows from the calls made: a file is new once its rename was made.
TEST_F(SaveFixture, AKillAtAnyInstantOfASaveLeavesTheOldOrTheNewFiles) {
    SaveHere(0, 0);
    const std::vector<Step> steps = StepsOfASave(1, 1);
    ASSERT_FALSE(steps.empty()) << "the shim saw no system call";
    // Every kill interrupts the same save, of the new content over the old: the old files are
    // put back before each. What the killed saves left beside them stays, for the next save
    // to clear away.
    const int library = 0, jukeBox = 0, libraryAfter = 1, jukeBoxAfter = 1;
    SaveHere(library, jukeBox);
    KeepFiles();

    std::map<std::string, int> outcomes;
    int output = -1;
    pid_t helper = -1;
    for (std::size_t at = 1; at <= steps.size(); ++at) {
        for (const bool after : {false, true}) {
            PutBackFiles();
            const std::string log = Folder.Path() + "kill.log";
            ::remove(log.c_str());
            helper = StartHelper(
                libraryAfter, jukeBoxAfter,
                {std::string("LD_PRELOAD=") + OVRANE_FAULT_SHIM, "OVRANE_FAULT_LOG=" + log,
                 "OVRANE_KILL_AT=" + std::to_string(at), std::string("OVRANE_KILL_AFTER=") + (after ? "1" : "0")},
                output);
            ASSERT_TRUE(WaitUntilSaving(output)) << at;
            const int status = Finish(helper, output);
            // The calls this save made. One that finds the files a killed save left makes a few
            // more than the one counted (it looks whether anyone holds them), so its own log tells
            // them; the last one logged is the call it was killed at.
            std::vector<Step> made = StepsIn(ReadBytes(log));
            ASSERT_EQ(made.size(), at) << at;
            const std::string kill =
                std::to_string(at) + (after ? " after " : " before ") + made.back().Call + " " + made.back().Path;
            ASSERT_EQ(status, 128 + SIGKILL) << kill << ": the helper was not killed there";
            if (!after) made.pop_back();
            bool recordsRenamed = false, jukeBoxRenamed = false;
            for (const Step& step : made) {
                if (step.Call != "rename") continue;
                recordsRenamed = recordsRenamed || step.OfRecordsFile();
                jukeBoxRenamed = jukeBoxRenamed || step.OfJukeBox();
            }
            const int libraryLoaded = LoadedLibrary(), jukeBoxLoaded = LoadedJukeBox();
            ASSERT_EQ(libraryLoaded, recordsRenamed ? libraryAfter : library) << kill;
            ASSERT_EQ(jukeBoxLoaded, jukeBoxRenamed ? jukeBoxAfter : jukeBox) << kill;
            ++outcomes[libraryLoaded == library   ? "library old"
                       : jukeBoxLoaded == jukeBox ? "library new, jukebox old"
                                                  : "both new"];
            // Each save clears away what the saves killed before it left.
            for (const auto& [file, count] : TemporaryFiles()) ASSERT_LE(count, 1) << file << " after kill " << kill;
        }
    }
    // The kills fell during the library pair's save, during the jukebox save, and after.
    for (const char* outcome : {"library old", "library new, jukebox old", "both new"}) {
        EXPECT_GE(outcomes[outcome], 1) << outcome;
        std::cout << outcomes[outcome] << " kills: " << outcome << "\n";
    }

    helper = StartHelper(0, 0, {}, output);
    ASSERT_TRUE(WaitUntilSaving(output));
    ASSERT_EQ(Finish(helper, output), 0);
    EXPECT_EQ(LoadedLibrary(), 0);
    EXPECT_EQ(LoadedJukeBox(), 0);
    EXPECT_TRUE(TemporaryFiles().empty());
}
