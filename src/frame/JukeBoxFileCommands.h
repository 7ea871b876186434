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
inline constexpr const char* ShortNameMessage =
    "A Juke box file name needs more than three characters.  Please choose a longer name.";
inline constexpr const char* ControlCharacterNameMessage =
    "A Juke box file name can not hold a line break, a tab or any other control character.  Please choose another "
    "name.";
inline constexpr const char* ControlCharacterPathMessage =
    "This Juke box file can not be opened: its name holds a line break, a tab or another control character.";

// The frame's jukebox file commands: Save, Save As, Open and the recent files. Each acts on
// the frame's active child and ends quietly at its first failure (a cancelled dialog, a save
// that did not happen). Save As tells why it cannot take a name too short to have a title or
// one holding a control character, and asks again; a path with a control character is never
// opened, and a file that cannot be read as a jukebox opens no window: one message says why,
// and the recent files stay as they were. Every successful save or open makes its file the
// most recent one and writes the settings.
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
    // shows it with "All Songs" selected. A file that cannot be read as a jukebox is named in
    // a message with the reason, and no window is made: nullptr.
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
    // The Save As dialog until it gives a name the command can take; "" when cancelled.
    std::string ChooseSaveAsName();

    clsMain& Library;
    clsINI& Settings;
    std::string SettingsFilePath;
    std::string AppFolder;
    UserDialogs& Dialogs;
    JukeBoxFileDialog& FileDialog;
    FrameChildren& Children;
    JukeBoxWindowRegistry& Registry;
};
