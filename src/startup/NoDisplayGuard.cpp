#include "startup/NoDisplayGuard.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/StartAgain.h"

namespace {

// How many starts were made before this one, handed from one start to the next.
constexpr const char* AttemptVariable = "OVRANE_DISPLAY_ATTEMPT";
// Short: the X server drops a newcomer only in the instant another client leaves.
constexpr int PauseMillisecondsBetweenAttempts = 25;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsSet(const char* name) { return !Variable(name).empty(); }

QtMessageHandler EarlierHandler = nullptr;

struct HeldMessage {
    QtMsgType Type;
    QString Category;
    QString Text;
};
// What the toolkit says while it looks for its display: passed on once it has one; when it
// has none, what it said of its platform goes into the one line. The toolkit may speak from
// threads of its own.
std::mutex HeldLock;
std::vector<HeldMessage> HeldMessages;
// The program's arguments as main received them (the application object takes its own
// options out of argv).
std::vector<std::string> Arguments;
int Attempt = 1;

bool IsPlatformCategory(const QString& category) { return category.startsWith(QLatin1String("qt.qpa")); }

// The X connection failed: the one kind of failure that another start can mend.
bool ConnectionFailed() {
    for (const HeldMessage& held : HeldMessages)
        if (held.Category.startsWith(QLatin1String("qt.qpa.xcb"))) return true;
    return false;
}

// Replaces this process with a new start of the program; returns only when that failed.
void StartAgain() {
    std::this_thread::sleep_for(std::chrono::milliseconds(PauseMillisecondsBetweenAttempts));
    StartThisProgramAgain(Arguments, AttemptVariable, std::to_string(Attempt + 1));
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::lock_guard<std::mutex> lock(HeldLock);
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    if (type != QtFatalMsg) {
        HeldMessages.push_back({type, category, message});
        return;
    }
    const std::string display = Variable("DISPLAY");
    if (!display.empty() && ConnectionFailed() && Attempt < NoDisplayGuard::StartAttempts && !Arguments.empty())
        StartAgain();
    std::vector<std::string> said;
    for (const HeldMessage& held : HeldMessages)
        if (IsPlatformCategory(held.Category)) said.push_back(held.Text.toStdString());
    said.push_back(message.toStdString());
    const std::string line = DisplayFailureLine(display, said);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// One message as one part of a line: its first paragraph, each run of blanks and line
// breaks one space, ending with a full stop.
std::string AsSentence(const std::string& message) {
    const std::string paragraph = message.substr(0, message.find("\n\n"));
    std::string sentence;
    for (const char c : paragraph) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank)
            sentence += c;
        else if (!sentence.empty() && sentence.back() != ' ')
            sentence += ' ';
    }
    while (!sentence.empty() && sentence.back() == ' ') sentence.pop_back();
    if (!sentence.empty() && sentence.back() != '.' && sentence.back() != '!' && sentence.back() != '?')
        sentence += '.';
    return sentence;
}

}  // namespace

bool NoDisplayInEnvironment() { return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"); }

std::string DisplayFailureLine(const std::string& display, const std::vector<std::string>& toolkitSaid) {
    std::string line = DisplayFailurePrefix;
    if (!display.empty()) line += " on the display \"" + display + "\"";
    line += ":";
    for (const std::string& message : toolkitSaid) {
        const std::string sentence = AsSentence(message);
        if (!sentence.empty()) line += " " + sentence;
    }
    return line;
}

NoDisplayGuard::NoDisplayGuard(int argc, char** argv) {
    Arguments.assign(argv, argv + argc);
    Attempt = std::max(1, std::atoi(Variable(AttemptVariable).c_str()));
    EarlierHandler = qInstallMessageHandler(HoldOrEnd);
}

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(EarlierHandler);
    const std::lock_guard<std::mutex> lock(HeldLock);
    for (const HeldMessage& held : HeldMessages) {
        const QByteArray category = held.Category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(held.Type, context, held.Text);
    }
    HeldMessages.clear();
}

std::unique_ptr<QApplication> MakeApplicationOnTheDisplay(int argc, char** argv, int& toolkitArgumentCount) {
    if (NoDisplayInEnvironment()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage);
        std::exit(1);
    }
    const NoDisplayGuard guard(argc, argv);
    // The toolkit sees the program's name alone: the program reads its own arguments, and a
    // file name must not be taken for one of the toolkit's options.
    toolkitArgumentCount = argc > 0 ? 1 : 0;
    return std::make_unique<QApplication>(toolkitArgumentCount, argv);
}
