#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

const std::string JukeBoxType = "application/x-ovrane-jukebox";

struct Outcome {
    int Code;
    std::string Output;
};

// The build installed into a folder of its own, and a desktop session that knows only that
// install: a copy of the program already on the machine, or a user's own choice of program
// for the type, cannot stand in for a missing file.
struct InstalledTree : testing::Test {
    TempFolder Folder;
    std::string Prefix = Folder.Make("prefix");
    std::string Share = Prefix + "share/";
    std::string Home = Folder.Make("home");

    void SetUp() override {
        const Outcome install = RunTool({OVRANE_CMAKE, "--install", OVRANE_BUILD_FOLDER, "--prefix", Prefix});
        ASSERT_EQ(install.Code, 0) << install.Output;
    }

    // A program to its end with its output; the desktop named by no variable, so xdg-mime
    // takes the freedesktop.org way and reads the shared MIME database.
    Outcome RunTool(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"env"};
        for (const char* desktop :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            command.insert(command.end(), {"-u", desktop});
        command.insert(command.end(), {"XDG_DATA_DIRS=" + Share, "XDG_DATA_HOME=" + Home,
                                       "XDG_CONFIG_DIRS=" + Home + "etc", "XDG_CONFIG_HOME=" + Home + "config"});
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::string output = Folder.Path() + "output.txt";
        const int code = RunProgram(command, 120'000, {}, output);
        return {code, ReadBytes(output)};
    }

    std::string FileType(const std::string& path) {
        const Outcome query = RunTool({"xdg-mime", "query", "filetype", path});
        EXPECT_EQ(query.Code, 0) << query.Output;
        return query.Output.substr(0, query.Output.find_first_of(";\n"));
    }
};

}  // namespace

TEST_F(InstalledTree, FileTypeNamesJukeboxFilesByTheirNameAndByTheirFirstBytes) {
    ASSERT_EQ(RunTool({"sh", "-c", "command -v mimetype"}).Code, 0)
        << "xdg-mime needs mimetype (libfile-mimeinfo-perl) to read the shared MIME database";
    const Outcome update = RunTool({"update-mime-database", Share + "mime"});
    ASSERT_EQ(update.Code, 0) << update.Output;

    JukeBoxTree tree;
    tree.AddSong(tree.AddRoot("All Songs"), "1", 7, 7, "1");
    const std::string saved = Folder.Path() + "Evening.juk";
    ASSERT_TRUE(tree.Save(saved));
    const std::string jukebox = ReadBytes(saved);

    struct Case {
        std::string Name;
        std::string Bytes;
        bool Jukebox;
    };
    const std::vector<Case> cases{
        {"Evening.juk", jukebox, true},
        {"LOUD.JUK", jukebox, true},
        {"evening-without-extension", jukebox, true},
        {"notes.txt", "Songs for the evening\n", false},
        {"almost", "OVRJUKX\x1A" + jukebox.substr(8), false},
    };
    for (const Case& file : cases) {
        WriteBytes(Folder.Path() + file.Name, file.Bytes);
        const std::string type = FileType(Folder.Path() + file.Name);
        if (file.Jukebox) {
            EXPECT_EQ(type, JukeBoxType) << file.Name;
        } else {
            EXPECT_NE(type, JukeBoxType) << file.Name;
        }
    }
}

TEST_F(InstalledTree, DesktopEntryIsValidAndOpensJukeboxFiles) {
    const std::string entry = Share + "applications/ovrane.desktop";
    const Outcome validate = RunTool({"desktop-file-validate", entry});
    EXPECT_EQ(validate.Code, 0) << validate.Output;
    EXPECT_EQ(validate.Output, "");

    const Outcome index = RunTool({"update-desktop-database", Share + "applications"});
    ASSERT_EQ(index.Code, 0) << index.Output;
    const Outcome opener = RunTool({"xdg-mime", "query", "default", JukeBoxType});
    EXPECT_EQ(opener.Code, 0) << opener.Output;
    EXPECT_EQ(opener.Output, "ovrane.desktop\n");
}

// validate-tree reads the metainfo as a software centre would: beside the desktop entry it
// launches and the icon that entry names.
TEST_F(InstalledTree, AppStreamMetadataIsValidWithTheEntryItLaunches) {
    const Outcome file = RunTool(
        {"appstreamcli", "validate", "--no-net", "--pedantic", Share + "metainfo/org.ovrane.ovrane.metainfo.xml"});
    EXPECT_EQ(file.Code, 0) << file.Output;
    const Outcome tree = RunTool({"appstreamcli", "validate-tree", "--no-net", Prefix});
    EXPECT_EQ(tree.Code, 0) << tree.Output;
}
