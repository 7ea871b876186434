#include <gtest/gtest.h>

#include "desktop/ProgramCommandLine.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using Action = ProgramCommandLine::Action;

TEST(ProgramCommandLine, EachCommandLineGivesItsActionFileAndStatus) {
    const TempFolder folder;
    WriteBytes(folder.Path() + "mix.juk", "");
    WriteBytes(folder.Path() + "-dash.juk", "");
    const std::string working = folder.Path().substr(0, folder.Path().size() - 1);
    struct Case {
        std::vector<std::string> Arguments;
        Action What;
        std::string File;
        int Status;
        std::string TextStart;
    };
    const Case cases[] = {
        {{}, Action::Start, "", 0, ""},
        {{"mix.juk"}, Action::Start, folder.Path() + "mix.juk", 0, ""},
        {{folder.Path() + "mix.juk"}, Action::Start, folder.Path() + "mix.juk", 0, ""},
        {{"--", "-dash.juk"}, Action::Start, folder.Path() + "-dash.juk", 0, ""},
        {{"--help"}, Action::PrintHelp, "", 0, "Usage: ovrane [FILE.juk]\n"},
        {{"-h", "--bogus"}, Action::PrintHelp, "", 0, "Usage: ovrane [FILE.juk]\n"},
        {{"mix.juk", "--version"}, Action::PrintVersion, "", 0, "ovrane 1."},
        {{"--bogus"}, Action::Refuse, "", 2, "ovrane: unknown option '--bogus'; try 'ovrane --help'"},
        {{"-platform", "offscreen"}, Action::Refuse, "", 2, "ovrane: unknown option '-platform'"},
        {{"mix.juk", "mix.juk"}, Action::Refuse, "", 2, "ovrane: one jukebox file at a time"},
        {{""}, Action::Refuse, "", 2, "ovrane: an empty file name"},
        {{"gone.juk"}, Action::Refuse, "", 1, "ovrane: no such jukebox file: " + folder.Path() + "gone.juk"},
        // A folder is no jukebox file.
        {{"."}, Action::Refuse, "", 1, "ovrane: no such jukebox file: "},
    };
    for (const Case& given : cases) {
        const std::string shown = testing::PrintToString(given.Arguments);
        const ProgramCommandLine line = ReadProgramCommandLine(given.Arguments, working);
        EXPECT_EQ(line.What, given.What) << shown;
        EXPECT_EQ(line.JukeBoxFile, given.File) << shown;
        EXPECT_EQ(line.ExitStatus, given.Status) << shown;
        EXPECT_EQ(line.Text.rfind(given.TextStart, 0), 0u) << shown << ": " << line.Text;
        // A refusal is one line, for standard error.
        if (given.What == Action::Refuse) {
            EXPECT_EQ(line.Text.find('\n'), std::string::npos) << shown;
        }
    }
}

}  // namespace
