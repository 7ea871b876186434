#include <cerrno>
#include <cstring>
#include <sstream>

#include "SaveFixture.h"

namespace {

// One counted system call of the helper's saves, as the shim logs it.
struct Step {
    std::string Call, Path;
    bool OnFolder() const { return Path.rfind("folder ", 0) == 0; }
    bool OfLibrary() const { return Path.find("/Grouping/") != std::string::npos; }
    bool OfRecordsFile() const { return Path.find("FileLocNames.lmz") != std::string::npos; }
};

std::vector<Step> StepsIn(const std::string& log) {
    std::vector<Step> steps;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string number;
        Step step;
        fields >> number >> step.Call;
        std::getline(fields >> std::ws, step.Path);
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

// Every write, flush, close and rename of the saves fails in turn, with a full disk and
// with an input/output error. Each save reports the failure it met, the library stays
// marked as changed when its save failed, and a later start loads the old or the new
// content: the old where the failing file was not replaced, the new where it was (a failed
// settings write after the records file is put right by the load). Only a failure to
// flush or close a folder after its file was renamed does not fail the save: the new file
// is in place by then. No failing save leaves its temporary file behind.
TEST_F(SaveFixture, EverySystemCallOfASaveThatFailsIsReportedAndLosesNothing) {
    const std::string log = Folder.Path() + "calls.log";
    const std::string preload = std::string("LD_PRELOAD=") + OVRANE_FAULT_SHIM;
    SaveHere(0, 0);
    int output = -1;
    pid_t helper = StartHelper(1, 1, {preload, "OVRANE_FAULT_LOG=" + log}, output);
    ASSERT_TRUE(WaitUntilSaving(output));
    ASSERT_EQ(Finish(helper, output), 0);
    const std::vector<Step> steps = StepsIn(ReadBytes(log));
    ASSERT_FALSE(steps.empty()) << "the shim saw no system call";
    bool sawLibrary = false, sawJukeBox = false;
    for (const Step& step : steps) (step.OfLibrary() ? sawLibrary : sawJukeBox) = true;
    ASSERT_TRUE(sawLibrary && sawJukeBox);

    for (const int error : {ENOSPC, EIO}) {
        for (std::size_t at = 1; at <= steps.size(); ++at) {
            const Step& step = steps[at - 1];
            const std::string what = std::string(std::strerror(error)) + " at " + std::to_string(at) + " " + step.Call + " " + step.Path;
            SaveHere(0, 0);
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
}
