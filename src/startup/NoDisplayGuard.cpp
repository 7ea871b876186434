#include "startup/NoDisplayGuard.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

QtMessageHandler EarlierHandler = nullptr;

void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // The toolkit gives up only on its platform (no display, or none it can reach) before
        // a window exists; whatever it says, the user needs the one line.
        std::fprintf(stderr, "%s\n", NoDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (EarlierHandler != nullptr) EarlierHandler(type, context, message);
}

}  // namespace

bool NoDisplayInEnvironment() {
    return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM");
}

NoDisplayGuard::NoDisplayGuard() { EarlierHandler = qInstallMessageHandler(EndOnFatal); }

NoDisplayGuard::~NoDisplayGuard() { qInstallMessageHandler(EarlierHandler); }
