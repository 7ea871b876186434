#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "startup/AppFolderRule.h"
#include "program/StartupWindows.h"

class QWidget;
class frmSplash;

// The start-up's windows on the desktop: frmSplash as the progress window, the desktop's
// viewer for the read-me, the help file and the Tip of the Day over the frame.
class QtStartupWindows : public StartupWindows {
public:
    QtStartupWindows(bool& cancelSearch, AppFolderRule folders, QWidget* frame);
    ~QtStartupWindows() override;

    ProgressWindow& ShowProgressWindow() override;
    void ShowCancelButton(bool shown) override;
    void ShowSongCount(bool shown) override;
    void CloseProgressWindow() override;
    void OpenReadMe(const std::string& path) override;
    void SetHelpFile(const std::string& path) override;
    void ShowTipOfTheDay() override;

    frmSplash* ProgressWindowShown() const;
    const std::string& HelpFile() const { return HelpFilePath; }

    // How long the new progress window may take to come on the screen before the start-up
    // goes on without waiting for it.
    int PaintMilliseconds = 200;

private:
    bool& CancelSearch;
    AppFolderRule Folders;
    QWidget* Frame;
    std::unique_ptr<frmSplash> Splash;
    std::string HelpFilePath;
};
