#include "jukebox/JukeBoxWindowRegistry.h"

#include <exception>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/CopyFolderTree.h"
#include "jukebox/SampleJukeBox.h"

JukeBoxWindowRegistry::JukeBoxWindowRegistry(clsMain& library, WindowFactory makeWindow)
    : Library(library), MakeWindow(std::move(makeWindow)) {}

JukeBoxWindow* JukeBoxWindowRegistry::Window(long index) const {
    if (index < 1 || index > UBound()) return nullptr;
    return Windows[static_cast<std::size_t>(index - 1)].get();
}

bool JukeBoxWindowRegistry::IsClosed(long index) const { return Closed.IsClosed(index); }

JukeBoxWindow& JukeBoxWindowRegistry::AddWindow() {
    const long index = UBound() + 1;
    // The factory runs before anything grows, so if it throws, the registry is unchanged.
    Windows.push_back(MakeWindow(index));
    Closed.AddWindow(index);
    JukeBoxWindow& window = *Windows.back();
    window.Tag(std::to_string(index));
    return window;
}

void JukeBoxWindowRegistry::Reset() {
    // This destroys the owned window objects; pointers from Window and entries from OpenJukeBoxes
    // must not be used afterwards.
    Windows.clear();
    Closed = JukeBoxClosedFlags();
}

std::vector<JukeBoxWindowEntry> JukeBoxWindowRegistry::OpenJukeBoxes() const {
    std::vector<JukeBoxWindowEntry> open;
    for (long index = UBound(); index >= 1; --index) {
        if (IsClosed(index)) continue;
        JukeBoxWindow& window = *Window(index);
        // The caption is copied, but the flag and the tree are references into the window, so an
        // entry is usable only while that window exists.
        open.push_back(JukeBoxWindowEntry{window.Caption(), window.IsFormDirty(), window.Tree()});
    }
    return open;
}

JukeBoxWindow* JukeBoxWindowRegistry::LatestVisibleWindow() const {
    for (long index = UBound(); index >= 1; --index) {
        if (!IsClosed(index) && Window(index)->IsVisible()) return Window(index);
    }
    return nullptr;
}

JukeBoxWindow& JukeBoxWindowRegistry::BuildInitialJukeBox() {
    Reset();
    JukeBoxWindow& window = AddWindow();
    window.Caption(SampleJukeBoxBuildingCaption);
    // The user watches the sample being filled: on a large library this takes a moment.
    window.ShowWindow();
    // Only the grouping of the library's songs changes the sample: the folders it is made
    // of are no change of the user's, though a shown window takes each one for a change.
    bool grouped = false;
    BuildSampleJukeBoxTree(window.Tree(), Library, grouped);
    window.Caption(SampleJukeBoxCaption);
    window.ShowWindow();
    window.IsFormDirty() = grouped;
    return window;
}

JukeBoxWindow& JukeBoxWindowRegistry::CreateNewJukeBox() {
    JukeBoxWindow* source = LatestVisibleWindow();
    if (source == nullptr) return BuildInitialJukeBox();
    JukeBoxWindow& window = AddWindow();
    const std::string index = std::to_string(UBound());
    window.Caption("JukeBox" + index);
    // Each step stands alone: a failing one (a copy without "All Songs") leaves the rest.
    const auto step = [](auto&& work) {
        try {
            work();
        } catch (const std::exception&) {}
    };
    JukeBoxTree& tree = window.Tree();
    step([&] { AddSongListColumns(tree); });
    step([&] {
        const JukeBoxTree& from = source->Tree();
        for (int root = 0; root < from.RootCount(); ++root) CopyFolderTree(*from.Root(root), tree, nullptr);
    });
    step([&] {
        Folder* allSongs = tree.FindFolder(nullptr, AllSongsFolderName);
        if (allSongs != nullptr) tree.SelectFolder(allSongs);
    });
    window.ShowWindow();
    return window;
}
