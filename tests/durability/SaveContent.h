#pragma once

#include <string>

#include "explorer/JukeBoxTree.h"
#include "library/clsMain.h"

// The two contents the saves of the durability tests switch between, 0 (old) and 1 (new):
// a library and a jukebox as large as a big collection makes them, of different sizes, so
// that the record count in the settings changes with the records file.
namespace SaveContent {

long LibraryRows(int version);

// Fills an empty table with the rows of `version`.
void FillLibrary(clsMain& library, int version);

// True when the table holds exactly the rows of `version`.
bool LibraryIs(const clsMain& library, int version);

void FillJukeBox(JukeBoxTree& tree, int version);

}  // namespace SaveContent
