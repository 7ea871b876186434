#include <chrono>
#include <random>
#include <thread>

#include "SaveFixture.h"

// A save killed at any instant leaves what a later start loads whole: the library pair as
// it was before the save or as the save meant it, and the jukebox file likewise, never an
// error, never a mixture of the two. The kills fall at random instants over the whole run
// of the saves, the library pair's two files first and then the jukebox file; the seed is
// fixed, so a failure comes back the same.
TEST_F(SaveFixture, AKillAtAnyInstantOfASaveLeavesTheOldOrTheNewFiles) {
    SaveHere(0, 0);
    int library = 0, jukeBox = 0;  // what the files hold

    // Whole runs, to learn how long the saves take on this disk; the quickest counts, so
    // that the kills fall within the saves rather than after them.
    int output = -1;
    pid_t helper = -1;
    auto saving = std::chrono::microseconds::max();
    for (int run = 0; run < 4; ++run) {
        library = jukeBox = 1 - library;
        helper = StartHelper(library, jukeBox, {}, output);
        ASSERT_TRUE(WaitUntilSaving(output));
        const auto began = std::chrono::steady_clock::now();
        ASSERT_EQ(Finish(helper, output), 0);
        saving = std::min(saving, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began));
    }

    std::mt19937 random(13);
    std::uniform_int_distribution<long> instant(0, saving.count());
    std::map<std::string, int> outcomes;
    for (int kill = 0; kill < 300; ++kill) {
        const int libraryAfter = 1 - library, jukeBoxAfter = 1 - jukeBox;
        helper = StartHelper(libraryAfter, jukeBoxAfter, {}, output);
        ASSERT_TRUE(WaitUntilSaving(output));
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(helper, SIGKILL);
        Finish(helper, output);

        const int libraryLoaded = LoadedLibrary(), jukeBoxLoaded = LoadedJukeBox();
        ASSERT_TRUE(libraryLoaded == library || libraryLoaded == libraryAfter) << "kill " << kill << ": " << libraryLoaded;
        ASSERT_TRUE(jukeBoxLoaded == jukeBox || jukeBoxLoaded == jukeBoxAfter) << "kill " << kill << ": " << jukeBoxLoaded;
        // The jukebox is saved after the library: a new jukebox with the old library is impossible.
        ASSERT_FALSE(libraryLoaded == library && jukeBoxLoaded == jukeBoxAfter) << "kill " << kill;
        ++outcomes[libraryLoaded == library ? "library old" : jukeBoxLoaded == jukeBox ? "library new, jukebox old" : "both new"];
        library = libraryLoaded;
        jukeBox = jukeBoxLoaded;
        // Each save clears away what the saves killed before it left.
        for (const auto& [file, count] : TemporaryFiles()) ASSERT_LE(count, 1) << file << " after kill " << kill;
    }
    // The kills fell during the library pair's save, during the jukebox save, and after.
    for (const char* outcome : {"library old", "library new, jukebox old", "both new"}) {
        EXPECT_GE(outcomes[outcome], 10) << outcome;
        std::cout << outcomes[outcome] << " kills: " << outcome << "\n";
    }

    helper = StartHelper(1 - library, 1 - jukeBox, {}, output);
    ASSERT_TRUE(WaitUntilSaving(output));
    ASSERT_EQ(Finish(helper, output), 0);
    EXPECT_EQ(LoadedLibrary(), 1 - library);
    EXPECT_EQ(LoadedJukeBox(), 1 - jukeBox);
    EXPECT_TRUE(TemporaryFiles().empty());
}
