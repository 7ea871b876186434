#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

struct Outcome {
    int Code;
    std::string Output;
};

Outcome RunTool(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const std::string output = folder.Path() + "output.txt";
    const int code = RunProgram(arguments, 300'000, {}, output);
    return {code, ReadBytes(output)};
}

}  // namespace

// The package made from this build by the same recipe as scripts/package.sh (which builds
// for Release first), checked by lintian and read back by dpkg-deb.
TEST(DebianPackage, PassesLintianAndHoldsTheProgramsTheirFilesAndTheirLibraries) {
    TempFolder folder;
    const Outcome made = RunTool(
        folder, {OVRANE_CPACK, "-G", "DEB", "--config", OVRANE_BUILD_FOLDER "/CPackConfig.cmake", "-B", folder.Path()});
    ASSERT_EQ(made.Code, 0) << made.Output;
    std::string package;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".deb") package = entry.path();
    ASSERT_NE(package, "") << made.Output;

    const Outcome lint = RunTool(folder, {"lintian", "--fail-on", "error", package});
    EXPECT_EQ(lint.Code, 0) << lint.Output;
    EXPECT_EQ(lint.Output.find("\nE: "), std::string::npos) << lint.Output;

    const Outcome contents = RunTool(folder, {"dpkg-deb", "--contents", package});
    ASSERT_EQ(contents.Code, 0) << contents.Output;
    for (const char* file :
         {"./usr/bin/ovrane", "./usr/bin/ovplayer", "./usr/share/ovrane/readme.txt", "./usr/share/ovrane/TIPOFDAY.TXT",
          "./usr/share/ovrane/ovhelp.hlp", "./usr/share/applications/ovrane.desktop",
          "./usr/share/icons/hicolor/scalable/apps/ovrane.svg", "./usr/share/mime/packages/ovrane.xml",
          "./usr/share/metainfo/org.ovrane.ovrane.metainfo.xml", "./usr/share/doc/ovrane/copyright",
          "./usr/share/man/man1/ovrane.1.gz"})
        EXPECT_NE(contents.Output.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << contents.Output;

    const Outcome depends = RunTool(folder, {"dpkg-deb", "--field", package, "Depends"});
    ASSERT_EQ(depends.Code, 0) << depends.Output;
    for (const char* library : {"libqt6widgets6", "libmpg123-0", "libout123-0", "mpg123"})
        EXPECT_NE(depends.Output.find(library), std::string::npos) << library << " in " << depends.Output;
}
