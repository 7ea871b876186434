#include <gtest/gtest.h>

#include "extras/BackgroundPicture.h"
#include "platform/FileDialogFilter.h"
#include "platform/ShownFile.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(PictureBrowseFolder, TheStoredPicturesFolderWhileItExistsElseGrouping) {
    TempFolder app;
    const std::string pictures = app.Make("Pictures");
    WriteBytes(pictures + "sky.jpg", "jpeg");
    EXPECT_EQ(PictureBrowseFolder(pictures + "sky.jpg", app.Path()), pictures);
    // The folder "Pictures" is still there; the missing picture alone is enough to fall back to
    // "Grouping/".
    EXPECT_EQ(PictureBrowseFolder(pictures + "gone.jpg", app.Path()), app.Path() + "Grouping/");
    EXPECT_EQ(PictureBrowseFolder("", app.Path()), app.Path() + "Grouping/");
}

TEST(PictureToShow, OnlyAShownPictureThatExists) {
    TempFolder folder;
    const std::string picture = folder.Path() + "sky.jpg";
    // Four plain bytes are enough: the rule asks whether the file exists, not whether it holds an
    // image.
    WriteBytes(picture, "jpeg");
    EXPECT_EQ(PictureToShow(true, picture), picture);
    EXPECT_EQ(PictureToShow(false, picture), "");
    EXPECT_EQ(PictureToShow(true, folder.Path() + "gone.jpg"), "");
    EXPECT_EQ(PictureToShow(true, ""), "");
}

TEST(PictureToShow, NeverAFifoADeviceAFolderOrAFileTooLargeForAPicture) {
    TempFolder folder;
    const NonRegularFiles others(folder.Path());
    std::vector<std::string> paths = others.Paths();
    paths.push_back(folder.Path() + "huge.jpg");
    ASSERT_TRUE(MakeHugeFile(paths.back(), MaxPictureFileBytes + 1));
    for (const std::string& path : paths) EXPECT_EQ(PictureToShow(true, path), "") << path;
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

TEST(FileDialogFilter, TakesTheDescriptionAndPatternsApart) {
    const FileDialogFilter jpeg = ParseFileDialogFilter(PictureFileFilter);
    EXPECT_EQ(jpeg.Description, "JPEG (*.jpg)");
    EXPECT_EQ(jpeg.Patterns, std::vector<std::string>{"*.jpg"});

    // Spaces around the parts are dropped, and the semicolon at the end adds no empty pattern.
    const FileDialogFilter two = ParseFileDialogFilter("Jukebox | *.juk ; *.JUK;");
    EXPECT_EQ(two.Description, "Jukebox");
    EXPECT_EQ(two.Patterns, (std::vector<std::string>{"*.juk", "*.JUK"}));

    EXPECT_TRUE(ParseFileDialogFilter("All").Patterns.empty());
}

TEST(FileDialogFilter, PatternsBlindToLetterCaseAndJpegsLongExtension) {
    // Each letter becomes a pair of both cases, and "*.jpg" also brings in the longer "jpeg"
    // ending.
    EXPECT_EQ(CaseBlindPatterns({"*.jpg"}), (std::vector<std::string>{"*.[jJ][pP][gG]", "*.[jJ][pP][eE][gG]"}));
    // Both patterns turn into the same text, and the duplicate is dropped.
    EXPECT_EQ(CaseBlindPatterns({"*.JUK", "*.juk"}), std::vector<std::string>{"*.[jJ][uU][kK]"});
    // Wildcards, digits and punctuation stay as they are; only letters are replaced.
    EXPECT_EQ(CaseBlindPatterns({"song?_1.*"}), std::vector<std::string>{"[sS][oO][nN][gG]?_1.*"});
}
