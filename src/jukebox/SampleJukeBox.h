#pragma once

class JukeBoxTree;
class clsMain;

// The sample jukebox, as the first start builds it when there is no saved jukebox.
inline constexpr const char* SampleJukeBoxBuildingCaption =
    "No saved Jukebox found, building initial Jukebox - may take a while. . . ";
inline constexpr const char* SampleJukeBoxCaption = "Jukebox One  (sample Jukebox you can use as a starting point)";

// Fills an empty tree as the sample jukebox: the two list columns, the root folders
// "All Songs", "Artist", "Year", "Genre", "New", then "Decades" with its nine decades, then
// (when the library has songs) every present song filed by the grouping with "New" left
// empty, then the user folders ("By Mood", "My Favorite Play Lists", "Dad's", "Seasonal",
// "My Sweetie's favorites", "Best friend's favorites" with their children), and finally
// "All Songs" selected. The grouping marks `isFormDirty`; an empty library leaves it alone.
// The window sets its captions around this (building caption before, sample caption after).
void BuildSampleJukeBoxTree(JukeBoxTree& tree, clsMain& library, bool& isFormDirty);
