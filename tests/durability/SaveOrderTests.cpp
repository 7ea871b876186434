#include "SaveFixture.h"

namespace {

// The calls of one save, each named by what it acts on: its temporary file, the file it
// replaces, or their folder. Writes in a row are one "write".
struct OneSave {
    std::string Target;
    std::vector<std::string> Calls;
};

// The saves of a log in the order they were made. A save is known by its temporary file,
// the target's name with ".ovrane-" and six letters after it; it ends with its folder.
std::vector<OneSave> SavesIn(const std::vector<Step>& steps) {
    std::vector<OneSave> saves;
    for (const Step& step : steps) {
        const std::size_t mark = step.Path.rfind(".ovrane-");
        std::string role;
        const std::string target = saves.empty() ? "" : saves.back().Target;
        if (step.OnFolder()) {
            role = step.Path == "folder " + target.substr(0, target.rfind('/')) ? "folder" : "other " + step.Path;
        } else if (mark != std::string::npos && mark + 14 == step.Path.size()) {
            role = "temporary";
            if (saves.empty() || saves.back().Target != step.Path.substr(0, mark) ||
                saves.back().Calls.back().starts_with("close folder"))
                saves.push_back({step.Path.substr(0, mark), {}});
        } else {
            role = step.Path == target ? "target" : "other file " + step.Path;
        }
        if (saves.empty()) saves.push_back({"", {}});
        std::vector<std::string>& calls = saves.back().Calls;
        const std::string call = step.Call + " " + role;
        if (call != "write temporary" || calls.empty() || calls.back() != call) calls.push_back(call);
    }
    return saves;
}

}  // namespace

// Each save puts its content in a temporary file, flushes that file to the disk, and only
// then renames it over the old file and flushes the folder that holds the new name. A
// rename that comes before the flush can leave, after a power cut, a file of the new name
// with none of its content, and the old content gone with it. The fault shim logs the
// calls of every file the program saves; each save's calls must come in that order.
TEST_F(SaveFixture, EverySaveFlushesItsTemporaryFileBeforeTheRenameAndItsFolderAfter) {
    SaveHere(0, 0);
    const std::vector<OneSave> saves = SavesIn(StepsOfASave(1, 1, true));
    const std::string grouping = AppFolder + "Grouping/";
    const std::string jukeBoxes = Folder.Path() + "jukeboxes/";
    const std::vector<std::string> expectedTargets{grouping + "FileLocNames.lmz",
                                                   grouping + "System/TheOrganizer.ini",
                                                   JukeBoxFile,
                                                   grouping + "FileLocNames.lmz",
                                                   grouping + "System/TheOrganizer.ini",
                                                   grouping + "System/LocOfMainTargetFiles.lmz",
                                                   grouping + "System/DrivesOfSongs.lmz",
                                                   jukeBoxes + "mix.m3u"};
    std::vector<std::string> targets;
    for (const OneSave& save : saves) targets.push_back(save.Target);
    ASSERT_EQ(targets, expectedTargets);
    const std::vector<std::string> order{"write temporary", "fsync temporary", "close temporary",
                                         "rename target",   "fsync folder",    "close folder"};
    for (const OneSave& save : saves) EXPECT_EQ(save.Calls, order) << save.Target;
}
