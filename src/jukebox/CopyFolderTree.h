#pragma once

class Folder;
class JukeBoxTree;

// Copies a folder with its songs (texts, images and keys as they are) and all its
// sub-folders, in order, into the target jukebox: as a new root folder when the source is a
// root folder, otherwise as the last child of `targetParent` (as a new root folder when that
// is none). The source may belong to the target itself, even to the target parent's own
// branch: what is copied is the source as it was before the copy. Returns the new folder.
Folder& CopyFolderTree(const Folder& source, JukeBoxTree& target, Folder* targetParent);
