/*
 * Builds the starting jukebox in a fixed order, with each AddFolders call adding roots to the same
 * tree. The grouping runs between the second and third call, so it meets only the roots added
 * before it, and the selection comes last.
 */
#include "jukebox/SampleJukeBox.h"

#include <initializer_list>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "jukebox/CategoryGrouping.h"
#include "library/clsMain.h"

namespace {

// Children refers to a braced list that lives only as long as the AddFolders call it is written
// in, so a SampleFolder must not be kept.
struct SampleFolder {
    const char* Text;
    std::initializer_list<const char*> Children;
};

void AddFolders(JukeBoxTree& tree, std::initializer_list<SampleFolder> folders) {
    for (const SampleFolder& folder : folders) {
        Folder& root = tree.AddRoot(folder.Text);
        for (const char* child : folder.Children) tree.AddChild(root, child);
    }
}

}  // namespace

void BuildSampleJukeBoxTree(JukeBoxTree& tree, clsMain& library, bool& isFormDirty) {
    AddSongListColumns(tree);
    AddFolders(tree, {{"All Songs", {}}, {"Artist", {}}, {"Year", {}}, {"Genre", {}}, {"New", {}}});
    AddFolders(tree, {{"Decades", {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"}}});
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
    tree.SelectFolder(tree.FindFolder(nullptr, "All Songs"));
}
