#include <cerrno>
#include <cstring>

#include "SaveFixture.h"

// Every write, flush, close and rename of the saves fails in turn, with a full disk and
// with an input/output error. Each save reports the failure it met, the library stays
// marked as changed when its save failed, and a later start loads the old or the new
// content: the old where the failing file was not replaced, the new where it was (a failed
// settings write after the records file is put right by the load). Only a failure to
// flush or close a folder after its file was renamed does not fail the save: the new file
// is in place by then. No failing save leaves its temporary file behind.
struct SystemCallFault : SaveFixture, testing::WithParamInterface<int> {};

TEST_P(SystemCallFault, EverySystemCallOfASaveThatFailsIsReportedAndLosesNothing) {
    const int error = GetParam();
    const std::string log = Folder.Path() + "calls.log";
    const std::string preload = std::string("LD_PRELOAD=") + OVRANE_FAULT_SHIM;
    SaveHere(0, 0);
    const std::vector<Step> steps = StepsOfASave(1, 1);
    ASSERT_FALSE(steps.empty()) << "the shim saw no system call";
    int output = -1;
    pid_t helper = -1;
    bool sawLibrary = false, sawJukeBox = false;
    for (const Step& step : steps) (step.OfLibrary() ? sawLibrary : sawJukeBox) = true;
    ASSERT_TRUE(sawLibrary && sawJukeBox);
    SaveHere(0, 0);
    KeepFiles();

    for (std::size_t at = 1; at <= steps.size(); ++at) {
        const Step& step = steps[at - 1];
        const std::string what =
            std::string(std::strerror(error)) + " at " + std::to_string(at) + " " + step.Call + " " + step.Path;
        PutBackFiles();
        ::remove(log.c_str());
        helper = StartHelper(1, 1,
                             {preload, "OVRANE_FAULT_LOG=" + log, "OVRANE_FAULT_AT=" + std::to_string(at),
                              "OVRANE_FAULT_ERRNO=" + std::to_string(error)},
                             output);
        ASSERT_TRUE(WaitUntilSaving(output));
        const int status = Finish(helper, output);
        ASSERT_LT(status, 8) << what;
        ASSERT_NE(ReadBytes(log).find(" failed\n"), std::string::npos) << what << ": the call was not reached";

        const bool libraryFails = step.OfLibrary() && !step.OnFolder();
        const bool jukeBoxFails = !step.OfLibrary() && !step.OnFolder();
        EXPECT_EQ((status & 1) != 0, libraryFails) << what;
        EXPECT_EQ((status & 4) != 0, libraryFails) << what << ": MainIsDirty";
        EXPECT_EQ((status & 2) != 0, jukeBoxFails) << what;
        EXPECT_EQ(LoadedLibrary(), libraryFails && step.OfRecordsFile() ? 0 : 1) << what;
        EXPECT_EQ(LoadedJukeBox(), jukeBoxFails ? 0 : 1) << what;
        EXPECT_TRUE(TemporaryFiles().empty()) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(SaveFixture, SystemCallFault, testing::Values(ENOSPC, EIO),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == ENOSPC ? "DiskFull" : "InputOutputError";
                         });
