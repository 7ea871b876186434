#pragma once

#include <string>

class FrameChildren;
class JukeBoxFileDialog;
class JukeBoxWindow;
class JukeBoxWindowRegistry;
class UserDialogs;
class clsINI;
class clsMain;

inline constexpr const char* FileAlreadyOpenMessage = "This file is already open";
inline constexpr const char* OpenElsewhereMessage =
    " is already open.  Close the file then you can save this Juke box with that file name.";
inline constexpr const char* ReplaceFileQuestion = "File already exists, do you wish to replace this file?";

// The frame's jukebox file commands: Save, Save As, Open and the recent files. Each acts on
// the frame's active child and ends quietly at its first failure (a cancelled dialog, a
// name too short to have a title, a save that did not happen). Every successful save or
// open makes its file the most recent one and writes the settings.
class JukeBoxFileCommands {
public:
    // The dialogs open in the Grouping folder of `appFolder`; every save or open that succeeds
    // goes into `settings`, written to `settingsFilePath`.
    JukeBoxFileCommands(clsMain& library, clsINI& settings, std::string settingsFilePath, std::string appFolder,
                        UserDialogs& dialogs, JukeBoxFileDialog& fileDialog, FrameChildren& children,
                        JukeBoxWindowRegistry& registry);

    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuOpen_Click();
    // Open with `path` for the name the dialog would give (a file named on the command line).
    void OpenNamedFile(const std::string& path);
    // Recent file 1, 2 or 3 of the File menu; other numbers do nothing.
    void mnuTheFiles_Click(int index);

    // Opens the file in a new window, files the songs it does not know yet into it, and
    // shows it with "All Songs" selected. The window is registered even when the load fails.
    JukeBoxWindow* OpenJukeBoxFile(const std::string& path);

    // True when a visible window's caption equals `title`.
    bool IsJukeBoxOpen(const std::string& title);

    // Save, for a jukebox window that closes and was asked to save.
    void SaveDatForm() { mnuSave_Click(); }

    // The folder the dialogs open in.
    std::string DialogFolder() const;

private:
    JukeBoxWindow* ActiveJukeBoxWindow();
    void Save();
    void SaveAs();
    void Open();
    void OpenChosen(const std::string& chosen);
    void RememberAsLatest(const std::string& path);

    clsMain& Library;
    clsINI& Settings;
    std::string SettingsFilePath;
    std::string AppFolder;
    UserDialogs& Dialogs;
    JukeBoxFileDialog& FileDialog;
    FrameChildren& Children;
    JukeBoxWindowRegistry& Registry;
};
