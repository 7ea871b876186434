#include <gtest/gtest.h>

#include "platform/ShownFile.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(ShownFile, ARegularFileUpToItsKindsSizeIsShownAndNothingElse) {
    TempFolder folder;
    const std::string small = folder.Path() + "small.txt";
    WriteBytes(small, "twelve bytes");
    const std::string atTheLimit = folder.Path() + "limit.txt", beyond = folder.Path() + "beyond.txt",
                      huge = folder.Path() + "huge.txt";
    ASSERT_TRUE(MakeHugeFile(atTheLimit, MaxTipFileBytes));
    ASSERT_TRUE(MakeHugeFile(beyond, MaxTipFileBytes + 1));
    ASSERT_TRUE(MakeHugeFile(huge, 100u << 20));
    struct Case {
        std::string Path;
        bool Shown;
    };
    const Case cases[] = {{small, true}, {atTheLimit, true}, {beyond, false},
                          {huge, false}, {"", false},        {folder.Path() + "missing", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsFileToShow(c.Path, MaxTipFileBytes), c.Shown) << c.Path;
        std::string content = "untouched";
        EXPECT_EQ(ReadFileToShow(c.Path, MaxTipFileBytes, content), c.Shown) << c.Path;
        if (c.Shown)
            EXPECT_EQ(content.size(), c.Path == small ? 12u : MaxTipFileBytes) << c.Path;
        else
            EXPECT_EQ(content, "untouched") << c.Path;
    }
}

TEST(ShownFile, AFifoADeviceOrAFolderIsRefusedWithoutWaiting) {
    TempFolder folder;
    const NonRegularFiles others(folder.Path());
    for (const std::string& path : others.Paths()) {
        EXPECT_FALSE(IsFileToShow(path, MaxPictureFileBytes)) << path;
        std::string content = "untouched";
        EXPECT_FALSE(ReadFileToShow(path, MaxPictureFileBytes, content)) << path;
        EXPECT_EQ(content, "untouched") << path;
    }
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}
