// The texts the build puts beside the programs, read where the program reads them.

#include <gtest/gtest.h>

#include "extras/TipOfTheDay.h"
#include "platform/PathHelpers.h"
#include "support/TestFiles.h"

namespace {

// Lines that end in CR LF, each, and bytes of one byte a character.
void ExpectCrLfSingleByteText(const std::string& name) {
    const std::string bytes = ReadBytes(FolderOfRunningProgram() + name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        ASSERT_LT(static_cast<unsigned char>(bytes[k]), 0x80) << name << " at " << k;
        if (bytes[k] == '\n') {
            ASSERT_TRUE(k > 0 && bytes[k - 1] == '\r') << name << " at " << k;
        }
    }
}

TEST(ProgramTexts, TheTipFileHoldsTwentyTipsOrMore) {
    ExpectCrLfSingleByteText(TipFileName);
    std::vector<std::string> tips;
    ASSERT_TRUE(ReadTipFile(FolderOfRunningProgram() + TipFileName, tips));
    EXPECT_GE(tips.size(), 20u);
    for (const std::string& tip : tips) EXPECT_GE(tip.size(), 20u) << tip;
}

TEST(ProgramTexts, TheReadMeTellsWhatTheProgramNeedsAndWhereItsDataIs) {
    ExpectCrLfSingleByteText("readme.txt");
    const std::string text = ReadBytes(FolderOfRunningProgram() + "readme.txt");
    for (const char* part : {"What Ovrane needs", "How to start it", "Where the data lives",
                             "You are missing a file Ovrane needs to run correctly."})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
