// A program that starts on the display exactly as the organizer does, then ends at once
// with status 0: the tests start it many times over on a busy X server.
#include <QApplication>

#include "startup/NoDisplayGuard.h"

int main(int argc, char* argv[]) {
    const auto application = MakeApplicationOnTheDisplay(argc, argv);
    return application ? 0 : 1;
}
