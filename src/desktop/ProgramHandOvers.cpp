#include "desktop/ProgramHandOvers.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>

#include "platform/ProgramInstanceSocket.h"

ProgramHandOvers::ProgramHandOvers(const ProgramInstanceSocket& socket, std::function<void(const std::string&)> act)
    : Socket(socket), Act(std::move(act)) {
    if (Socket.ListeningDescriptor() < 0) return;
    Notifier = new QSocketNotifier(Socket.ListeningDescriptor(), QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] { TakeOne(); });
}

void ProgramHandOvers::StartUpDone() {
    Ready = true;
    ActOnWaiting();
}

void ProgramHandOvers::TakeOne() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(MessageWaitMilliseconds);
    if (auto file = Socket.TakeMessage(deadline)) {
        Waiting.push_back(std::move(*file));
        ActOnWaiting();
    }
}

void ProgramHandOvers::ActOnWaiting() {
    if (!Ready || Waiting.empty()) return;
    // A jukebox opened under a question (the save question of Exit, say) would change what
    // the question is about.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(QuestionRetryMilliseconds, this, [this] { ActOnWaiting(); });
        return;
    }
    std::vector<std::string> files;
    files.swap(Waiting);
    for (const std::string& file : files) Act(file);
}
