#pragma once

#include <memory>
#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "frame/FrameChildren.h"
#include "jukebox/JukeBoxWindow.h"
#include "jukebox/JukeBoxWindowRegistry.h"

// A jukebox window without a screen: its tree and its state, and a log of when it was
// shown with which caption.
struct PlainJukeBoxWindow : JukeBoxWindow {
    JukeBoxTree JukeBox;
    std::string WindowCaption;
    std::string Location;
    bool Dirty = false;
    std::string WindowTag;
    bool Visible = false;
    std::vector<std::string> ShownWithCaption;

    JukeBoxTree& Tree() override { return JukeBox; }
    std::string Caption() const override { return WindowCaption; }
    void Caption(const std::string& caption) override { WindowCaption = caption; }
    std::string FileLocation() const override { return Location; }
    void FileLocation(const std::string& folder) override { Location = folder; }
    bool& IsFormDirty() override { return Dirty; }
    void Tag(const std::string& tag) override { WindowTag = tag; }
    bool IsVisible() const override { return Visible; }
    void ShowWindow() override {
        Visible = true;
        ShownWithCaption.push_back(WindowCaption);
    }
};

// A registry whose windows are plain windows, and the frame's children over them: the
// active child is the latest visible window unless a test picks one.
struct PlainWindows : FrameChildren {
    explicit PlainWindows(clsMain& library)
        : Registry(library, [this](long) {
              auto window = std::make_unique<PlainJukeBoxWindow>();
              Made.push_back(window.get());
              return window;
          }) {}

    JukeBoxWindowRegistry Registry;
    std::vector<PlainJukeBoxWindow*> Made;  // every window ever made, in order
    JukeBoxWindow* Active = nullptr;        // nullptr: the latest visible one
    bool PlayerIsActive = false;
    int PlayerMinimized = 0;
    std::vector<std::string> OtherCaptions;  // windows that are not jukeboxes (the player)

    PlainJukeBoxWindow& Window(long index) { return static_cast<PlainJukeBoxWindow&>(*Registry.Window(index)); }
    void Close(long index) {
        Window(index).Visible = false;
        Registry.MarkClosedByTag(std::to_string(index));
    }

    JukeBoxWindow* ActiveJukeBox() override {
        if (PlayerIsActive) return nullptr;
        return Active != nullptr ? Active : Registry.LatestVisibleWindow();
    }
    bool ActiveChildIsPlayerWindow() override { return PlayerIsActive; }
    void MinimizePlayerWindow() override {
        ++PlayerMinimized;
        PlayerIsActive = false;
    }
    std::vector<std::string> VisibleWindowCaptions() override {
        std::vector<std::string> captions = OtherCaptions;
        for (long index = 1; index <= Registry.UBound(); ++index) {
            if (!Registry.IsClosed(index) && Window(index).Visible) captions.push_back(Window(index).WindowCaption);
        }
        return captions;
    }
};

// Scripted file dialogs: each dialog takes the next name ("" when the script has run out).
struct ScriptedFileDialog : JukeBoxFileDialog {
    std::vector<std::string> Names;
    std::vector<std::string> Asked;  // "open FOLDER FILTER" / "save FOLDER FILTER"

    std::string Next() {
        if (Names.empty()) return {};
        std::string name = Names.front();
        Names.erase(Names.begin());
        return name;
    }
    std::string ShowOpenDialog(const std::string& folder, const std::string& filter) override {
        Asked.push_back("open " + folder + " " + filter);
        return Next();
    }
    std::string ShowSaveDialog(const std::string& folder, const std::string& filter) override {
        Asked.push_back("save " + folder + " " + filter);
        return Next();
    }
};
