#pragma once

#include <string>

// Where the program keeps its data (the Grouping folders) and finds its shipped texts.
//
// Run from the build folder, the program's folder is the user's to write, and everything
// lives beside the program. An installed program (in <prefix>/bin/, with the install's
// <prefix>/share/ovrane/ beside it) keeps its data in the user's data folder
// ($XDG_DATA_HOME/ovrane/, by default ~/.local/share/ovrane/) whoever runs it: the
// administrator can write /usr/local/bin/, but a user's library does not belong there. Its
// texts come from the install's share folder. A program in a folder the user cannot write
// that is no install keeps its data in the user's data folder too.
struct AppFolderRule {
    std::string ProgramFolder;  // ending with the separator
    bool ProgramFolderIsWritable = false;
    std::string XdgDataHome;  // the variable's value, "" when unset
    std::string Home;         // $HOME
    bool ProgramIsInstalled = false;

    // The folders of the running program, from the environment and the file system.
    static AppFolderRule ForThisProgram();
    // The folders of a program in `programFolder` (ending with the separator), whether it
    // is installed and whether its folder is writable read from the file system.
    static AppFolderRule ForProgramIn(const std::string& programFolder, std::string xdgDataHome, std::string home);

    // The application folder, ending with the separator.
    std::string AppFolder() const;
    // The folder the install puts the shipped texts in: <prefix>/share/ovrane/.
    std::string ShareFolder() const;
    // The folder holding the shipped text `name`: the application folder when it is there,
    // else the share folder when it is there, else the application folder.
    std::string FolderOfShippedText(const std::string& name) const;
};

// Makes the folder and the folders on the way; false when it cannot be made.
bool MakeFolders(const std::string& folder);
