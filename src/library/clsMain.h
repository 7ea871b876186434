#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/KeptSongTags.h"
#include "library/KnownFolderListings.h"
#include "library/SongFileKind.h"
#include "library/SongRecord.h"
#include "library/TextTable.h"

class clsINI;
class SortCity;

// The song library: one row per known MP3 file, twelve text fields per row (SongRecord.h),
// rows numbered from 1. Every other part of the program reaches a song through its record
// number. The table lives on disk in the records file and its row count in the settings.
class clsMain {
public:
    // A records file of more records than this is taken for a damaged file rather than a
    // library: a million songs is several terabytes of music, far beyond one collection,
    // and a bogus file must not make the program try to allocate the whole memory.
    static constexpr long MaximumRecordCount = 1'000'000;

    clsMain(clsINI& settings, std::string settingsFilePath, SortCity& sorter);

    // Precondition: 1 <= field <= 12 and 1 <= row <= UBoundOfMp3Array(). The first read of
    // a field of a loaded library makes that field's text objects for every row (the load
    // keeps the file's bytes instead); Mp3Text reads without making anything.
    const std::string& Mp3Info(int field, long row) const;
    // The field's text, valid until the field is next written (for any row) or read with
    // Mp3Info, or rows are added, removed or sorted.
    std::string_view Mp3Text(int field, long row) const;
    // Grows the table row by row up to `row` when it is shorter; new rows are empty.
    void Mp3Info(int field, long row, std::string text);

    // The tags kept of the song of `row` (KeptSongTags.h); empty values when none were read.
    KeptSongTags KeptTagsOf(long row) const;
    // Whether tags were ever kept for the song of `row`, and the state of its file then.
    bool HasKeptTags(long row) const;
    SongFileState KeptTagsFileState(long row) const;
    // Keeps `tags` for the song of `row`, read from its file in `state`; the library is
    // then changed, to be saved.
    void KeepTags(long row, const KeptSongTags& tags, const SongFileState& state);
    // Whether every song's file was just compared with its kept state (the start-up does so
    // before it shows a window): a folder shown meanwhile need not ask its songs' files
    // again. Not saved.
    bool SongFilesJustChecked() const { return FilesJustChecked; }
    void SongFilesJustChecked(bool checked) { FilesJustChecked = checked; }

    long UBoundOfMp3Array() const { return Table.RowCount(); }
    bool Mp3MainHasSomeMembers() const { return Table.RowCount() > 0; }

    bool MainIsDirty() const { return Dirty; }
    void MainIsDirty(bool dirty) { Dirty = dirty; }

    // The records file: the settings' Grouping folder + "FileLocNames.lmz".
    std::string RecordsFilePath() const;

    // Replaces the records file with the whole table, then stores the row count in the
    // settings and saves the settings file. True when both files were written; otherwise
    // false, and MainIsDirty stays as it was. The count is stored only after the records
    // file was replaced, so a crash or a failed settings write leaves the count behind the
    // file, never ahead of it; LoadMain puts it right.
    bool Save();

    // Replaces the table with the records file. The file is replaced whole by every save
    // and tells its own length, while the count in the settings is written after it and
    // can be left behind: the file wins. The table gets one row for each whole record with
    // a file name, in file order; when the stored count differs, it is set to that number
    // and the settings file is saved. False, and the table and the count untouched, when
    // the file cannot be read or holds more than MaximumRecordCount records; false, with an
    // empty table and a count of 0, when it holds no record.
    bool LoadMain();

    // Sorts rows 1..N by one field, as text (case-insensitive) or as numbers. False, and
    // nothing done, when the table has no rows.
    bool Sort(bool ascending, bool text, int field);

    // Library maintenance (clsMainMaintenance.cpp). The rule they keep: one present record
    // per song (a file, or copies of it of the same name and size), the lowest record
    // number winning; rows are appended and every sort
    // they make is followed by a sort back into record-number order.

    // Marks every song whose file is gone (or whose Present is not "1") as missing:
    // Directory, FileName and Present become "0"; RecordNumber and Rank stay. A song whose
    // file is not found because the disk it lies on is not there (its drive, remembered
    // with SongDrivesFilePath, is not mounted now) is unavailable instead: Present "0" with
    // its path kept. An unavailable song whose file is there again is present again, with
    // its record number, rank and places. Without a drive list (SetMountedDrives) every
    // song not found is missing. The folders of the folder list are listed to tell which
    // songs are there.
    void CheckToSeeIfFilesAreMissingAndMakeFalse();

    // Where the library learns the drive roots mounted now (the drive list sits above the
    // library, so the start-up hands it in).
    void SetMountedDrives(std::function<std::vector<std::string>()> drives) { MountedDrives = std::move(drives); }

    // The file of the drives that hold songs, beside the folder list: "DrivesOfSongs.lmz".
    std::string SongDrivesFilePath() const;
    // The drives of the songs as they are now: the drive list's roots and the remembered
    // ones. Without a drive list it knows no drive, so no song seems to be on a disk that is
    // not there.
    class SongDrives SongDrivesNow() const;

    // Appends a record for a song just found: Directory = the folder, FileName = the listed
    // name, Present "1", RecordNumber = its row, Rank "2". Returns the row; 0, and nothing
    // appended, when the file fails the song file check (below).
    long AppendNewSong(const std::string& folder, std::string_view name);

    // What a file found must be to become a song: a file named ".mp3" may hold a text, a
    // picture or nothing at all, and such a file would sit in the library for good, playing
    // nothing. The tags sit above the library, so the start-up hands the check in; without
    // one every file found is taken.
    void SetSongFileCheck(std::function<SongFileKind(const std::string& path)> check) {
        SongFileCheck = std::move(check);
    }
    // The rank a song just found starts with, from its file (a rating its tag carries); the
    // tags sit above the library, so the start-up hands it in. Without it every song starts
    // at 2.
    void SetNewSongRank(std::function<int(const std::string& path)> rank) { NewSongRank = std::move(rank); }

    // The check's answer for the file at `path` (Song when no check was handed in); a play
    // request asks it too, of each file as it is at the request.
    SongFileKind KindOfSongFile(const std::string& path) const {
        return SongFileCheck ? SongFileCheck(path) : SongFileKind::Song;
    }

    // Later runs (a record count in the settings): re-lists every folder of the folder list
    // for MP3 files, then removes duplicates and numbers the new rows. A line that is not
    // an absolute folder (the "0" of missing songs) is not listed, and a folder that cannot
    // be listed adds nothing. A folder list that cannot be read raises RaisedFailure.
    // First run (no record count): runs the all-drives scan set below, then sorts,
    // de-duplicates, numbers, saves, reloads and writes the folder list.
    void AddAnyAdditionalMp3FromTheNormalDirectories();

    // CheckToSeeIfFilesAreMissingAndMakeFalse, then AddAnyAdditionalMp3FromTheNormalDirectories,
    // with one listing of each known folder for both, as a later start runs them.
    void CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();

    // After the first search of the drives: sorts by FileName, removes the duplicates,
    // numbers every row, saves the library and writes the folder list, each file once.
    // Nothing when the library is empty.
    void SettleTheFirstSongs();

    // Removes every present row that is the same song as a present row with a lower (or, on
    // a tie, an earlier sorted) RecordNumber, leaves the table in record-number order, and
    // when rows beyond `oldRowCount` remain numbers them by row and saves. Two present rows
    // are the same song when they have the same full path, or the same FileName (letter
    // case included) and files of the same size: a copy. Songs of the same name that differ
    // ("Track 01.mp3" of two albums) are both kept. A row that is not present (missing, or
    // on a disk that is not there) is never a duplicate of anything.
    void DeleteIdenticalFileNamesAndPaths(long oldRowCount);

    // RecordNumber of every row := its row.
    void RenumberBasedOnArrayNumber();

    // Saves the library, then replaces the folder list file with the distinct Directory
    // values in ascending order (CR LF lines). Failures after the save are passed over.
    void WriteOutMp3DirectoryLocations();

    // The search of all hard drives for MP3 files that a first run needs. The scanner sits
    // above the library (it fills the library and works the progress window), so the
    // start-up hands it in; without one a first run finds nothing.
    void SetScanForMp3Files(std::function<void()> scan) { ScanForMp3Files = std::move(scan); }

private:
    bool ReadFolderList(std::string& content) const;
    // The folders of the folder list, listed; none when it cannot be read.
    KnownFolderListings ListKnownFolders() const;
    // Per row (row 1 first): whether its song is there now, present or unavailable before
    // and a regular file (or a link to one) at Directory + FileName. The listing of its folder answers for a
    // song it lists; any other is asked of the file system on its own.
    // With `listedSongsFound`, also which song files of the listings (by entry number) a
    // present record was found as.
    std::vector<bool> PresentSongs(const KnownFolderListings& listings,
                                   std::vector<bool>* listedSongsFound = nullptr) const;
    void MarkMissingSongs(const KnownFolderListings& listings, std::vector<bool>* listedSongsFound = nullptr);
    // Appends a row for every song file of the listings (sub-folders are not entered);
    // names that start with "." are hidden and passed over. Then removes the duplicates.
    void AddSongsOfTheKnownFolders(const KnownFolderListings& listings);
    // The new songs of the listings appended without the duplicate removal, when the
    // library is in a state where its outcome is known beforehand; false, and nothing
    // done, when it is not.
    bool AddOnlyTheNewSongsOfTheKnownFolders(const KnownFolderListings& listings,
                                             const std::vector<bool>& listedSongsFound);
    // The folder list file from the Directory values, the table left in record order.
    void WriteFolderList();

    // Marks in `removed` the rows of `sameName` (rows of one file name, in sorted order)
    // that are copies of a song another of them holds with a lower record number; returns
    // how many it marked.
    long MarkCopiesOfTheSameSong(std::span<const long> sameName, std::vector<bool>& removed) const;
    // Takes the marked rows out of the table; the others keep their order.
    void RemoveRows(const std::vector<bool>& removed);

    // Remembers the drive of every present and unavailable song (SongDrives.h), when the
    // drive list is known.
    void RememberSongDrives(const class SongDrives& drives);

    std::function<void()> ScanForMp3Files;
    std::function<std::vector<std::string>()> MountedDrives;
    std::function<SongFileKind(const std::string& path)> SongFileCheck;
    std::function<int(const std::string& path)> NewSongRank;

    clsINI& Settings;
    std::string SettingsFilePath;
    SortCity& Sorter;
    TextTable Table{SongFieldCount, 1};
    bool Dirty = false;
    bool FilesJustChecked = false;
};
