#pragma once

#include <string>

// Where the program keeps its data (the Grouping folders) and finds its shipped texts.
//
// Run from the build folder, the program's folder is the user's to write, and everything
// lives beside the program. An installed program sits in a folder only the administrator
// writes; its data then lives in the user's data folder ($XDG_DATA_HOME/ovrane/, by
// default ~/.local/share/ovrane/), and its texts come from the install's share folder.
struct AppFolderRule {
    std::string ProgramFolder;  // ending with the separator
    bool ProgramFolderIsWritable = false;
    std::string XdgDataHome;  // the variable's value, "" when unset
    std::string Home;         // $HOME

    // The folders of the running program, from the environment and the file system.
    static AppFolderRule ForThisProgram();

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
