#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ProgressWindow.h"
#include "scan/DiskScanner.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

// The progress window as a log of what the scanner asked of it, in order.
struct RecordingProgressWindow : ProgressWindow {
    bool Shown = true;
    std::vector<std::string> Log;
    std::function<void(int times)> OnEvents;  // plays the user clicking while events are processed

    bool IsShown() const override { return Shown; }
    void SetStatusText(const std::string& text, int repaints) override {
        Log.push_back("status " + text + " x" + std::to_string(repaints));
    }
    void SetCountText(const std::string& text, int repaints) override {
        Log.push_back("count " + text + " x" + std::to_string(repaints));
    }
    void ProcessPendingEvents(int times) override {
        Log.push_back("events " + std::to_string(times));
        if (OnEvents) OnEvents(times);
    }
};

// An application folder and drives made of temporary folders, listed in a mount table file
// that the real mount-table reader reads.
struct DriveFixture : testing::Test {
    TempFolder Folder;
    App Application{Folder.Make("app")};
    RecordingProgressWindow Progress;
    std::string MountTable;
    FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
    PlayerSearchPlaces Places;  // where the player is looked for before the walk

    void SetUp() override {
        Folder.Make("app/Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
    }

    // A drive root (ending with the separator) of the given file-system type.
    std::string AddDrive(const std::string& name, const std::string& type) {
        const std::string root = Folder.Make("drives/" + name);
        MountTable += "ovrane-test-disk " + root.substr(0, root.size() - 1) + " " + type + " rw,relatime 0 0\n";
        return root;
    }

    // Makes an empty file at `path`, with the folders on the way.
    void Touch(const std::string& path) const {
        const std::size_t slash = path.find_last_of('/');
        std::filesystem::create_directories(path.substr(0, slash));
        WriteBytes(path, "");
    }
    // A program at `path` (with the folders on the way), `mode` its permission bits.
    void Program(const std::string& path, unsigned mode = 0755) const {
        Touch(path);
        WriteProgram(path, mode);
    }

    std::shared_ptr<const DriveListSource> Drives() {
        const std::string tablePath = Folder.Path() + "mounts";
        WriteBytes(tablePath, MountTable);
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{tablePath});
    }

    DiskScanner Scanner(ProgressWindow* progress) {
        return DiskScanner(Application.Library, Application.Settings, Application.SettingsFilePath,
                           Application.CancelSearch, progress, Drives(), OtherFileSystem, Places);
    }
    DiskScanner Scanner() { return Scanner(&Progress); }

    // (Directory, FileName) of every library row, in row order.
    std::vector<std::pair<std::string, std::string>> LibraryRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (long row = 1; row <= Application.Library.UBoundOfMp3Array(); ++row) {
            rows.emplace_back(Application.Library.Mp3Info(Directory, row), Application.Library.Mp3Info(FileName, row));
        }
        return rows;
    }
};
