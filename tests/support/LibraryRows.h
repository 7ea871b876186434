#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "library/SongRecord.h"
#include "library/clsMain.h"

// The five fields of a library row that the program reads; the reserved ones stay empty.
struct LibraryRow {
    std::string Directory;
    std::string FileName;
    std::string Present = "1";
    std::string RecordNumber;
    std::string Rank = "2";
    bool operator==(const LibraryRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LibraryRow& row) {
    return out << "{" << row.Directory << ", " << row.FileName << ", " << row.Present << ", " << row.RecordNumber
               << ", " << row.Rank << "}";
}

// The library's rows as they are, in their order.
inline std::vector<LibraryRow> LibraryRowsOf(const clsMain& library) {
    std::vector<LibraryRow> rows;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        rows.push_back({library.Mp3Info(Directory, row), library.Mp3Info(FileName, row), library.Mp3Info(Present, row),
                        library.Mp3Info(RecordNumber, row), library.Mp3Info(Rank, row)});
    }
    return rows;
}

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
