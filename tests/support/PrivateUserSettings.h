#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"

// The user's own settings (the tip's switch, the frame's place, the switches of the menus)
// in a folder of the tests, with the tips switched off so that no modal tip waits at the
// end of a start-up. A test program that starts windows adds it once:
//     const auto* const UserSettings = testing::AddGlobalTestEnvironment(new PrivateUserSettings);
struct PrivateUserSettings : testing::Environment {
    QTemporaryDir Folder;
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder.path());
        QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
    }
};
