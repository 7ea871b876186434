#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class Folder;

// The children of one category folder ("Artist", "Genre", "Decades") by their names, and
// which of them takes a song's name, so that filing a hundred thousand songs under ten
// thousand artists needs a few look-ups a song however many children there are.
//
// Artist: a child takes the artist when the artist's name is the child's text, or the
// child's text followed by a join: a blank and then "&", "and", "+", "x", "with", "feat",
// "feat.", "ft", "ft.", "featuring", "vs" or "vs." (each followed by a blank or the end), or
// a comma, slash, semicolon or opening bracket (after a blank or not), both without regard to
// letter case (by the lower-case forms). "The Beatles" takes "The Beatles & Friends" and
// "Queen feat. Bowie", never "Queens of the Stone Age". Of several children that take a
// name the one with the longest text does, the exact one when there is one: a folder made
// later never takes the songs of an artist that had a folder of their own.
// Genre: a known genre (GenreSpelling::IsKnownGenre) goes to the child of exactly its name; a
// genre of its own to the first child whose text is it without regard to letter case.
// Exact (the decades): the child of exactly the name.
// Year: the child whose text is the name without regard to letter case (the years' prefix
// rule itself is ChildFolderIndex's; a year's own folder comes before it).
class CategoryChildren {
public:
    enum class Rule { Artist, Genre, Exact, Year };

    CategoryChildren(const Folder& parent, Rule rule);

    // The child that takes the name; nullptr when none does.
    Folder* Taker(std::string_view name) const;
    // Tells the index of a child made under the folder, wherever among its siblings.
    void ChildAdded(Folder& child);

private:
    Folder* ArtistTaker(std::string_view name) const;
    Folder* Found(const std::unordered_map<std::string, Folder*>& map, const std::string& key) const;

    Rule Kind;
    // By text as it is, and by its lower-case form; the first child in order of each.
    std::unordered_map<std::string, Folder*> ByText;
    std::unordered_map<std::string, Folder*> ByLowerCaseText;
};

// Where a new child of `parent` named `text` goes among its children: before the first
// child that the folder sort (JukeBoxTree::SortFolders: by lower-case forms) puts after it,
// at the end when none. `childrenSorted` says that the children are in that order already,
// so that the place is found by halving.
int SortedPlaceOfNewChild(const Folder& parent, std::string_view text, bool childrenSorted);
// Whether the children of `parent` are in the order of the folder sort.
bool ChildrenAreSorted(const Folder& parent);
