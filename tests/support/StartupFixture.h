#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ProgressWindow.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "program/Main.h"
#include "program/StartupWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/MP3TagEditor.h"

// The start-up's windows as a log of what it asked, in order.
struct RecordingStartupWindows : StartupWindows, ProgressWindow {
    std::vector<std::string> Log;
    bool ProgressShown = false;

    ProgressWindow& ShowProgressWindow() override {
        ProgressShown = true;
        Log.push_back("progress shown");
        return *this;
    }
    void ShowCancelButton(bool shown) override { Log.push_back(shown ? "cancel shown" : "cancel hidden"); }
    void ShowSongCount(bool shown) override { Log.push_back(shown ? "count shown" : "count hidden"); }
    void CloseProgressWindow() override {
        ProgressShown = false;
        Log.push_back("progress closed");
    }
    void OpenReadMe(const std::string& path) override { Log.push_back("read-me " + path); }
    void SetHelpFile(const std::string& path) override { Log.push_back("help " + path); }
    void ShowTipOfTheDay() override { Log.push_back("tip"); }

    bool IsShown() const override { return ProgressShown; }
    void SetStatusText(const std::string&, int) override {}
    void SetCountText(const std::string&, int) override {}
    void ProcessPendingEvents(int) override {}
};

// A machine made of temporary folders: an application folder, one drive (a folder listed
// in a mount table of its own) holding real MP3 files with ID3v1 tags, and a runtime file.
struct StartupMachine {
    TempFolder Folder;
    std::string AppFolder = Folder.Make("app");
    std::string Drive = Folder.Make("drive");
    std::string SystemFolder = Folder.Make("system");
    std::string MountTable = Folder.Path() + "mounts";

    StartupMachine() {
        WriteBytes(MountTable, "ovrane-test-disk " + Drive.substr(0, Drive.size() - 1) + " ext4 rw 0 0\n");
        WriteBytes(SystemFolder + "libmpg123.so.0", "");
    }

    // A song of one second at `relativePath` on the drive, tagged when an artist is given.
    std::string AddSong(const std::string& relativePath, const std::string& artist = "", const std::string& year = "",
                        int genre = 255) const {
        const std::string path = Drive + relativePath;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteSilentMp3(path, 1.0);
        if (!artist.empty()) {
            MP3TagEditor editor;
            editor.filename(path);
            editor.Title(relativePath);
            editor.Artist(artist);
            editor.Year(year);
            editor.Genra(static_cast<std::int16_t>(genre));
            editor.SaveMP3();
        }
        return path;
    }

    RuntimeFileCheck RuntimeFile() const { return {SystemFolder, "libmpg123.so.0", "https://example.invalid/"}; }
    std::shared_ptr<const DriveListSource> Drives() const {
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{MountTable});
    }
};
