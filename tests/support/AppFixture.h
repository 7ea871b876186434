#pragma once

#include <gtest/gtest.h>

#include "startup/App.h"
#include "support/TempFolder.h"

// An App over a fresh application folder with its data folders and a default settings
// file, as a first start leaves them.
struct AppFixture : testing::Test {
    TempFolder Folder;
    App Application{Folder.Path()};
    clsMain& Library = Application.Library;
    clsINI& Settings = Application.Settings;

    void SetUp() override {
        Folder.Make("Grouping/System");
        Settings.CreateNewIniFile(Application.SettingsFilePath);
    }

    std::string RecordsFile() const { return Folder.Path() + "Grouping/FileLocNames.lmz"; }
};
