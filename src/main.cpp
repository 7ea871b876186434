#include <QApplication>

#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "frame/frmMDIForm1.h"
#include "platform/PathHelpers.h"
#include "platform/QtUserDialogs.h"
#include "player/UnixSocketPlayerTransport.h"
#include "player/WinAMP_Control.h"
#include "player/frmMainWinampHost.h"
#include "startup/App.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setOrganizationName(ProgramOrganizationName);
    application.setApplicationName(ProgramApplicationName);
    App app(FolderOfRunningProgram());
    frmMDIForm1 frame;
    QtUserDialogs dialogs(&frame);
    // The player window opens as a child of the frame for the play requests.
    UnixSocketPlayerTransport playerTransport;
    WinAMP_Control player(playerTransport, dialogs, app.WinampExePath);
    frmMainWinampHost playerWindow(*frame.ChildArea(), player, app.PlayList, app.Library, dialogs);
    frame.show();
    ShowTipOfTheDay(app.AppFolder, &frame, false);
    return application.exec();
}
