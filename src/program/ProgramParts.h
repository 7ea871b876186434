#pragma once

#include <memory>

#include "frame/FrameCommands.h"
#include "frame/frmMDIForm1.h"
#include "program/Main.h"
#include "program/QtStartupWindows.h"

struct App;
class JukeBoxFileDialog;
class UserDialogs;

// What tells one assembly of the program from another: the program itself runs over the
// machine and the desktop; a benchmark over temporary folders, with scripted dialogs.
struct ProgramMachine {
    AppFolderRule Folders = {};
    RuntimeFileCheck RuntimeFile = RuntimeFileCheck::ForThisMachine();
    std::shared_ptr<const DriveListSource> Drives = nullptr;  // nullptr: the machine's mount table
    PlayerSearchPlaces PlayerPlaces = {};                     // where the player is looked for first
    // The message boxes and the jukebox file dialogs: nullptr for real ones over the frame.
    UserDialogs* Dialogs = nullptr;
    JukeBoxFileDialog* FileDialog = nullptr;
    // Whether each player window goes on the desktop's session bus (media keys and the
    // desktop's player controls reach it).
    bool PlayerOnTheSessionBus = false;
};

// The program's parts over one App, wired to each other: the frame, its commands and
// jukebox windows, the start-up's windows, and what the start-up is handed (Startup, for
// Main). A jukebox file named for the start (Startup.JukeBoxFileToOpen) opens as File,
// Open opens one. They hold on to each other and stay where they are made.
class ProgramParts {
public:
    ProgramParts(App& app, const ProgramMachine& machine);
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;
    ~ProgramParts();

    frmMDIForm1 Frame;

private:
    std::unique_ptr<UserDialogs> OwnDialogs;
    std::unique_ptr<JukeBoxFileDialog> OwnFileDialog;

public:
    UserDialogs& Dialogs;
    JukeBoxFileDialog& FileDialog;
    FrameCommands Commands;
    QtStartupWindows Windows;
    StartupParts Startup;
};

// The one place the program's parts are made: the program, its benchmarks and its tests
// all run the program made here.
std::unique_ptr<ProgramParts> MakeProgramParts(App& app, const ProgramMachine& machine);
