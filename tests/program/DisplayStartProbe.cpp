// A program that starts on the display exactly as the organizer does, then ends at once
// with status 0: the tests start it many times over on a busy X server.
#include <QApplication>

#include "startup/NoDisplayGuard.h"

int main(int argc, char* argv[]) {
    int toolkitArgumentCount = 0;
    const auto application = MakeApplicationOnTheDisplay(argc, argv, toolkitArgumentCount);
    return application ? 0 : 1;
}
