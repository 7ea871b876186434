#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/MP3TagEditor.h"

// The ID3v1 fields a test song gets; no tag at all when a test passes none.
struct SongTag {
    std::string Artist;
    std::string Year;
    int Genre = 255;
};

// A song library of real MP3 files in a temporary folder. Each song is some audio bytes
// with, when asked, an ID3v1 tag written by MP3TagEditor; its record is appended to the
// library with the next record number.
struct SongLibraryFixture : testing::Test {
    TempFolder Temp;
    App Application{Temp.Path()};
    clsMain& Library = Application.Library;
    std::string Music = Temp.Make("music");

    long AddSong(const std::string& fileName, const std::optional<SongTag>& tag = std::nullopt,
                 const std::string& present = "1", const std::string& rank = "2") {
        const std::string path = Music + fileName;
        WriteBytes(path, std::string(300, '\xFF') + "audio of " + fileName);
        if (tag) {
            MP3TagEditor editor;
            editor.filename(path);
            editor.Title(fileName);
            editor.Artist(tag->Artist);
            editor.Year(tag->Year);
            editor.Genra(static_cast<std::int16_t>(tag->Genre));
            editor.SaveMP3();
        }
        const std::string number = std::to_string(Library.UBoundOfMp3Array() + 1);
        // A missing song keeps no path; "0" with its path kept is a song whose disk is not there.
        const bool missing = present == "0";
        return AppendLibraryRow(Library, {missing ? "0" : Music, missing ? "0" : fileName, present, number, rank});
    }

    // The song's file was found gone: its row as the missing-file check leaves it.
    void MarkMissing(long row) {
        for (int field : {Present, Directory, FileName}) Library.Mp3Info(field, row, "0");
    }
};
