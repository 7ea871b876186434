#pragma once

class Folder;
class JukeBoxTree;
class SortCity;
class clsMain;

// The header texts of the list pane's name column during the column-click sort cycle.
inline constexpr const char* NameSortedHeader = "Name    --   ";
inline constexpr const char* RankBestToWorstHeader = "By Rank -- best to worst";
inline constexpr const char* RankWorstToBestHeader = "By Rank -- worst to best";

// One step of the column-click sort cycle on a folder's songs: 1 name ascending, 2 name
// descending, 3 rank best to worst, 4 rank worst to best. The rows go through the library's
// table sorts (file name as text, rank as a number), and the list is replaced by the sorted
// songs as RefreshFolderSongs leaves a list: numbered texts, ranks as icons.
// Returns the header text of that step. A song whose record is gone sorts with an empty name
// and the worst rank, and the refresh then drops it; a rank that is no number sorts as the
// worst rank, as its icon shows it. The new song items are not selected.
const char* SortFolderSongsForColumnClick(JukeBoxTree& tree, Folder& folder, const clsMain& library,
                                          const SortCity& sorter, int sortState);
