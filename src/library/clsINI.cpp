#include "library/clsINI.h"

#include <vector>

#include "library/SongRecord.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "platform/PathHelpers.h"
#include "platform/TextCase.h"
#include "library/DataFolders.h"

namespace {

// Lines end with CR LF; a lone CR or LF also ends a line, so a file edited by hand still
// reads line by line. A last line without an ending counts.
std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        // CR LF is skipped as one ending, yet blank lines survive because positions carry meaning:
        // "a", CR LF, CR LF, "b" gives "a", "" and "b".
        start = end + ((content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// The record number of the last record with a file name in a library file, 0 when there
// is no such record or no file.
std::int32_t LastRecordNumberInLibraryFile(const std::string& path) {
    if (!FileExists(path)) return 0;
    std::string bytes;
    if (!ReadRegularFile(path, bytes)) throw RaisedFailure(75, "Path/File access error");
    SongRecordReader reader(bytes);
    SongRecordView record;
    std::string_view last;
    while (reader.Next(record)) {
        // This is a view into the reader's data, so it must be converted before the reader and
        // bytes go away.
        if (!record[FileName - 1].empty()) last = record[RecordNumber - 1];
    }
    // Without the test for empty, a file with no named record would send an empty text to ToInt32.
    return last.empty() ? 0 : ToInt32(last);
}

}  // namespace

clsINI::clsINI(std::string appFolder) : AppFolder(std::move(appFolder)) {}

void clsINI::RefreshRecentFileMenu() const {
    // Calling an empty std::function would throw, so the refresher stays optional.
    if (UpdateTheMenuControlArray) UpdateTheMenuControlArray();
}

void clsINI::LocOfLastSavedJukeBox(std::string value) {
    if (value == Values.LocOfLastSavedJukeBox) return;
    // The oldest entry is written first, while the second still holds its old value. Saving D over
    // A, B, C passes through A, B, B and A, A, B to D, A, B, and the refresher sees each of these
    // states.
    LocOfThirdToLastSaveJukeBox(Values.LocSecToLastSavedJukeBox);
    LocSecToLastSavedJukeBox(Values.LocOfLastSavedJukeBox);
    Values.LocOfLastSavedJukeBox = std::move(value);
    RefreshRecentFileMenu();
}

void clsINI::LocSecToLastSavedJukeBox(std::string value) {
    Values.LocSecToLastSavedJukeBox = std::move(value);
    RefreshRecentFileMenu();
}

void clsINI::LocOfThirdToLastSaveJukeBox(std::string value) {
    Values.LocOfThirdToLastSaveJukeBox = std::move(value);
    RefreshRecentFileMenu();
}

bool clsINI::Save(const std::string& path) const {
    std::string content;
    for (const std::string& line :
         {Values.FileContainingTargetDirectories, Values.LocOfGroupingDir, DisplayForm(Values.NumerOfRecordsInTheMain),
          Values.LocOfWinAmpExe, Values.LocOfLastSavedJukeBox, Values.LocSecToLastSavedJukeBox,
          Values.LocOfThirdToLastSaveJukeBox, DisplayForm(Values.IsThereAPicture), DisplayForm(Values.IsItTiled),
          Values.PictureLocation}) {
        // A value holding a line break would end its line early and set the lines after it;
        // any other control character has no place in a path either. Its line stays empty,
        // so the file keeps its ten lines and that setting reads back as unset.
        if (!HoldsControlCharacter(line)) content += line;
        content += "\r\n";
    }
    return ReplaceFileAtomically(path, content);
}

void clsINI::CreateNewIniFile(const std::string& path) {
    FileContainingTargetDirectories(GroupingSystemFolderOf(AppFolder) + "LocOfMainTargetFiles.lmz");
    LocOfGroupingDir(GroupingFolderOf(AppFolder));
    NumerOfRecordsInTheMain(LastRecordNumberInLibraryFile(GroupingFolderOf(AppFolder) + "FileLocNames.lmz"));
    LocOfWinAmpExe("");
    // Has to be cleared before the other two, since this setter pushes the old entries down: A, B,
    // C becomes "", A, B, and the next two calls remove A and B. Cleared last, it would leave A in
    // second place.
    LocOfLastSavedJukeBox("");
    LocSecToLastSavedJukeBox("");
    LocOfThirdToLastSaveJukeBox("");
    IsThereAPicture(0);
    IsItTiled(0);
    PictureLocation("");
    Save(path);
}

void clsINI::GetandLoadIniInfo(const std::string& path) {
    std::string content;
    if (!ReadRegularFile(path, content)) throw RaisedFailure(53, "File not found");
    const std::vector<std::string> lines = SplitLines(content);
    // Lines past the tenth are ignored, and a shorter file leaves the settings of its absent lines
    // to whatever the setters already did.
    for (std::size_t n = 1; n <= lines.size() && n <= 10; ++n) {
        std::string value = TrimBlanks(lines[n - 1]);
        switch (n) {
            case 1: FileContainingTargetDirectories(std::move(value)); break;
            case 2: LocOfGroupingDir(std::move(value)); break;
            case 3: NumerOfRecordsInTheMain(ToInt32(value)); break;
            case 4: LocOfWinAmpExe(std::move(value)); break;
            case 5: LocOfLastSavedJukeBox(std::move(value)); break;
            case 6: LocSecToLastSavedJukeBox(std::move(value)); break;
            case 7: LocOfThirdToLastSaveJukeBox(std::move(value)); break;
            case 8: IsThereAPicture(ToInt16(value)); break;
            case 9: IsItTiled(ToInt16(value)); break;
            case 10: PictureLocation(std::move(value)); break;
        }
    }
}
