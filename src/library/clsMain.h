#pragma once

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
    // count. False when the file cannot be read, the count is below 1 or above
    // MaximumRecordCount, or the file holds more songs than the count.
    bool LoadMain();

    // Sorts rows 1..N by one field, as text (case-insensitive) or as numbers. False, and
    // nothing done, when the table has no rows.
    bool Sort(bool ascending, bool text, int field);

private:
    clsINI& Settings;
    std::string SettingsFilePath;
    SortCity& Sorter;
    TextTable Table{SongFieldCount, 1};
    bool Dirty = false;
};
