// The folder list (LocOfMainTargetFiles.lmz) of a later start: any bytes read as the lines
// of folders to list again. "@/" in the input stands for the work folder, where a few
// folders of songs wait, so that the corpus does not depend on where that folder is.
// Property: after the listing no two present rows hold the same file name.
#include <filesystem>
#include <set>

#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "startup/App.h"

namespace {

void MakeSongFolders() {
    static const bool made = [] {
        for (const char* song : {"Music/a.mp3", "Music/b.MP3", "Music/.hidden.mp3", "Music/notes.txt",
                                 "Music/sub/c.mp3", "Other/a.mp3", "Other/d.mp3"}) {
            const std::string path = Fuzz::WorkFolder() + song;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            Fuzz::WriteFile(path, "song");
        }
        return true;
    }();
    (void)made;
}

std::string WithWorkFolder(std::string_view input) {
    std::string text;
    for (std::size_t k = 0; k < input.size(); ++k) {
        if (input.compare(k, 2, "@/") == 0) {
            text += Fuzz::WorkFolder();
            ++k;
        } else {
            text += input[k];
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MakeSongFolders();
    App app(Fuzz::WorkFolder());
    app.Settings.LocOfGroupingDir(Fuzz::WorkFolder());
    app.Settings.FileContainingTargetDirectories(Fuzz::WorkFolder() + "LocOfMainTargetFiles.lmz");
    app.Settings.NumerOfRecordsInTheMain(1);
    Fuzz::WriteFile(app.Settings.FileContainingTargetDirectories(), WithWorkFolder(Fuzz::Input(data, size)));
    try {
        app.Library.AddAnyAdditionalMp3FromTheNormalDirectories();
    } catch (const RaisedFailure&) {
        return 0;
    }
    std::set<std::string> names;
    for (long row = 1; row <= app.Library.UBoundOfMp3Array(); ++row) {
        if (app.Library.Mp3Info(Present, row) != "1") continue;
        if (!names.insert(app.Library.Mp3Info(FileName, row)).second)
            Fuzz::PropertyBroken("a file name is present twice");
    }
    return 0;
}
