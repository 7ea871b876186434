#include <QApplication>

#include "frame/frmMDIForm1.h"
#include "startup/App.h"
#include "platform/PathHelpers.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName("Ovrane");
    App app(FolderOfRunningProgram());
    frmMDIForm1 frame;
    frame.show();
    return application.exec();
}
