#pragma once

#include <QPointer>

#include "jukebox/JukeBoxWindow.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class frmMain;

// A jukebox window frmMain in its child frame of the main frame, as the registry sees it.
// The window goes when the user closes it; from then on it counts as not visible, and the
// registry, which has its closed flag, no longer asks it anything else.
class JukeBoxSubWindow : public JukeBoxWindow {
public:
    // Takes the window into the frame's area (not shown yet).
    JukeBoxSubWindow(frmMain* window, QMdiArea& area);

    frmMain* Window() const { return JukeBox; }
    QMdiSubWindow* Child() const { return Frame; }

    JukeBoxTree& Tree() override;
    std::string Caption() const override;
    void Caption(const std::string& caption) override;
    std::string FileLocation() const override;
    void FileLocation(const std::string& folder) override;
    bool& IsFormDirty() override;
    void Tag(const std::string& tag) override;
    bool IsVisible() const override;
    void ShowWindow() override;

private:
    QPointer<frmMain> JukeBox;
    QPointer<QMdiSubWindow> Frame;
    QMdiArea& Area;
};
