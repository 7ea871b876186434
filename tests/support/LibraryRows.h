#pragma once

#include <string>

#include "library/SongRecord.h"
#include "library/clsMain.h"

// The five fields of a library row that the program reads; the reserved ones stay empty.
struct LibraryRow {
    std::string Directory;
    std::string FileName;
    std::string Present = "1";
    std::string RecordNumber;
    std::string Rank = "2";
};

// Appends `row` after the library's last row, as given, and returns its row number.
inline long AppendLibraryRow(clsMain& library, const LibraryRow& row) {
    const long at = library.UBoundOfMp3Array() + 1;
    library.Mp3Info(Directory, at, row.Directory);
    library.Mp3Info(FileName, at, row.FileName);
    library.Mp3Info(Present, at, row.Present);
    library.Mp3Info(RecordNumber, at, row.RecordNumber);
    library.Mp3Info(Rank, at, row.Rank);
    return at;
}
