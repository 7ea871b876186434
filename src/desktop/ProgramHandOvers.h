#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class ProgramInstanceSocket;
class QSocketNotifier;

// The running program's side of one program per user: each later start of the user's hands
// over the jukebox file it was given (or none), and this program opens it and comes to the
// front. What comes during the start-up, or while a question waits for an answer, is acted
// on afterwards, in the order it came.
class ProgramHandOvers : public QObject {
    Q_OBJECT

public:
    // `act` opens the file (none for "") and brings the program to the front.
    ProgramHandOvers(const ProgramInstanceSocket& socket, std::function<void(const std::string& file)> act);

    // The start-up is done: what waits is acted on now, what comes later at once.
    void StartUpDone();

    // How long a start that connected may take to send its file.
    static constexpr int MessageWaitMilliseconds = 2000;
    // How soon a hand-over that waits on an open question is tried again.
    static constexpr int QuestionRetryMilliseconds = 250;

private:
    void TakeOne();
    void ActOnWaiting();

    const ProgramInstanceSocket& Socket;
    std::function<void(const std::string&)> Act;
    QSocketNotifier* Notifier = nullptr;
    std::vector<std::string> Waiting;
    bool Ready = false;
};
