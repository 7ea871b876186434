#include "startup/NoDisplayGuard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

QtMessageHandler EarlierHandler = nullptr;

struct HeldMessage {
    QtMsgType Type;
    QString Category;
    QString Text;
};
// What the toolkit says while it looks for its display: passed on once it has one, dropped
// when it has none, so that the user reads the one line only.
std::vector<HeldMessage> HeldMessages;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // The toolkit gives up only on its platform (no display, or none it can reach) before
        // a window exists; whatever it says, the user needs the one line.
        std::fprintf(stderr, "%s\n", NoDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    HeldMessages.push_back({type, QString::fromUtf8(context.category ? context.category : ""), message});
}

}  // namespace

bool NoDisplayInEnvironment() { return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"); }

NoDisplayGuard::NoDisplayGuard() { EarlierHandler = qInstallMessageHandler(HoldOrEnd); }

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(EarlierHandler);
    for (const HeldMessage& held : HeldMessages) {
        const QByteArray category = held.Category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(held.Type, context, held.Text);
    }
    HeldMessages.clear();
}
