#pragma once

#include <memory>

#include "program/Main.h"
#include "program/ProgramParts.h"
#include "startup/App.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/StartupFixture.h"

// The whole program over a machine of temporary folders, assembled as the program is
// (MakeProgramParts), with scripted message boxes and jukebox file dialogs; Start runs its
// start-up. The machine's songs are laid out before Start.
struct AssembledProgram {
    explicit AssembledProgram(const StartupMachine& machine) : Machine(machine) { Windows.PaintMilliseconds = 0; }
    ~AssembledProgram() { Frame.close(); }

    bool Start() { return Main(Application, Parts->Startup); }

    const StartupMachine& Machine;
    AppFolderRule Folders{Machine.AppFolder, true, "", ""};
    App Application{Machine.AppFolder};
    ScriptedDialogs Dialogs;
    ScriptedFileDialog FileDialog;
    const std::unique_ptr<ProgramParts> Parts = MakeProgramParts(Application, {.Folders = Folders,
                                                                               .RuntimeFile = Machine.RuntimeFile(),
                                                                               .Drives = Machine.Drives(),
                                                                               .Dialogs = &Dialogs,
                                                                               .FileDialog = &FileDialog});
    frmMDIForm1& Frame = Parts->Frame;
    FrameCommands& Commands = Parts->Commands;
    QtStartupWindows& Windows = Parts->Windows;
};
