#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProgramInstanceSocket;
class QSocketNotifier;
class QTimer;

// The running program's side of one program per user: each later start of the user's hands
// over the jukebox file it was given (or none), and this program opens it and comes to the
// front. What comes during the start-up, or while a question waits for an answer, is acted
// on afterwards, in the order it came.
//
// A connection is read without ever waiting for it, on the window's thread: its bytes are
// taken as they arrive, and a connection that has not sent its whole message within a while
// is dropped. So a start that connects and says nothing (or half of it) holds up neither the
// windows nor any other start.
class ProgramHandOvers : public QObject {
    Q_OBJECT

public:
    // `act` opens the file (none for "") and brings the program to the front.
    ProgramHandOvers(const ProgramInstanceSocket& socket, std::function<void(const std::string& file)> act);
    ~ProgramHandOvers() override;

    // The start-up is done: what waits is acted on now, what comes later at once.
    void StartUpDone();

    // How long a start that connected may take to send its file.
    static constexpr int MessageWaitMilliseconds = 10000;
    // No more connections than this are read at once; a newcomer takes the place of the one
    // that connected first, so a crowd of silent ones cannot keep a start out.
    static constexpr std::size_t MaximumConnections = 32;
    // How soon a hand-over that waits on an open question is tried again.
    static constexpr int QuestionRetryMilliseconds = 250;

private:
    struct Connection;

    void AcceptWaiting();
    // Reads what has arrived; false when the connection is done with (taken or dropped).
    bool ReadArrived(Connection& connection);
    void Drop(Connection* connection);
    void DropTheStalled();
    void ActOnWaiting();

    const ProgramInstanceSocket& Socket;
    std::function<void(const std::string&)> Act;
    QSocketNotifier* Notifier = nullptr;
    QTimer* StalledCheck = nullptr;
    std::vector<std::unique_ptr<Connection>> Connections;
    std::vector<std::string> Waiting;
    bool Ready = false;
};
