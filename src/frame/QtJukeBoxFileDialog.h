#pragma once

#include "frame/FrameChildren.h"

class QWidget;

// The jukebox file dialogs as Qt's file dialog over the frame. The save dialog asks nothing
// about an existing file: the Save As command asks its own question.
class QtJukeBoxFileDialog : public JukeBoxFileDialog {
public:
    explicit QtJukeBoxFileDialog(QWidget* parent) : Parent(parent) {}

    std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) override;
    std::string ShowSaveDialog(const std::string& initialFolder, const std::string& filter) override;

private:
    std::string Show(bool save, const std::string& initialFolder, const std::string& filter);

    QWidget* Parent;
};
