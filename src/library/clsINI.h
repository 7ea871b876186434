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

    const std::string& FileContainingTargetDirectories() const { return Values.FileContainingTargetDirectories; }
    void FileContainingTargetDirectories(std::string value) {
        Values.FileContainingTargetDirectories = std::move(value);
    }

    const std::string& LocOfGroupingDir() const { return Values.LocOfGroupingDir; }
    void LocOfGroupingDir(std::string value) { Values.LocOfGroupingDir = std::move(value); }

    std::int32_t NumerOfRecordsInTheMain() const { return Values.NumerOfRecordsInTheMain; }
    void NumerOfRecordsInTheMain(std::int32_t value) { Values.NumerOfRecordsInTheMain = value; }

    const std::string& LocOfWinAmpExe() const { return Values.LocOfWinAmpExe; }
    void LocOfWinAmpExe(std::string value) { Values.LocOfWinAmpExe = std::move(value); }

    // A new value different from the current one pushes the other two entries down (the
    // third falls off); the menu is refreshed after each of the two shifts and at the end.
    const std::string& LocOfLastSavedJukeBox() const { return Values.LocOfLastSavedJukeBox; }
    void LocOfLastSavedJukeBox(std::string value);

    // These two store the value and refresh the menu every time.
    const std::string& LocSecToLastSavedJukeBox() const { return Values.LocSecToLastSavedJukeBox; }
    void LocSecToLastSavedJukeBox(std::string value);
    const std::string& LocOfThirdToLastSaveJukeBox() const { return Values.LocOfThirdToLastSaveJukeBox; }
    void LocOfThirdToLastSaveJukeBox(std::string value);

    std::int16_t IsThereAPicture() const { return Values.IsThereAPicture; }
    void IsThereAPicture(std::int16_t value) { Values.IsThereAPicture = value; }

    std::int16_t IsItTiled() const { return Values.IsItTiled; }
    void IsItTiled(std::int16_t value) { Values.IsItTiled = value; }

    const std::string& PictureLocation() const { return Values.PictureLocation; }
    void PictureLocation(std::string value) { Values.PictureLocation = std::move(value); }

    // The frame's UpdateTheMenuControlArray.
    void SetUpdateTheMenuControlArray(std::function<void()> refresh) { UpdateTheMenuControlArray = std::move(refresh); }

    // Writes the ten lines (CR LF each) over the file at `path`, replacing it whole. False
    // when that failed: the old file then stays as it was. Most callers pass over it. A
    // value holding a control character (CR, LF, tab, ...) is written as an empty line.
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

    // The ten values, in the order of the file's lines, each under its property's name.
    struct Lines {
        std::string FileContainingTargetDirectories;
        std::string LocOfGroupingDir;
        std::int32_t NumerOfRecordsInTheMain = 0;
        std::string LocOfWinAmpExe;
        std::string LocOfLastSavedJukeBox;
        std::string LocSecToLastSavedJukeBox;
        std::string LocOfThirdToLastSaveJukeBox;
        std::int16_t IsThereAPicture = 0;
        std::int16_t IsItTiled = 0;
        std::string PictureLocation;
    };
    Lines Values;
};
