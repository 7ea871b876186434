#include "jukebox/CopyFolderTree.h"

#include "explorer/FolderBuilder.h"
#include "explorer/JukeBoxTree.h"

Folder& CopyFolderTree(const Folder& source, JukeBoxTree& target, Folder* targetParent) {
    // The copy is made whole before it goes into the target, so copying a folder into its
    // own subtree cannot chase its own new folders.
    Folder* parent = source.Parent() == nullptr ? nullptr : targetParent;
    return target.InsertFolderTree(parent, FolderBuilder::DeepCopy(source));
}
