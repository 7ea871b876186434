#pragma once

#include <optional>
#include <string>

#include "platform/LocalSocket.h"

// How a program of this user finds the one that runs already and hands it a message (the
// file it was asked to open). The program that runs holds a lock on a file in a folder only
// the user can enter and listens on a socket beside it; a later start finds the lock taken
// and connects to that socket. The lock goes with its process, whatever way it ends, so a
// program that crashed leaves a socket file behind that stops no one: the next holder of
// the lock replaces it.
//
// Given the data folder too, the lock is a file there ("ovrane.lock"), beside the files its
// saves would otherwise share with a second program: a runtime folder that another user made
// first, that others may write in, or that cannot be written, then stops no one from
// holding it. The holder listens in the runtime folder when that is the user's alone, else
// in the data folder ("ovrane.socket"), and writes the path of its socket in the lock file,
// where a later start reads it.
class ProgramInstanceSocket {
public:
    enum class Claim {
        First,        // this process holds the lock and listens
        AnotherRuns,  // a program of this user holds the lock: hand it the message
        Failed,       // the folder is not the user's alone, or no socket could be made
    };

    // `folder` is made (mode 0700) when it is missing; an existing folder must already be
    // a real folder of this user's, closed to everyone else.
    explicit ProgramInstanceSocket(std::string folder, std::string dataFolder = "");
    ~ProgramInstanceSocket();
    ProgramInstanceSocket(const ProgramInstanceSocket&) = delete;
    ProgramInstanceSocket& operator=(const ProgramInstanceSocket&) = delete;

    // The folder for this environment: "ovrane" in $XDG_RUNTIME_DIR, or "ovrane-<uid>" in
    // the temporary folder without one.
    static std::string FolderForThisUser();

    Claim ClaimOrFind();

    // Connects to the program that holds the lock, checks that it runs as this user and
    // sends `message`. Retries until `deadline`, since the holder may be between taking the
    // lock and listening. False when no such program took the message.
    bool HandOver(const std::string& message, LocalSocket::Deadline deadline) const;

    // The listening socket, for the caller's event loop; -1 unless First.
    int ListeningDescriptor() const { return Listener; }

    // The message of the next waiting connection: nullopt when none waits, or when it
    // comes from another user, is longer than MessageLimit or is not whole by `deadline`.
    std::optional<std::string> TakeMessage(LocalSocket::Deadline deadline) const;

    static constexpr std::size_t MessageLimit = 64 * 1024;

    // The next waiting connection of this user's, without waiting for one (its bytes are
    // then read as they arrive, see TakeFramedMessage); a closed socket when none waits.
    LocalSocket AcceptWaiting() const;

    enum class Frame {
        Incomplete,  // more bytes must come
        Whole,       // the message was taken off the front of the bytes
        TooLong,     // it announces more than MessageLimit: no message will come of it
    };
    // The message at the front of `bytes`, which a reader fills as they arrive.
    static Frame TakeFramedMessage(std::string& bytes, std::string& message);
    // The bytes a whole message of MessageLimit takes.
    static constexpr std::size_t FramedMessageLimit = MessageLimit + 4;

    std::string SocketPath() const { return Folder + "/socket"; }
    std::string LockPath() const { return Folder + "/lock"; }
    // The lock file in the data folder, and the socket beside it; "" without a data folder.
    std::string DataLockPath() const;
    std::string DataSocketPath() const;

private:
    Claim ClaimInFolder();
    Claim ClaimInDataFolder();
    bool Listen(const std::string& path);
    // The socket path the holder of the data folder's lock wrote; nothing until it has.
    std::optional<std::string> SocketPathOfTheHolder() const;

    std::string Folder;
    std::string DataFolder;
    bool LockInDataFolder = false;
    int LockFile = -1;
    int Listener = -1;
    std::string ListeningPath;
};
