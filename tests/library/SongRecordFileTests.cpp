// The records file read piece by piece, and the table's columns that hold no cells until
// written: the two things a fast load of a large library rests on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "library/SongRecord.h"
#include "library/TextTable.h"
#include "support/AppFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using Record = std::vector<std::string>;

std::vector<Record> RecordsOf(std::string_view bytes) {
    std::vector<Record> records;
    SongRecordReader reader(bytes);
    SongRecordView record;
    while (reader.Next(record)) records.emplace_back(record.begin(), record.end());
    return records;
}

// Records of every size up to the largest field, so that records straddle the edges of the
// reader's pieces at many different offsets; a cut-off record at the end.
std::string RecordsOfVariedSize() {
    std::string bytes;
    for (int k = 0; bytes.size() < 3'500'000; ++k) {
        const std::size_t length = k % 97 == 0 ? MaximumFieldBytes : static_cast<std::size_t>(k * 7919 % 3000);
        AppendSongRecord(bytes, std::string(length, static_cast<char>('a' + k % 26)), "song " + std::to_string(k) + ".mp3", "1",
                         std::to_string(k), "2");
    }
    std::string cut;
    AppendSongRecord(cut, "/last/", "cut off.mp3", "1", "0", "2");
    return bytes + cut.substr(0, cut.size() - 3);
}

}  // namespace

TEST(SongRecordFile, PiecesGiveEveryRecordOfALargeFileInOrderAndStopWhenAsked) {
    TempFolder folder;
    const std::string path = folder.Path() + "FileLocNames.lmz";
    const std::string bytes = RecordsOfVariedSize();
    WriteBytes(path, bytes);
    const std::vector<Record> expected = RecordsOf(bytes);
    ASSERT_GT(expected.size(), 1000u);

    std::vector<Record> read;
    EXPECT_TRUE(ForEachSongRecordInFile(path, [&](const SongRecordView& record) {
        read.emplace_back(record.begin(), record.end());
        return true;
    }));
    EXPECT_EQ(read, expected);

    long handed = 0;
    EXPECT_TRUE(ForEachSongRecordInFile(path, [&](const SongRecordView&) { return ++handed < 10; }));
    EXPECT_EQ(handed, 10);
}

TEST(SongRecordFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    const std::string pipe = folder.Path() + "pipe.lmz";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto never = [](const SongRecordView&) { return true; };
    EXPECT_FALSE(ForEachSongRecordInFile(pipe, never));  // a pipe without a writer must not block
    EXPECT_FALSE(ForEachSongRecordInFile(folder.Path(), never));
    EXPECT_FALSE(ForEachSongRecordInFile(folder.Path() + "missing.lmz", never));
    WriteBytes(folder.Path() + "empty.lmz", "");
    EXPECT_TRUE(ForEachSongRecordInFile(folder.Path() + "empty.lmz", never));
}

TEST_F(AppFixture, ALibraryLargerThanAPieceSavesAndLoadsIntoAFreshLibrary) {
    constexpr long Rows = 40'000;  // about 3 MB of records
    for (long row = 1; row <= Rows; ++row) {
        Library.Mp3Info(Directory, row, "/music/Artist " + std::to_string(row % 300) + "/Some Album Title/");
        Library.Mp3Info(FileName, row, "Track " + std::to_string(row) + ".mp3");
        Library.Mp3Info(Present, row, "1");
        Library.Mp3Info(RecordNumber, row, std::to_string(row));
        Library.Mp3Info(Rank, row, std::to_string(2 + row % 6));
    }
    Library.Save();
    App fresh(Folder.Path());
    fresh.Settings.GetandLoadIniInfo(fresh.SettingsFilePath);
    ASSERT_TRUE(fresh.Library.LoadMain());
    ASSERT_EQ(fresh.Library.UBoundOfMp3Array(), Rows);
    for (const long row : {1L, 12'345L, Rows}) {
        for (int field = 1; field <= SongFieldCount; ++field) EXPECT_EQ(fresh.Library.Mp3Info(field, row), Library.Mp3Info(field, row));
    }
}

TEST(TextTableColumns, AColumnNeverWrittenReadsEmptyAndTakesPartOnceWritten) {
    TextTable table(3, 1);
    table.ResizeRows(4);
    for (long row = 1; row <= 4; ++row) table.Cell(1, row) = std::to_string(5 - row);
    const TextTable& reading = table;
    EXPECT_EQ(reading.Cell(3, 2), "");

    // Rows move with an unwritten column, then with one written in a single row.
    table.ReorderRows(1, {4, 3, 2, 1}, 3);
    EXPECT_EQ(reading.Cell(1, 1), "1");
    EXPECT_EQ(reading.Cell(3, 1), "");
    table.Cell(3, 4) = "last";
    table.ResizeRows(6);
    table.ReorderRows(1, {4, 1, 2, 3, 5, 6}, 3);
    EXPECT_EQ(reading.Cell(3, 1), "last");
    EXPECT_EQ(reading.Cell(1, 1), "4");
    EXPECT_EQ(reading.Cell(3, 6), "");

    table.ClearColumn(3);
    EXPECT_EQ(reading.Cell(3, 1), "");
    EXPECT_EQ(table.RowCount(), 6);
}

TEST(TextTableColumns, AppendedRowsFillTheGivenColumnsAndLeaveTheOthersEmpty) {
    TextTable table(4, 1);
    table.ReserveRowsForAppending(2, 2);
    const std::string_view first[] = {"a long folder name past the short-string buffer/", "one.mp3"};
    table.AppendRow(first);
    table.AppendRow(std::span<const std::string_view>());  // a row of nothing but empty cells
    const std::string_view third[] = {"", "three.mp3", "", "3"};
    table.AppendRow(third);  // the first text of column 4 comes in row 3
    const TextTable& reading = table;
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(reading.Cell(1, 1), first[0]);
    EXPECT_EQ(reading.Cell(2, 1), "one.mp3");
    EXPECT_EQ(reading.Cell(2, 2), "");
    EXPECT_EQ(reading.Cell(2, 3), "three.mp3");
    EXPECT_EQ(reading.Cell(4, 1), "");
    EXPECT_EQ(reading.Cell(4, 3), "3");
    EXPECT_EQ(reading.Cell(3, 3), "");
    // The table goes on as any other: a written cell of a column without a block, a sort.
    table.Cell(3, 2) = "x";
    table.ReorderRows(1, {3, 2, 1}, 4);
    EXPECT_EQ(reading.Cell(4, 1), "3");
    EXPECT_EQ(reading.Cell(3, 2), "x");
    EXPECT_EQ(reading.Cell(1, 3), first[0]);
}

// The largest record there can be, every field of 64 KiB, and one cut short after it: the
// reader's piece grows to hold it, and no more than the file is read.
TEST(SongRecordFile, ARecordOfTwelveLongestFieldsIsHandedOutWhole) {
    TempFolder folder;
    const std::string path = folder.Path() + "FileLocNames.lmz";
    std::string bytes;
    for (int place = 0; place < SongFieldCount; ++place) {
        bytes += "\xFF\xFF";
        bytes += std::string(MaximumFieldBytes, static_cast<char>('a' + place));
    }
    WriteBytes(path, bytes + bytes.substr(0, bytes.size() - 1));
    std::vector<Record> read;
    EXPECT_TRUE(ForEachSongRecordInFile(path, [&](const SongRecordView& record) {
        read.emplace_back(record.begin(), record.end());
        return true;
    }));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], RecordsOf(bytes)[0]);
    EXPECT_EQ(read[0][FileName - 1], std::string(MaximumFieldBytes, 'a'));
}
