#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

#include "extras/TipOfTheDay.h"
#include "support/HugeFile.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(ReadTipFile, EveryLineIsATipEmptyOnesIncluded) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Tips;
    };
    const Case cases[] = {
        {"one line", "Only tip\r\n", {"Only tip"}},
        {"an empty line in the middle", "first\r\n\r\nthird\r\n", {"first", "", "third"}},
        {"no line end after the last", "first\r\nsecond", {"first", "second"}},
        {"lines ended by LF alone", "first\nsecond\n", {"first", "second"}},
        {"an empty file", "", {}},
        {"a file of one line end", "\r\n", {""}},
        {"UTF-8 read as it is", "Caf\xC3\xA9 \xE2\x82\xAC\r\n", {"Caf\xC3\xA9 \xE2\x82\xAC"}},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9\r\n",
         {"Caf\xC3\xA9"}},
        {"no UTF-8: Windows-1252",
         "Caf\xE9 \x80\r\n\x93quoted\x94",
         {"Caf\xC3\xA9 \xE2\x82\xAC", "\xE2\x80\x9Cquoted\xE2\x80\x9D"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder.Path() + "TIPOFDAY.TXT", c.Bytes);
        std::vector<std::string> tips = {"left from before"};
        EXPECT_TRUE(ReadTipFile(folder.Path() + "TIPOFDAY.TXT", tips)) << c.Name;
        EXPECT_EQ(tips, c.Tips) << c.Name;
    }
}

TEST(ReadTipFile, RefusesWhatIsNoPlainFileOfATipFilesSizeWithoutWaiting) {
    TempFolder folder;
    const std::string pipe = folder.Path() + "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // One line of 100 MB would freeze the dialog and fill the memory.
    const std::string huge = folder.Path() + "huge.txt";
    ASSERT_TRUE(MakeHugeFile(huge, 100u << 20));
    // Opened for reading, the pipe would wait for a writer that never comes.
    for (const std::string& path : {std::string(), folder.Path() + "missing.txt", folder.Path(), pipe, huge}) {
        std::vector<std::string> tips = {"kept"};
        EXPECT_FALSE(ReadTipFile(path, tips)) << path;
        EXPECT_EQ(tips, std::vector<std::string>{"kept"}) << path;
    }
}

TEST(TipOfTheDay, EveryTipCanComeAndNoOther) {
    TempFolder folder;
    WriteBytes(folder.Path() + "tips.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
    TipOfTheDay tips(12345);
    ASSERT_TRUE(tips.LoadTips(folder.Path() + "tips.txt"));
    std::set<long> seen;
    // Tips count from 1. If the five tips come up evenly, the chance that a given one is absent
    // from 300 draws is 0.8 to the power of 300, far too small to matter.
    for (int k = 0; k < 300; ++k) {
        ASSERT_GE(tips.CurrentTip(), 1);
        ASSERT_LE(tips.CurrentTip(), 5);
        EXPECT_EQ(tips.CurrentTipText(), std::to_string(tips.CurrentTip()));
        seen.insert(tips.CurrentTip());
        tips.ChooseRandomTip();
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(TipOfTheDay, AnEmptyFileLoadsWithNoTipToShow) {
    TempFolder folder;
    WriteBytes(folder.Path() + "tips.txt", "");
    TipOfTheDay tips(1);
    EXPECT_TRUE(tips.LoadTips(folder.Path() + "tips.txt"));
    // Zero means no tip, as real numbers start at 1. The load still succeeds, unlike that of the
    // missing file below.
    EXPECT_EQ(tips.CurrentTip(), 0);
    EXPECT_EQ(tips.CurrentTipText(), "");
    EXPECT_FALSE(tips.LoadTips(folder.Path() + "missing.txt"));
}

TEST(MissingTipFileText, TellsHowToMakeTheFile) {
    EXPECT_EQ(MissingTipFileText(),
              "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad "
              "with 1 tip per line. Then place it in the same directory as the application. ");
}
