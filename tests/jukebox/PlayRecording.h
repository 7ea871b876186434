#pragma once

#include <string>
#include <vector>

#include "jukebox/SongLibraryFixture.h"
#include "platform/OpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "player/SongPlayList.h"
#include "support/ScriptedDialogs.h"

// The player side of a play request as a test sees it: no player window is open, and every
// call the request makes of the player window and the frame is recorded.
struct NoOpenWindows : OpenWindows {
    bool IsWindowOpen(const std::string&) const override { return false; }
};

struct RecordingPlayerHost : PlayerWindowHost {
    void ShowPlayerWindow() override { Calls.push_back("show"); }
    void PlaystuffInPlayerWindow() override { Calls.push_back("playstuff"); }
    void FrameTakesFocus() override { Calls.push_back("focus"); }
    std::vector<std::string> Calls;
};

inline std::vector<long> PlayListEntries(const SongPlayList& list) {
    std::vector<long> entries;
    for (long k = 1; k <= list.Count(); ++k) entries.push_back(list.Item(k));
    return entries;
}

// A song library with the play requests of a jukebox window over it: the player check
// answers through scripted message boxes, and the player side is recorded.
struct PlayRequestFixture : SongLibraryFixture {
    ScriptedDialogs Dialogs;
    PlayerInstallation Installation{Application.AppFolder, Application.Settings, Application.PlayerSearchPending,
                                    Dialogs, [] {}};
    NoOpenWindows Windows;
    RecordingPlayerHost Host;
    PlayRequests Play{Application.PlayList, Application.Library, Installation, Windows, Host, Dialogs};
};
