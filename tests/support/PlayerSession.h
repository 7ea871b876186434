#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "library/SongRecord.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "player/PlayerWindowModel.h"
#include "player/UnixSocketPlayerTransport.h"
#include "player/WinAMP_Control.h"
#include "startup/App.h"
#include "tags/MP3TagEditor.h"
#include "support/LibraryRows.h"
#include "support/PlayerProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"

// The organizer's player control wired to a real stand-in player of its own: a private
// runtime folder (so parallel tests each have their own player socket), a library of
// silent MP3 songs, and the player ended, whatever happened, when the session goes.
class PlayerSession {
public:
    // With `silentClock` the player keeps time without trying a sound device.
    PlayerSession(const std::string& playerProgram, bool silentClock) {
        ::chmod(Runtime.Path().c_str(), 0700);
        std::string runtime = Runtime.Path();
        runtime.pop_back();
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        if (silentClock)
            ::setenv("OVPLAYER_SILENT_CLOCK", "1", 1);
        else
            ::unsetenv("OVPLAYER_SILENT_CLOCK");
        SocketFolder = PlayerSocketFolder();
        Application.WinampExePath = playerProgram;
        Transport = std::make_unique<UnixSocketPlayerTransport>();
        Control = std::make_unique<WinAMP_Control>(*Transport, Dialogs, Application.WinampExePath);
        Model = std::make_unique<PlayerWindowModel>(*Control, Application.PlayList, Application.Library, Dialogs);
    }

    ~PlayerSession() {
        const int pid = PlayerProcessIdIn(SocketFolder);
        // Closed the way the organizer closes it; killed when that does not work.
        if (pid != 0 && Control->FindWinampWindow()) {
            Control->SendWinampCommand(PlayerWire::PlayerCommandClose);
            WaitForProcessEnd(pid, 2000);
        }
        Model.reset();
        Control.reset();
        Transport.reset();
        EndProcess(pid);
    }

    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // A new library record for Music/<name>, a silent MP3 of `seconds` (no file for 0).
    long Song(const std::string& name, double seconds) {
        const std::string music = Library.Make("Music");
        const long row = AppendLibraryRow(Application.Library, {music, name, "", "", ""});
        if (seconds > 0) WriteSilentMp3(music + name, seconds);
        return row;
    }

    // The same, its ID3v1 tag giving it `title` and `artist`.
    long TaggedSong(const std::string& name, double seconds, const std::string& title, const std::string& artist) {
        const long row = Song(name, seconds);
        MP3TagEditor editor;
        editor.filename(Library.Path() + "Music/" + name);
        editor.Title(title);
        editor.Artist(artist);
        editor.SaveMP3();
        return row;
    }

    // A PlayerWire::UserMessage request straight to the player, answered as it is.
    std::int32_t Ask(std::int32_t wParam, std::int32_t lParam) {
        return Transport->SendPlayerMessage(Control->WinampWindow(), PlayerWire::UserMessage, wParam, lParam);
    }

    TempFolder Runtime;
    TempFolder Library;
    std::string SocketFolder;
    App Application{Library.Path()};
    ScriptedDialogs Dialogs;
    std::unique_ptr<UnixSocketPlayerTransport> Transport;
    std::unique_ptr<WinAMP_Control> Control;
    std::unique_ptr<PlayerWindowModel> Model;
};
