#include "jukebox/SampleJukeBox.h"

#include <initializer_list>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/CategoryGrouping.h"
#include "library/clsMain.h"

namespace {

struct SampleFolder {
    std::string_view Text;
    std::initializer_list<std::string_view> Children;
};

void AddFolders(JukeBoxTree& tree, std::initializer_list<SampleFolder> folders) {
    for (const SampleFolder& folder : folders) {
        Folder& root = tree.AddRoot(std::string(folder.Text));
        for (const std::string_view child : folder.Children) tree.AddChild(root, std::string(child));
    }
}

}  // namespace

void BuildSampleJukeBoxTree(JukeBoxTree& tree, clsMain& library, bool& isFormDirty) {
    AddSongListColumns(tree);
    AddFolders(tree, {{AllSongsFolderName, {}},
                      {ArtistFolderName, {}},
                      {YearFolderName, {}},
                      {GenreFolderName, {}},
                      {NewSongsFolderName, {}}});
    // The decades in the order of their years, the 2000s after the 1990s.
    Folder& decades = tree.AddRoot(std::string(DecadesFolderName));
    for (std::size_t d = 1; d <= DecadeFolderNames.size(); ++d)
        tree.AddChild(decades, std::string(DecadeFolderNames[d % DecadeFolderNames.size()]));
    if (library.UBoundOfMp3Array() > 0) {
        GroupNewSongs(library, {JukeBoxWindowEntry{"", isFormDirty, tree}}, 1, true, "");
    }
    AddFolders(tree,
               {{"By Mood",
                 {"Happy", "Sad", "Smokey", "Romantic", "New Age/ Spiritual", "Powerful", "Soothing", "Up Lifting"}},
                {"My Favorite Play Lists", {"Super Hits 1", "Super Hits 2"}},
                {"Dad's", {}},
                {"Seasonal", {"Christmas", "Valentines Day", "Hanukah", "Halloween"}},
                {"My Sweetie's favorites", {}},
                {"Best friend's favorites", {}}});
    tree.SelectFolder(tree.FindFolder(nullptr, AllSongsFolderName));
}
