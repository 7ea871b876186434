#include "desktop/ProgramHandOvers.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "platform/ProgramInstanceSocket.h"

struct ProgramHandOvers::Connection {
    LocalSocket Socket;
    std::string Bytes;
    std::chrono::steady_clock::time_point Came;
    std::unique_ptr<QSocketNotifier> Notifier;
};

ProgramHandOvers::ProgramHandOvers(const ProgramInstanceSocket& socket, std::function<void(const std::string&)> act)
    : Socket(socket), Act(std::move(act)) {
    if (Socket.ListeningDescriptor() < 0) return;
    Notifier = new QSocketNotifier(Socket.ListeningDescriptor(), QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] { AcceptWaiting(); });
    StalledCheck = new QTimer(this);
    StalledCheck->setInterval(MessageWaitMilliseconds / 4);
    connect(StalledCheck, &QTimer::timeout, this, [this] { DropTheStalled(); });
}

ProgramHandOvers::~ProgramHandOvers() = default;

void ProgramHandOvers::StartUpDone() {
    Ready = true;
    ActOnWaiting();
}

void ProgramHandOvers::AcceptWaiting() {
    for (;;) {
        LocalSocket accepted = Socket.AcceptWaiting();
        if (!accepted.IsOpen()) break;
        if (Connections.size() >= MaximumConnections) Drop(Connections.front().get());
        auto connection = std::make_unique<Connection>();
        connection->Socket = std::move(accepted);
        connection->Came = std::chrono::steady_clock::now();
        // A start sends its file as soon as it has connected: mostly it is all there already.
        if (!ReadArrived(*connection)) continue;
        Connection* waiting = connection.get();
        connection->Notifier =
            std::make_unique<QSocketNotifier>(waiting->Socket.NativeDescriptor(), QSocketNotifier::Read);
        connect(waiting->Notifier.get(), &QSocketNotifier::activated, this, [this, waiting] {
            if (!ReadArrived(*waiting)) Drop(waiting);
        });
        Connections.push_back(std::move(connection));
        if (!StalledCheck->isActive()) StalledCheck->start();
    }
}

bool ProgramHandOvers::ReadArrived(Connection& connection) {
    const bool open = connection.Socket.ReceiveArrived(connection.Bytes, ProgramInstanceSocket::FramedMessageLimit);
    std::string file;
    switch (ProgramInstanceSocket::TakeFramedMessage(connection.Bytes, file)) {
        case ProgramInstanceSocket::Frame::Whole:
            Waiting.push_back(std::move(file));
            // Acted on from the event loop, not from under this connection's reading: opening
            // a file may ask a question, whose own event loop reads the other connections.
            QTimer::singleShot(0, this, [this] { ActOnWaiting(); });
            return false;
        case ProgramInstanceSocket::Frame::TooLong: return false;
        case ProgramInstanceSocket::Frame::Incomplete: return open;
    }
    return false;
}

void ProgramHandOvers::Drop(Connection* connection) {
    // Called from the connection's own notifier: it goes once the event loop is back.
    const auto found = std::find_if(Connections.begin(), Connections.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found == Connections.end()) return;
    (*found)->Notifier->setEnabled(false);
    (*found)->Notifier.release()->deleteLater();
    Connections.erase(found);
    if (Connections.empty() && StalledCheck->isActive()) StalledCheck->stop();
}

void ProgramHandOvers::DropTheStalled() {
    const auto giveUp = std::chrono::steady_clock::now() - std::chrono::milliseconds(MessageWaitMilliseconds);
    std::vector<Connection*> stalled;
    for (const auto& connection : Connections)
        if (connection->Came <= giveUp) stalled.push_back(connection.get());
    for (Connection* connection : stalled) Drop(connection);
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
