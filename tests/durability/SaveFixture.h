#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SaveContent.h"
#include "ShimLog.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

// An application folder with a library pair and a jukebox folder, the save helper program
// run over them, and the checks that a later start makes: which content the library pair
// and the jukebox file load to.
struct SaveFixture : testing::Test {
    TempFolder Folder;
    std::string AppFolder = Folder.Make("app");
    std::string JukeBoxFile = Folder.Make("jukeboxes") + "mix.juk";
    std::string ExpectedJukeBox[2];

    void SetUp() override {
        Folder.Make("app/Grouping/System");
        App application(AppFolder);
        application.Settings.CreateNewIniFile(application.SettingsFilePath);
        for (int version : {0, 1}) {
            JukeBoxTree tree;
            SaveContent::FillJukeBox(tree, version);
            const std::string path = Folder.Make("expected") + std::to_string(version) + ".juk";
            ASSERT_TRUE(tree.Save(path));
            ExpectedJukeBox[version] = ReadBytes(path);
        }
    }

    // Saves in this process, the way to set the files to a known content.
    void SaveHere(int libraryVersion, int jukeBoxVersion) {
        App application(AppFolder);
        application.Settings.GetandLoadIniInfo(application.SettingsFilePath);
        SaveContent::FillLibrary(application.Library, libraryVersion);
        ASSERT_TRUE(application.Library.Save());
        JukeBoxTree tree;
        SaveContent::FillJukeBox(tree, jukeBoxVersion);
        ASSERT_TRUE(tree.Save(JukeBoxFile));
    }

    // Starts the helper saving the given versions; the read end of its output is `output`.
    // `every` makes it save every other file of the program too (SaveHelper.cpp).
    pid_t StartHelper(int libraryVersion, int jukeBoxVersion, const std::vector<std::string>& environment, int& output,
                      bool every = false) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
        std::vector<std::string> arguments{OVRANE_SAVE_HELPER, AppFolder, JukeBoxFile, std::to_string(libraryVersion),
                                           std::to_string(jukeBoxVersion)};
        if (every) arguments.emplace_back("every");
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        for (std::string& variable : variables) envp.push_back(variable.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipe[1], 1);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(pipe[1]);
        output = pipe[0];
        return child;
    }

    // The saved files, kept aside to be put back before each of many saves, so that each
    // starts from the same files (faster than saving them again).
    std::vector<std::string> SavedFiles() const {
        return {AppFolder + "Grouping/FileLocNames.lmz", AppFolder + "Grouping/System/TheOrganizer.ini", JukeBoxFile};
    }
    std::string KeptCopyOf(const std::string& file) {
        return Folder.Make("kept") + std::filesystem::path(file).filename().string();
    }
    void KeepFiles() {
        for (const std::string& file : SavedFiles())
            std::filesystem::copy_file(file, KeptCopyOf(file), std::filesystem::copy_options::overwrite_existing);
    }
    void PutBackFiles() {
        for (const std::string& file : SavedFiles())
            std::filesystem::copy_file(KeptCopyOf(file), file, std::filesystem::copy_options::overwrite_existing);
    }

    // The counted system calls of a whole save of the given versions, which it makes; none
    // when the save did not end well.
    std::vector<Step> StepsOfASave(int libraryVersion, int jukeBoxVersion, bool every = false) {
        const std::string log = Folder.Path() + "steps.log";
        ::remove(log.c_str());
        int output = -1;
        const pid_t helper =
            StartHelper(libraryVersion, jukeBoxVersion,
                        {std::string("LD_PRELOAD=") + OVRANE_FAULT_SHIM, "OVRANE_FAULT_LOG=" + log}, output, every);
        if (helper < 0 || !WaitUntilSaving(output) || Finish(helper, output) != 0) return {};
        return StepsIn(ReadBytes(log));
    }

    // Waits until the helper begins to save; false when it ended before.
    static bool WaitUntilSaving(int output) {
        char byte = 0;
        while (true) {
            const ssize_t got = ::read(output, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            return got == 1;
        }
    }

    // The helper's exit status, or 128 + the signal that ended it.
    static int Finish(pid_t child, int output) {
        ::close(output);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // What a later start loads: 0 or 1 for the old or the new library; -1 when it cannot be
    // loaded or is neither; -2 when the count stored in the settings then disagrees.
    int LoadedLibrary() const {
        App application(AppFolder);
        try {
            application.Settings.GetandLoadIniInfo(application.SettingsFilePath);
        } catch (...) {
            return -1;
        }
        if (!application.Library.LoadMain()) return -1;
        int version = -1;
        for (int candidate : {0, 1}) {
            if (SaveContent::LibraryIs(application.Library, candidate)) version = candidate;
        }
        clsINI reread(AppFolder);
        reread.GetandLoadIniInfo(application.SettingsFilePath);
        if (reread.NumerOfRecordsInTheMain() != application.Library.UBoundOfMp3Array()) return -2;
        return version;
    }

    int LoadedJukeBox() const {
        JukeBoxTree tree;
        if (!tree.LoadFromFile(JukeBoxFile)) return -1;
        const std::string bytes = ReadBytes(JukeBoxFile);
        for (int candidate : {0, 1}) {
            if (bytes == ExpectedJukeBox[candidate]) return candidate;
        }
        return -1;
    }

    // The files beside the saved files that are none of them (temporary files of saves), by
    // the file whose name they begin with.
    std::map<std::string, int> TemporaryFiles() const {
        std::map<std::string, int> found;
        for (const std::string& folder :
             {AppFolder + "Grouping", AppFolder + "Grouping/System", Folder.Path() + "jukeboxes"}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                for (const std::string target : {"FileLocNames.lmz", "TheOrganizer.ini", "mix.juk"}) {
                    if (name != target && name.rfind(target, 0) == 0) ++found[target];
                }
            }
        }
        return found;
    }
};
