#include "frame/JukeBoxFileCommands.h"

#include <exception>

#include "explorer/FindNewSongRange.h"
#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "frame/FrameChildren.h"
#include "frame/JukeBoxFileNames.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "jukebox/SampleJukeBox.h"
#include "library/DataFolders.h"
#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"
#include "platform/TextCase.h"
#include "platform/UserDialogs.h"
#include "library/clsINI.h"
#include "library/clsMain.h"

namespace {

// Any failure inside a file command ends that command where it happened, without a word.
template <typename Work>
void Quietly(Work&& work) {
    // Only exceptions derived from std::exception end here; anything else passes on to the caller.
    try {
        work();
    } catch (const std::exception&) {}
}

// Captions are set in this form and IsJukeBoxOpen compares exactly, so a title must go through
// here before it is looked up.
std::string UpperTitleOf(const std::string& path) { return UpperCaseForm(GetFileTitle(path)); }

}  // namespace

JukeBoxFileCommands::JukeBoxFileCommands(clsMain& library, clsINI& settings, std::string settingsFilePath,
                                         std::string appFolder, UserDialogs& dialogs, JukeBoxFileDialog& fileDialog,
                                         FrameChildren& children, JukeBoxWindowRegistry& registry)
    : Library(library),
      Settings(settings),
      SettingsFilePath(std::move(settingsFilePath)),
      AppFolder(std::move(appFolder)),
      Dialogs(dialogs),
      FileDialog(fileDialog),
      Children(children),
      Registry(registry) {}

std::string JukeBoxFileCommands::DialogFolder() const { return GroupingFolderOf(AppFolder); }

JukeBoxWindow* JukeBoxFileCommands::ActiveJukeBoxWindow() {
    // This comes before the question below, because minimizing the player can change which child
    // is active.
    if (Children.ActiveChildIsPlayerWindow()) Children.MinimizePlayerWindow();
    return Children.ActiveJukeBox();
}

bool JukeBoxFileCommands::IsJukeBoxOpen(const std::string& title) {
    for (const std::string& caption : Children.VisibleWindowCaptions()) {
        if (caption == title) return true;
    }
    return false;
}

void JukeBoxFileCommands::RememberAsLatest(const std::string& path) {
    if (HoldsControlCharacter(path)) return;
    Settings.LocOfLastSavedJukeBox(path);
    Settings.Save(SettingsFilePath);
}

void JukeBoxFileCommands::mnuSave_Click() {
    Quietly([this] { Save(); });
}
void JukeBoxFileCommands::mnuSaveAs_Click() {
    Quietly([this] { SaveAs(); });
}
void JukeBoxFileCommands::mnuOpen_Click() {
    Quietly([this] { Open(); });
}

void JukeBoxFileCommands::Save() {
    JukeBoxWindow* window = ActiveJukeBoxWindow();
    if (window == nullptr) {
        Children.ResetMousePointer();
        return;
    }
    // A window with the sample caption or without a folder has no file to write back to.
    if (window->Caption() == SampleJukeBoxCaption || window->FileLocation().empty()) {
        Children.ResetMousePointer();
        SaveAs();
        return;
    }
    // Written back into the file the jukebox came from, whatever the case of its name.
    const std::string path = ExistingFileNamedLike(SavePathOf(window->FileLocation(), window->Caption()));
    // A save that reports failure leaves the window dirty and the recent files unchanged.
    if (window->Tree().Save(path)) {
        RememberAsLatest(path);
        window->IsFormDirty() = false;
    }
    Children.ResetMousePointer();
}

void JukeBoxFileCommands::SaveAs() {
    JukeBoxWindow* window = ActiveJukeBoxWindow();
    if (window == nullptr) return;
    const std::string chosen = ChooseSaveAsName();
    if (chosen.empty()) return;
    const std::string title = UpperTitleOf(chosen);
    if (IsJukeBoxOpen(title) && window->Caption() != title) {
        Dialogs.ShowMessage(title + OpenElsewhereMessage);
        return;
    }
    const std::string name = ExistingFileNamedLike(SaveAsFileName(chosen));
    if (FileExists(name)) {
        // The old file stays whole until the new one replaces it: a failed save loses nothing.
        if (Dialogs.ShowMessage(ReplaceFileQuestion, MessageButtons::YesNoCancel) != MessageAnswer::Yes) return;
    }
    if (!window->Tree().Save(name)) return;
    std::string path = name;
    window->Caption(UpperTitleOf(path));
    window->FileLocation(GetFolderOfPath(path));
    RememberAsLatest(path);
    window->IsFormDirty() = false;
}

std::string JukeBoxFileCommands::ChooseSaveAsName() {
    for (;;) {
        const std::string chosen = FileDialog.ShowSaveDialog(DialogFolder(), JukeBoxFileFilter);
        if (chosen.empty()) return chosen;
        // The name goes into the settings file's lines and the recent-file menu.
        if (HoldsControlCharacter(chosen)) {
            Dialogs.ShowMessage(ControlCharacterNameMessage);
            continue;
        }
        bool hasTitle = true;
        try {
            GetFileTitle(chosen);
        } catch (const std::exception&) {
            hasTitle = false;
        }
        if (hasTitle) return chosen;
        Dialogs.ShowMessage(ShortNameMessage);
    }
}

void JukeBoxFileCommands::OpenNamedFile(const std::string& path) {
    Quietly([&] { OpenChosen(path); });
}

void JukeBoxFileCommands::Open() { OpenChosen(FileDialog.ShowOpenDialog(DialogFolder(), JukeBoxFileFilter)); }

void JukeBoxFileCommands::OpenChosen(const std::string& chosen) {
    if (IsJukeBoxOpen(UpperTitleOf(chosen))) {
        Dialogs.ShowMessage(FileAlreadyOpenMessage);
        return;
    }
    OpenJukeBoxFile(chosen);
}

void JukeBoxFileCommands::mnuTheFiles_Click(int index) {
    const clsINI& settings = Settings;
    // A copy of its own, because a successful open changes the recent-file settings it was read
    // from.
    std::string path;
    if (index == 1)
        path = settings.LocOfLastSavedJukeBox();
    else if (index == 2)
        path = settings.LocSecToLastSavedJukeBox();
    else if (index == 3)
        path = settings.LocOfThirdToLastSaveJukeBox();
    else
        return;
    Quietly([&] {
        if (IsJukeBoxOpen(UpperTitleOf(path))) {
            Dialogs.ShowMessage(FileAlreadyOpenMessage);
            return;
        }
        OpenJukeBoxFile(path);
    });
}

JukeBoxWindow* JukeBoxFileCommands::OpenJukeBoxFile(const std::string& path) {
    JukeBoxWindow* opened = nullptr;
    if (HoldsControlCharacter(path)) {
        Dialogs.ShowMessage(ControlCharacterPathMessage);
        return opened;
    }
    Quietly([&] {
        // Read before any window is made: a window is bound only to a file read whole, so no
        // Save can ever write an empty jukebox over a file that merely failed to load.
        const std::string trimmed = TrimBlanks(path);
        std::vector<std::unique_ptr<Folder>> roots;
        const JukeBoxFile::ReadOutcome outcome = JukeBoxFile::ReadFileSayingWhy(trimmed, roots);
        if (!outcome.WasRead()) {
            Dialogs.ShowMessage(JukeBoxFile::CannotReadMessage(trimmed, outcome));
            return;
        }
        const std::string caption = UpperTitleOf(path);
        JukeBoxWindow& window = Registry.AddWindow();
        opened = &window;
        JukeBoxTree& tree = window.Tree();
        AddSongListColumns(tree);
        tree.LoadFromReadFolders(std::move(roots));
        RememberAsLatest(trimmed);
        std::string location = path;
        window.Caption(caption);
        window.FileLocation(GetFolderOfPath(location));
        const NewSongRange range = FindNewSongRange(tree, Library);
        if (range.First != 0 || range.Last != 0) {
            GroupNewSongs(Library, Registry.OpenJukeBoxes(), range.First, true, window.Caption());
            window.IsFormDirty() = true;
        }
        Folder* allSongs = tree.FindFolder(nullptr, AllSongsFolderName);
        if (allSongs != nullptr && allSongs->Level() == 0) tree.SelectFolder(allSongs);
        window.ShowWindow();
    });
    return opened;
}
