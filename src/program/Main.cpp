#include "program/Main.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxReadAhead.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "jukebox/KeptTagsUpkeep.h"
#include "jukebox/SongFileCheck.h"
#include "jukebox/SongRankInFile.h"
#include "jukebox/UnfiledSongs.h"
#include "library/DataFolders.h"
#include "library/SongRecord.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/FileStatus.h"
#include "platform/PathHelpers.h"
#include "platform/TextCase.h"
#include "platform/TrustedProgram.h"
#include "platform/UserDialogs.h"
#include "scan/DiskScanner.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "tags/SongTagReader.h"
#include "program/StartupWindows.h"

namespace {

// The folder a reopened jukebox shows first.
constexpr std::string_view ShownFirstFolder = AllSongsFolderName;

std::unique_ptr<DiskScanner> ScannerOf(App& app, ProgressWindow* progress, const StartupParts& parts) {
    return std::make_unique<DiskScanner>(app.Library, app.Settings, app.SettingsFilePath, app.CancelSearch, progress,
                                         parts.Drives, parts.OtherFileSystem, parts.PlayerPlaces);
}

// The roots of the drive list as it is at each asking, so the library tells a disk that is
// not there from a song that is gone; none when the list cannot be read.
std::function<std::vector<std::string>()> MountedDriveRoots(std::shared_ptr<const DriveListSource> drives) {
    if (!drives) drives = std::make_shared<MountTableDriveSource>();
    return [drives] {
        std::vector<MountedDrive> list;
        std::vector<std::string> roots;
        if (drives->ReadDrives(list)) {
            for (MountedDrive& drive : list) roots.push_back(std::move(drive.Root));
        }
        return roots;
    };
}

class StartupSequence {
public:
    StartupSequence(App& app, StartupParts& parts) : Application(app), Parts(parts) {}

    bool Run();

private:
    // One statement of the start-up: a failure is shown, in words and with what the step was
    // doing where that says more than the failure alone, and the start-up goes on with the next one.
    template <typename Work>
    void Step(Work&& work, const std::string& doing = "") {
        try {
            work();
        } catch (const std::exception& failure) {
            Parts.Dialogs.ShowMessage(FailureMessage(failure, doing));
        }
    }

    bool RuntimeFileIsThere();
    void ShowProgressWindow();
    void MakeDataFolders();
    void ReadOrCreateSettings();
    void StartReadingTheLastJukeBox();
    void FindPlayerWhenUnknown();
    void LoadOrScanLibrary();
    void ScanForTheFirstSongs();
    void ReopenOrBuildJukeBox();
    // False when the file could not be read (and no window was made).
    bool ReopenJukeBox(const std::string& path);
    void SettlePlayerPath();
    bool HasUnfiledSongs(const Folder& allSongs) const;

    App& Application;
    StartupParts& Parts;
    ProgressWindow* Progress = nullptr;
    std::unique_ptr<DiskScanner> Scanner;
    std::unique_ptr<JukeBoxReadAhead> LastJukeBox;
    bool LaterStart = false;
};

bool StartupSequence::Run() {
    if (!RuntimeFileIsThere()) return false;
    Step([&] { ShowProgressWindow(); });
    Scanner = ScannerOf(Application, Progress, Parts);
    Application.Library.SetScanForMp3Files([scanner = Scanner.get()] { scanner->ScanForMp3Files(); });
    Application.Library.SetMountedDrives(MountedDriveRoots(Parts.Drives));
    // Only a file that holds MPEG audio becomes a song, wherever it is found.
    Application.Library.SetSongFileCheck(MpegAudioSongFileCheck());
    Application.Library.SetNewSongRank(RankOfSongFile);
    MakeDataFolders();
    ReadOrCreateSettings();
    FindPlayerWhenUnknown();
    LoadOrScanLibrary();
    ReopenOrBuildJukeBox();
    LastJukeBox.reset();
    // The songs of a library saved before its tags were kept, which the jukebox holds
    // already and so the filing did not read, are read once now.
    if (LaterStart) Step([&] { ReadTagsOfSongsNeverRead(Application.Library); });
    Application.Library.SongFilesJustChecked(false);
    SettlePlayerPath();
    Step([&] { Application.Library.Sort(true, false, RecordNumber); });
    Step([&] { Parts.Windows.SetHelpFile(Application.AppFolder + "ovhelp.hlp"); });
    Step([&] { Parts.Windows.CloseProgressWindow(); });
    if (!Parts.JukeBoxFileToOpen.empty() && Parts.OpenJukeBoxFile)
        Step([&] { Parts.OpenJukeBoxFile(Parts.JukeBoxFileToOpen); });
    // From here on the searches of the running program have no progress window to talk to.
    Application.Library.SetScanForMp3Files(
        [&app = Application, parts = Parts] { ScannerOf(app, nullptr, parts)->ScanForMp3Files(); });
    Scanner.reset();
    try {
        Parts.Windows.ShowTipOfTheDay();
    } catch (const std::exception&) {}
    return true;
}

bool StartupSequence::RuntimeFileIsThere() {
    const RuntimeFileCheck& check = Parts.RuntimeFile;
    if (check.RuntimeFileIsThere()) return true;
    Step([&] { Parts.Dialogs.ShowMessage(check.MissingFileMessage(), MessageButtons::OK, ApplicationTitle); });
    // A read-me that fails to open with an exception is passed over without a message, and the
    // answer is false either way.
    try {
        Parts.Windows.OpenReadMe(Application.AppFolder + ReadMeFileName);
    } catch (const std::exception&) {}
    return false;
}

void StartupSequence::ShowProgressWindow() { Progress = &Parts.Windows.ShowProgressWindow(); }

void StartupSequence::MakeDataFolders() {
    const auto makeFolder = [](const std::string& folder) {
        std::error_code error;
        if (FolderExists(folder)) return;
        if (!std::filesystem::create_directory(folder, error) && error)
            throw RaisedFailure(75, "Path/File access error");
    };
    const std::string data = GroupingFolderOf(Application.AppFolder);
    const std::string system = GroupingSystemFolderOf(Application.AppFolder);
    Step([&] { makeFolder(data); }, "make its data folder " + data);
    Step([&] { makeFolder(system); }, "make its data folder " + system);
}

void StartupSequence::ReadOrCreateSettings() {
    const std::string& path = Application.SettingsFilePath;
    Step(
        [&] {
            if (FileExists(path))
                Application.Settings.GetandLoadIniInfo(path);
            else
                Application.Settings.CreateNewIniFile(path);
        },
        "read its settings file " + path);
}

void StartupSequence::StartReadingTheLastJukeBox() {
    // The jukebox that will be reopened is read while the library is checked or searched for.
    // Without a thread for it, it is read when it is reopened, as it would be anyway.
    if (!Parts.JukeBoxFileToOpen.empty()) return;
    try {
        const std::string saved = Application.Settings.LocOfLastSavedJukeBox();
        if (!saved.empty() && FileExists(saved))
            LastJukeBox = std::make_unique<JukeBoxReadAhead>(saved, std::string(ShownFirstFolder));
    } catch (const std::exception&) {
        LastJukeBox.reset();
    }
}

void StartupSequence::FindPlayerWhenUnknown() {
    // A stored player that may no longer be trusted is as good as gone: it is looked for anew.
    if (IsTrustedProgram(Application.Settings.LocOfWinAmpExe())) return;
    Step([&] { Parts.Windows.ShowCancelButton(true); });
    Step([&] { Scanner->FindWinampOnHardDrives(); });
    Step([&] { Parts.Windows.ShowCancelButton(false); });
}

void StartupSequence::LoadOrScanLibrary() {
    clsMain& library = Application.Library;
    if (Application.Settings.NumerOfRecordsInTheMain() != 0) {
        Step([&] { library.LoadMain(); }, "load the song library");
        // The jukebox is read during the check, which spends its time listing folders: read
        // beside the library's load, both would wait on each other's fresh memory.
        StartReadingTheLastJukeBox();
        // The missing files and the new songs, from one listing of each known folder.
        Step([&] { library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders(); },
             "look for missing and new songs in your music folders");
        // A song another tagger wrote since its tags were read has them read again: a stat
        // of each song tells, and only the changed files are opened.
        Step([&] {
            ReadTagsOfChangedSongs(library);
            library.SongFilesJustChecked(true);
        });
        LaterStart = true;
        return;
    }
    StartReadingTheLastJukeBox();
    ScanForTheFirstSongs();
}

void StartupSequence::ScanForTheFirstSongs() {
    clsMain& library = Application.Library;
    Step([&] { Parts.Windows.ShowCancelButton(true); });
    Step([&] { Parts.Windows.ShowSongCount(true); });
    Step([&] { Scanner->ScanForMp3Files(); });
    Step([&] { Parts.Windows.ShowCancelButton(false); });
    Step([&] { library.SettleTheFirstSongs(); });
    Step([&] { Parts.Windows.ShowSongCount(false); });
}

void StartupSequence::ReopenOrBuildJukeBox() {
    if (!Parts.JukeBoxFileToOpen.empty()) return;
    const std::string saved = Application.Settings.LocOfLastSavedJukeBox();
    // Anything in the saved file's place is tried, so a folder or a device there is told of;
    // only a file that is gone leads to the sample without a word.
    if (!saved.empty() && LookUpPath(saved).What != PathStatus::Outcome::Missing && ReopenJukeBox(saved)) return;
    Step([&] { Parts.Registry.BuildInitialJukeBox(); });
}

bool StartupSequence::ReopenJukeBox(const std::string& path) {
    // The file is read before a window is made for it: one that cannot be read as a
    // jukebox is said so once, and the start goes on as without a saved jukebox, leaving
    // the file as it is.
    std::vector<std::unique_ptr<Folder>> roots;
    bool read = false;
    Step([&] {
        const JukeBoxFile::ReadOutcome outcome =
            LastJukeBox ? LastJukeBox->Take(path, roots) : JukeBoxFile::ReadFileSayingWhy(path, roots);
        read = outcome.WasRead();
        if (!read) Parts.Dialogs.ShowMessage(JukeBoxFile::CannotReadMessage(path, outcome));
    });
    if (!read) return false;
    JukeBoxWindowRegistry& registry = Parts.Registry;
    JukeBoxWindow* window = nullptr;
    Step([&] {
        registry.Reset();
        window = &registry.AddWindow();
    });
    if (window == nullptr) return true;
    JukeBoxTree& tree = window->Tree();
    Folder* allSongs = nullptr;
    std::string location = path;
    Step([&] { window->Caption(UpperCaseForm(GetFileTitle(path))); });
    // The columns come first, as for a jukebox opened from the File menu.
    Step([&] { AddSongListColumns(tree); });
    Step([&] { tree.LoadFromReadFolders(std::move(roots)); });
    Step([&] { allSongs = tree.FindFolder(nullptr, ShownFirstFolder); });
    Step([&] { window->FileLocation(GetFolderOfPath(location)); });
    Step([&] {
        if (allSongs != nullptr) tree.SelectFolder(allSongs);
    });
    Step([&] { Application.Library.Sort(true, false, RecordNumber); });
    // Only a start that files songs into the jukebox changes it: one that finds nothing new
    // leaves it as its file has it, and closing it then asks nothing.
    bool filesSongs = false;
    Step([&] { filesSongs = allSongs != nullptr && allSongs->Level() == 0 && HasUnfiledSongs(*allSongs); });
    Step([&] { GroupNewSongs(Application.Library, registry.OpenJukeBoxes(), 10, true, window->Caption()); });
    Step([&] { window->ShowWindow(); });
    Step([&] { window->IsFormDirty() = filesSongs; });
    return true;
}

bool StartupSequence::HasUnfiledSongs(const Folder& allSongs) const {
    const std::vector<bool> unfiled = MarkUnfiledSongs(allSongs, Application.Library);
    return std::find(unfiled.begin() + 1, unfiled.end(), true) != unfiled.end();
}

void StartupSequence::SettlePlayerPath() {
    clsINI& settings = Application.Settings;
    Step([&] {
        if (!IsTrustedProgram(settings.LocOfWinAmpExe())) {
            settings.LocOfWinAmpExe("");
            settings.Save(Application.SettingsFilePath);
        }
    });
    Application.WinampExePath = settings.LocOfWinAmpExe();
}

}  // namespace

// The sequence is gone when this returns, so the callback left in the library must not capture it;
// it holds a reference to app and its own copy of parts.
bool Main(App& app, StartupParts& parts) { return StartupSequence(app, parts).Run(); }
