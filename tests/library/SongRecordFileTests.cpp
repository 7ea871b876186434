// The records file read block by block, and the table's columns that hold no cells until
// written or that keep the file's bytes: what a fast load of a large library rests on.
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

// Records of every size up to the largest field, at many different offsets; a cut-off
// record at the end.
std::string RecordsOfVariedSize() {
    std::string bytes;
    for (int k = 0; bytes.size() < 3'500'000; ++k) {
        const std::size_t length = k % 97 == 0 ? MaximumFieldBytes : static_cast<std::size_t>(k * 7919 % 3000);
        AppendSongRecord(bytes, std::string(length, static_cast<char>('a' + k % 26)),
                         "song " + std::to_string(k) + ".mp3", "1", std::to_string(k), "2");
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
        for (int field = 1; field <= SongFieldCount; ++field)
            EXPECT_EQ(fresh.Library.Mp3Info(field, row), Library.Mp3Info(field, row));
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

// The largest record there can be, every field of 64 KiB, and one cut short after it: it is
// handed out whole, and no more than the file is read.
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

namespace {

// The bytes of texts as a records file holds them, each after its 16-bit byte count, and the
// place of each count.
struct KeptTexts {
    explicit KeptTexts(const std::vector<std::string>& texts) {
        std::string bytes;
        std::vector<std::size_t> at;
        for (const std::string& text : texts) {
            at.push_back(bytes.size());
            bytes += static_cast<char>(text.size() & 0xFF);
            bytes += static_cast<char>(text.size() >> 8);
            bytes += text;
        }
        auto block = std::make_shared<char[]>(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), block.get());
        for (const std::size_t offset : at) Places.push_back(block.get() + offset);
        Bytes = block;
    }
    std::shared_ptr<const char[]> Bytes;
    std::vector<const char*> Places;
};

std::vector<std::string> ColumnTexts(const TextTable& table, int column) {
    std::vector<std::string> texts;
    for (long row = table.FirstRow(); row <= table.LastRow(); ++row) texts.emplace_back(table.Text(column, row));
    return texts;
}

}  // namespace

// A column of texts kept in place answers as one of text objects does, through every change
// a library makes: cells written (also with a text too long for a byte count), rows sorted,
// added and cut off, and its text objects made on a read of Cell(). A copy writes its own.
TEST(TextTableColumns, KeptTextsActAsTextObjectsThroughEveryChange) {
    const KeptTexts names({"b.mp3", "", "a folder name past the short-string buffer/", "c.mp3"});
    const KeptTexts numbers({"1", "2", "3", "4"});
    TextTable table(3, 1);
    table.KeepBytes(names.Bytes);
    table.KeepBytes(numbers.Bytes);
    table.TakeColumnsOfKeptTexts({names.Places, numbers.Places});
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(ColumnTexts(table, 1),
              (std::vector<std::string>{"b.mp3", "", "a folder name past the short-string buffer/", "c.mp3"}));
    EXPECT_EQ(table.Text(3, 4), "");

    const std::string longest(0xFFFF, 'x');
    table.SetText(1, 2, "new.mp3");
    table.SetText(2, 1, longest);
    table.MoveText(2, 3, "33");
    table.ReorderRows(1, {4, 3, 2, 1}, 3);
    table.ResizeRows(5);
    table.SetText(1, 5, "e.mp3");
    EXPECT_EQ(ColumnTexts(table, 1), (std::vector<std::string>{"c.mp3", "a folder name past the short-string buffer/",
                                                               "new.mp3", "b.mp3", "e.mp3"}));
    EXPECT_EQ(ColumnTexts(table, 2), (std::vector<std::string>{"4", "33", "2", longest, ""}));

    TextTable copy = table;
    copy.SetText(1, 1, "copy.mp3");
    table.SetText(1, 1, "original.mp3");
    EXPECT_EQ(copy.Text(1, 1), "copy.mp3");
    EXPECT_EQ(table.Text(1, 1), "original.mp3");
    EXPECT_EQ(copy.Text(1, 2), table.Text(1, 2));

    // A text longer than a byte count can tell turns its column into text objects.
    const std::string tooLong(0x10000, 'y');
    table.SetText(2, 5, tooLong);
    EXPECT_EQ(table.Text(2, 5), tooLong);
    EXPECT_EQ(table.Text(2, 1), "4");
    const TextTable& reading = table;
    EXPECT_EQ(reading.Cell(1, 2), "a folder name past the short-string buffer/");
    table.Cell(1, 3) = "written.mp3";
    table.ResizeRows(3);
    EXPECT_EQ(ColumnTexts(table, 1),
              (std::vector<std::string>{"original.mp3", "a folder name past the short-string buffer/", "written.mp3"}));
    EXPECT_EQ(ColumnTexts(copy, 1), (std::vector<std::string>{"copy.mp3", "a folder name past the short-string buffer/",
                                                              "new.mp3", "b.mp3", "e.mp3"}));
}

// A file larger than a block (16 MiB) is read in several, a record cut by the end of one
// beginning the next; every record's views stay valid while its block is kept, a cut-off
// record at the end is not handed out, and a block is kept only with a record in it.
TEST(SongRecordFile, KeptBlocksHoldEveryRecordOfAFileLargerThanABlock) {
    TempFolder folder;
    const std::string path = folder.Path() + "FileLocNames.lmz";
    std::string bytes;
    for (int k = 0; bytes.size() < (std::size_t{17} << 20); ++k) {
        const std::size_t length = k % 211 == 0 ? MaximumFieldBytes : static_cast<std::size_t>(k * 7919 % 700);
        AppendSongRecord(bytes, std::string(length, static_cast<char>('a' + k % 26)),
                         "song " + std::to_string(k) + ".mp3", "1", std::to_string(k), "2");
    }
    std::string cut;
    AppendSongRecord(cut, "/last/", "cut off.mp3", "1", "0", "2");
    WriteBytes(path, bytes + cut.substr(0, cut.size() - 1));

    std::vector<std::shared_ptr<const char[]>> blocks;
    std::vector<SongRecordView> views;
    EXPECT_TRUE(ForEachSongRecordInFileKept(
        path, [&](std::shared_ptr<const char[]> block) { blocks.push_back(std::move(block)); },
        [&](const SongRecordView& record) {
            views.push_back(record);
            return true;
        }));
    EXPECT_EQ(blocks.size(), 2u);
    std::vector<Record> read;
    for (const SongRecordView& record : views) read.emplace_back(record.begin(), record.end());
    EXPECT_EQ(read, RecordsOf(bytes));

    blocks.clear();
    long handed = 0;
    EXPECT_TRUE(ForEachSongRecordInFileKept(
        path, [&](std::shared_ptr<const char[]> block) { blocks.push_back(std::move(block)); },
        [&](const SongRecordView&) { return ++handed < 3; }));
    EXPECT_EQ(handed, 3);
    EXPECT_EQ(blocks.size(), 1u);

    const auto never = [](const SongRecordView&) { return true; };
    const auto keepNothing = [](std::shared_ptr<const char[]>) {};
    EXPECT_FALSE(ForEachSongRecordInFileKept(folder.Path(), keepNothing, never));
    EXPECT_FALSE(ForEachSongRecordInFileKept(folder.Path() + "missing.lmz", keepNothing, never));
    WriteBytes(folder.Path() + "short.lmz", cut.substr(0, 5));
    blocks.clear();
    EXPECT_TRUE(ForEachSongRecordInFileKept(
        folder.Path() + "short.lmz", [&](std::shared_ptr<const char[]> block) { blocks.push_back(std::move(block)); },
        never));
    EXPECT_TRUE(blocks.empty());
}

// A loaded library is saved from the bytes it was loaded from: the same file comes back, and
// after fields are written, that file with those fields.
TEST_F(AppFixture, ALoadedLibrarySavesTheBytesItLoadedAndTheFieldsWrittenSince) {
    std::string bytes;
    for (long row = 1; row <= 3000; ++row) {
        AppendSongRecord(bytes, "/music/Artist " + std::to_string(row % 70) + "/",
                         "Track " + std::to_string(row) + ".mp3", row % 9 == 0 ? "0" : "1", std::to_string(row),
                         std::to_string(2 + row % 6));
    }
    WriteBytes(RecordsFile(), bytes);
    ASSERT_TRUE(Library.LoadMain());
    ASSERT_TRUE(Library.Save());
    EXPECT_EQ(ReadBytes(RecordsFile()), bytes);

    Library.Mp3Info(Rank, 2, "7");
    Library.Mp3Info(FileName, 3000, std::string(300, 'n'));
    Library.Mp3Info(Directory, 3001, "/new/");
    EXPECT_EQ(Library.Mp3Text(Rank, 2), "7");
    EXPECT_EQ(Library.Mp3Info(Directory, 1), "/music/Artist 1/");
    EXPECT_EQ(Library.Mp3Text(Directory, 1), "/music/Artist 1/");
    ASSERT_TRUE(Library.Save());
    std::string expected;
    SongRecordReader reader(bytes);
    SongRecordView record;
    for (long row = 1; reader.Next(record); ++row) {
        AppendSongRecord(expected, record[Directory - 1],
                         row == 3000 ? std::string(300, 'n') : std::string(record[FileName - 1]), record[Present - 1],
                         record[RecordNumber - 1], row == 2 ? "7" : std::string(record[Rank - 1]));
    }
    AppendSongRecord(expected, "/new/", "", "", "", "");
    EXPECT_EQ(ReadBytes(RecordsFile()), expected);
}
