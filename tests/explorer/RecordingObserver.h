/*
 * Turns the notifications of a JukeBoxTree into lines of text that tests compare as one list, so
 * wrong, missing and misordered calls all show up. A question mark in a line means that the tree
 * is about to make the change; the same words without it, or in the past tense, mean it is done.
 * Changes of content are only counted and leave no line in Calls, which lets tests check them
 * apart from what the views are told.
 */
#pragma once

#include <string>
#include <vector>

#include "explorer/Folder.h"
#include "explorer/JukeBoxTreeObserver.h"

// Writes down every notification as a short line, so a test can check what a view would
// have been told and in which order; it can also refuse cuts.
struct RecordingObserver : JukeBoxTreeObserver {
    std::vector<std::string> Calls;
    // The two switches answer the questions asked before a cut. They take effect at the next
    // question, so a test sets them before it cuts.
    bool RefuseFolderCut = false;
    bool RefuseSongCut = false;
    int ContentChanges = 0;

    // A null folder is ordinary here: it is the parent of a root, or no selection.
    static std::string Name(const Folder* folder) { return folder ? folder->Text() : "(none)"; }

    void FolderAboutToBeCut(Folder& folder, bool& cancel) override {
        Calls.push_back("cut? " + folder.Text());
        // The answer is written in both cases, and the question is recorded even when the cut is
        // refused.
        cancel = RefuseFolderCut;
    }
    void SongsAboutToBeCut(bool& cancel) override {
        Calls.push_back("cut songs?");
        cancel = RefuseSongCut;
    }
    void ContentChanged() override { ++ContentChanges; }
    void FolderAboutToBeInserted(Folder* parent, int position) override {
        Calls.push_back("insert? " + Name(parent) + " " + std::to_string(position));
    }
    void FolderInserted(Folder& folder) override { Calls.push_back("inserted " + folder.Text()); }
    void FolderAboutToBeRemoved(Folder& folder) override { Calls.push_back("remove? " + folder.Text()); }
    void FolderRemoved(Folder* parent, int position) override {
        Calls.push_back("removed " + Name(parent) + " " + std::to_string(position));
    }
    void SongsAboutToBeInserted(Folder& folder, int first, int count) override {
        // Written as first position and count, so "2+1" is one song at position 2.
        Calls.push_back("songs insert? " + folder.Text() + " " + std::to_string(first) + "+" + std::to_string(count));
    }
    void SongsInserted(Folder& folder, int first, int count) override {
        Calls.push_back("songs inserted " + folder.Text() + " " + std::to_string(first) + "+" + std::to_string(count));
    }
    void SongListAboutToBeReset(Folder& folder) override { Calls.push_back("reset? " + folder.Text()); }
    void SongListReset(Folder& folder) override { Calls.push_back("reset " + folder.Text()); }
    void SongChanged(Folder& folder, int position) override {
        Calls.push_back("song " + folder.Text() + " " + std::to_string(position));
    }
    // Sent before the selection changes, though its line has no question mark.
    void SelectedFolderAboutToChange(Folder* oldFolder) override { Calls.push_back("unselect " + Name(oldFolder)); }
    void FolderSelected(Folder* folder) override { Calls.push_back("select " + Name(folder)); }
    void SongVisibilityRequested(Folder& folder, int position) override {
        Calls.push_back("show " + folder.Text() + " " + std::to_string(position));
    }
    void TreeAboutToBeReset() override { Calls.push_back("tree reset?"); }
    void TreeReset() override { Calls.push_back("tree reset"); }
};
