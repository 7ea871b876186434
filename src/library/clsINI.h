#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The settings that the program keeps between runs: ten plain text lines in a fixed order,
// one value per line, no keys (TheOrganizer.ini in the Grouping/System folder). The
// values live here; the file is written only when a caller asks for Save, which every
// changer of a value does right after the change.
//
// The three recent jukebox files form a most-recent-first list. The frame registers a
// refresher for its recent-file menu, which runs inside each write of those entries.
class clsINI {
public:
    explicit clsINI(std::string appFolder);

    const std::string& FileContainingTargetDirectories() const { return TargetDirectoriesFile; }
    void FileContainingTargetDirectories(std::string value) { TargetDirectoriesFile = std::move(value); }

    const std::string& LocOfGroupingDir() const { return GroupingDir; }
    void LocOfGroupingDir(std::string value) { GroupingDir = std::move(value); }

    std::int32_t NumerOfRecordsInTheMain() const { return RecordCount; }
    void NumerOfRecordsInTheMain(std::int32_t value) { RecordCount = value; }

    const std::string& LocOfWinAmpExe() const { return WinAmpExe; }
    void LocOfWinAmpExe(std::string value) { WinAmpExe = std::move(value); }

    // A new value different from the current one pushes the other two entries down (the
    // third falls off); the menu is refreshed after each of the two shifts and at the end.
    const std::string& LocOfLastSavedJukeBox() const { return LastJukeBox; }
    void LocOfLastSavedJukeBox(std::string value);

    // These two store the value and refresh the menu every time.
    const std::string& LocSecToLastSavedJukeBox() const { return SecondJukeBox; }
    void LocSecToLastSavedJukeBox(std::string value);
    const std::string& LocOfThirdToLastSaveJukeBox() const { return ThirdJukeBox; }
    void LocOfThirdToLastSaveJukeBox(std::string value);

    std::int16_t IsThereAPicture() const { return Picture; }
    void IsThereAPicture(std::int16_t value) { Picture = value; }

    std::int16_t IsItTiled() const { return Tiled; }
    void IsItTiled(std::int16_t value) { Tiled = value; }

    const std::string& PictureLocation() const { return PicturePath; }
    void PictureLocation(std::string value) { PicturePath = std::move(value); }

    // The frame's UpdateTheMenuControlArray.
    void SetUpdateTheMenuControlArray(std::function<void()> refresh) { UpdateTheMenuControlArray = std::move(refresh); }

    // Writes the ten lines (CR LF each) over the file at `path`, replacing it whole. False
    // when that failed: the old file then stays as it was. Most callers pass over it.
    bool Save(const std::string& path) const;

    // Sets the defaults (the record count from an existing library file), then Save.
    // A library file that exists but cannot be read raises RaisedFailure before anything
    // is set past the two folder paths and before anything is written.
    void CreateNewIniFile(const std::string& path);

    // Reads the file into the values, through the property writes. Lines 3, 8 and 9 that
    // are no number in range raise ConversionFailure: the lines before keep their values,
    // the rest is not read. A file that cannot be read raises RaisedFailure.
    void GetandLoadIniInfo(const std::string& path);

private:
    void RefreshRecentFileMenu() const;

    std::string AppFolder;
    std::function<void()> UpdateTheMenuControlArray;

    std::string TargetDirectoriesFile;
    std::string GroupingDir;
    std::int32_t RecordCount = 0;
    std::string WinAmpExe;
    std::string LastJukeBox;
    std::string SecondJukeBox;
    std::string ThirdJukeBox;
    std::int16_t Picture = 0;
    std::int16_t Tiled = 0;
    std::string PicturePath;
};
