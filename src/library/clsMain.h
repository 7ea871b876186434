#pragma once

#include <functional>
#include <string>

#include "library/SongRecord.h"
#include "library/TextTable.h"

class clsINI;
class SortCity;

// The song library: one row per known MP3 file, twelve text fields per row (SongRecord.h),
// rows numbered from 1. Every other part of the program reaches a song through its record
// number. The table lives on disk in the records file and its row count in the settings.
class clsMain {
public:
    // A records count above this is taken for a damaged settings file rather than a
    // library: a million songs is several terabytes of music, far beyond one collection,
    // and a bogus count must not make the program try to allocate the whole memory.
    static constexpr long MaximumRecordCount = 1'000'000;

    clsMain(clsINI& settings, std::string settingsFilePath, SortCity& sorter);

    // Precondition: 1 <= field <= 12 and 1 <= row <= UBoundOfMp3Array().
    const std::string& Mp3Info(int field, long row) const;
    // Grows the table row by row up to `row` when it is shorter; new rows are empty.
    void Mp3Info(int field, long row, std::string text);

    long UBoundOfMp3Array() const { return Table.RowCount(); }
    bool Mp3MainHasSomeMembers() const { return Table.RowCount() > 0; }

    bool MainIsDirty() const { return Dirty; }
    void MainIsDirty(bool dirty) { Dirty = dirty; }

    // The records file: the settings' Grouping folder + "FileLocNames.lmz".
    std::string RecordsFilePath() const;

    // Replaces the records file with the whole table. Only when that worked are the row
    // count stored in the settings and the settings file saved, so the count never runs
    // ahead of the file. Failures are passed over without a message.
    void Save();

    // Replaces the table with the records file, making as many rows as the settings'
    // count. False when the file cannot be read (or is no regular file), the count is below 1 or above
    // MaximumRecordCount, or the file holds more songs than the count.
    bool LoadMain();

    // Sorts rows 1..N by one field, as text (case-insensitive) or as numbers. False, and
    // nothing done, when the table has no rows.
    bool Sort(bool ascending, bool text, int field);

    // Library maintenance (clsMainMaintenance.cpp). The rule they keep: one present record
    // per file name, the lowest record number winning; rows are appended and every sort
    // they make is followed by a sort back into record-number order.

    // Marks every song whose file is gone (or whose Present is not "1") as missing:
    // Directory, FileName and Present become "0"; RecordNumber and Rank stay.
    void CheckToSeeIfFilesAreMissingAndMakeFalse();

    // Appends a record for a song just found: Directory = the folder, FileName = the listed
    // name, Present "1", RecordNumber = its row, Rank "2". Returns the row.
    long AppendNewSong(const std::string& folder, std::string_view name);

    // Later runs (a record count in the settings): re-lists every folder of the folder list
    // for MP3 files, then removes duplicates and numbers the new rows. A line that is not
    // an absolute folder (the "0" of missing songs) is not listed, and a folder that cannot
    // be listed adds nothing. A folder list that cannot be read raises RaisedFailure.
    // First run (no record count): runs the all-drives scan set below, then sorts,
    // de-duplicates, numbers, saves, reloads and writes the folder list.
    void AddAnyAdditionalMp3FromTheNormalDirectories();

    // Removes every present row whose exact FileName a present row with a lower (or, on a
    // tie, an earlier sorted) RecordNumber holds, leaves the table in record-number order,
    // and when rows beyond `oldRowCount` remain numbers them by row and saves.
    void DeleteIdenticalFileNamesAndPaths(long oldRowCount);

    // RecordNumber of every row := its row.
    void RenumberBasedOnArrayNumber();

    // Saves the library, then replaces the folder list file with the distinct Directory
    // values in ascending order (CR LF lines). Failures after the save are passed over.
    void WriteOutMp3DirectoryLocations();

    // The search of all hard drives for MP3 files that a first run needs. The scanner sits
    // above the library (it works on the whole App and the progress window), so whoever
    // builds the App hands it in; without one a first run finds nothing.
    void SetScanForMp3Files(std::function<void()> scan) { ScanForMp3Files = std::move(scan); }

private:
    // Appends a row for every MP3 file of one folder (not its sub-folders); names that
    // start with "." are hidden and passed over.
    void AddFolderSongs(const std::string& folder);

    std::function<void()> ScanForMp3Files;

    clsINI& Settings;
    std::string SettingsFilePath;
    SortCity& Sorter;
    TextTable Table{SongFieldCount, 1};
    bool Dirty = false;
};
