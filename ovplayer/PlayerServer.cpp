#include "PlayerServer.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "OrganizerWatch.h"
#include "PlayerConnection.h"
#include "PlayerEngine.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "wire/PlayerWire.h"

PlayerServer::PlayerServer(int listeningSocket, PlayerEngine& engine, OrganizerWatch& organizer)
    : Listening(listeningSocket), Engine(engine), Organizer(organizer) {
    // Accepting must never wait either: a client may give up between the wake-up and the accept.
    const int flags = ::fcntl(Listening, F_GETFL);
    if (flags >= 0) ::fcntl(Listening, F_SETFL, flags | O_NONBLOCK);
}

PlayerServer::~PlayerServer() = default;

// Sets closeRequested only for the close command and otherwise leaves it alone, so the caller must
// pass it in as false. Calls that open a track can hold this thread, and with it the other
// clients, for up to PlayerEngine::OpenWaitMilliseconds.
std::int32_t PlayerServer::Answer(PlayerEngine& engine, const PlayerRequest& request, bool& closeRequested) {
    if (request.Message == PlayerWire::CommandMessage) {
        switch (request.WParam) {
            case PlayerWire::PlayerCommandClose: closeRequested = true; break;
            case PlayerWire::PlayerCommandPrevious: engine.Previous(); break;
            case PlayerWire::PlayerCommandPlay: engine.Play(); break;
            case PlayerWire::PlayerCommandPause: engine.Pause(); break;
            case PlayerWire::PlayerCommandStop: engine.Stop(); break;
            case PlayerWire::PlayerCommandNext: engine.Next(); break;
            case PlayerWire::PlayerCommandStopAfterCurrent: engine.StopAfterCurrent(); break;
            default: break;
        }
        return 0;
    }
    if (request.Message == PlayerWire::CopyDataMessage) {
        if (request.DataKind != PlayerWire::PlayerCopyDataAddFile) return 0;
        // The path ends at its zero byte; a path without one is taken whole.
        const std::size_t end = request.Data.find('\0');
        const std::string path = request.Data.substr(0, end);
        if (path.empty()) return 0;
        // A full playlist takes nothing more, and says so as for any refused copy data.
        return engine.AddFile(path) ? 1 : 0;
    }
    if (request.Message != PlayerWire::UserMessage) return 0;
    // Here LParam selects the request and WParam carries its argument, while a command is selected
    // by WParam.
    switch (request.LParam) {
        case PlayerWire::PlayerRequestVersion: return PlayerEngine::Version;
        case PlayerWire::PlayerRequestClearPlaylist: engine.ClearPlaylist(); return 0;
        case PlayerWire::PlayerRequestStatus: return engine.Status();
        case PlayerWire::PlayerRequestPositionOrLength:
            if (request.WParam == 0) return engine.PositionMilliseconds();
            if (request.WParam == 1) return engine.LengthSeconds();
            return -1;
        case PlayerWire::PlayerRequestSeek: return engine.Seek(request.WParam);
        case PlayerWire::PlayerRequestSetVolume: return engine.Volume(request.WParam);
        case PlayerWire::PlayerRequestSetPanning: return engine.Panning(request.WParam);
        case PlayerWire::PlayerRequestListLength: return engine.ListLength();
        case PlayerWire::PlayerRequestListPosition: return engine.ListPosition();
        default: return 0;
    }
}

void PlayerServer::Run(const std::function<void()>& leaveSocket) {
    std::vector<pollfd> watched;
    for (;;) {
        Clock::time_point now = Clock::now();
        watched.clear();
        for (const auto& connection : Connections)
            watched.push_back(
                {connection->Socket(), static_cast<short>(connection->HasQueuedAnswers() ? POLLOUT : POLLIN), 0});
        const bool accepting = Accepting(now);
        const std::size_t listeningAt = watched.size();
        if (accepting) watched.push_back({Listening, POLLIN, 0});
        const std::size_t organizerAt = watched.size();
        if (Organizer.Descriptor() >= 0) watched.push_back({Organizer.Descriptor(), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), WaitMilliseconds(now)) < 0) {
            if (errno == EINTR) continue;
            return;
        }

        now = Clock::now();
        const auto organizerWakeUp = Organizer.WakeUp(now);
        if ((organizerAt < watched.size() && watched[organizerAt].revents != 0) ||
            (organizerWakeUp && *organizerWakeUp <= now))
            Organizer.Look(now, ConnectedPeers());
        if (Organizer.PlayerShouldEnd(now)) {
            leaveSocket();
            Connections.clear();
            return;
        }
        std::vector<bool> gone(Connections.size(), false);
        for (std::size_t k = 0; k < Connections.size(); ++k) {
            PlayerConnection& connection = *Connections[k];
            Outcome outcome = Outcome::Keep;
            if (watched[k].revents != 0) outcome = Serve(connection, watched[k].revents, now);
            if (outcome == Outcome::Close) {
                leaveSocket();
                connection.WriteQueuedWithin(std::chrono::milliseconds(StalledClientMilliseconds));
                Connections.clear();
                return;
            }
            const auto deadline = connection.Deadline();
            gone[k] = outcome == Outcome::Drop || (deadline && *deadline <= now);
        }
        DropConnections(gone, now);
        if (accepting && (watched[listeningAt].revents & POLLIN) != 0) AcceptWaiting(now);
    }
}

std::vector<int> PlayerServer::ConnectedPeers() const {
    std::vector<int> peers;
    // The newest first: the organizer that came last is the likeliest to stay. A client that
    // has hung up is leaving, whatever its process does next.
    for (auto connection = Connections.rbegin(); connection != Connections.rend(); ++connection)
        if (!(*connection)->PeerHungUp()) peers.push_back((*connection)->PeerProcessId());
    return peers;
}

PlayerServer::Outcome PlayerServer::Serve(PlayerConnection& connection, short events, Clock::time_point now) {
    bool requestTaken = false;
    if (connection.HasQueuedAnswers()) {
        if (!connection.WriteQueued()) return Outcome::Drop;
    } else if ((events & (POLLIN | POLLHUP | POLLERR)) != 0) {
        if (!connection.ReadArrived()) return Outcome::Drop;
        PlayerRequest request;
        // One read may bring several requests; their answers queue in the same order, and an
        // incomplete rest waits in the connection for more bytes.
        for (;;) {
            const PlayerRequestFrame frame = connection.TakeRequest(request);
            if (frame == PlayerRequestFrame::Malformed) return Outcome::Drop;
            if (frame == PlayerRequestFrame::Incomplete) break;
            bool closeRequested = false;
            connection.QueueAnswer(Answer(Engine, request, closeRequested));
            // Leaves before anything is written: Run sends the queued answers, and requests behind
            // the close are not carried out.
            if (closeRequested) return Outcome::Close;
            requestTaken = true;
        }
        // Tried at once, as the socket can usually take the answers; what does not fit goes out
        // when poll reports room.
        if (!connection.WriteQueued()) return Outcome::Drop;
    }
    connection.NoteProgress(now, requestTaken);
    return Outcome::Keep;
}

void PlayerServer::DropConnections(const std::vector<bool>& gone, Clock::time_point now) {
    // Runs from the back so that an erase shifts only entries already handled: with 1 and 3 of
    // four gone, 3 is erased first and 1 keeps its index.
    for (std::size_t k = Connections.size(); k-- > 0;) {
        if (!gone[k]) continue;
        Connections.erase(Connections.begin() + static_cast<std::ptrdiff_t>(k));
        // A file has come free: a pause for want of files need not last any longer.
        AcceptPausedUntil = now;
    }
}

void PlayerServer::AcceptWaiting(Clock::time_point now) {
    while (HasRoom(now)) {
        const int client = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                AcceptPausedUntil = now + std::chrono::milliseconds(AcceptPauseMilliseconds);
            return;
        }
        if (!PeerIsSameUser(client)) {
            ::close(client);
            continue;
        }
        // Only a client that may stay makes room, so another user's connects close nobody.
        if (Connections.size() >= MaximumConnections) Connections.erase(IdleLongest());
        Connections.push_back(std::make_unique<PlayerConnection>(client, now));
        // A client that connected and has gone again (a look at whether a player runs) takes
        // nothing over.
        if (!Connections.back()->PeerHungUp()) Organizer.Connected(Connections.back()->PeerProcessId(), now);
    }
}

std::vector<std::unique_ptr<PlayerConnection>>::const_iterator PlayerServer::IdleLongest() const {
    auto longest = Connections.end();
    for (auto connection = Connections.begin(); connection != Connections.end(); ++connection) {
        if (!(*connection)->IsIdle()) continue;
        if (longest == Connections.end() || (*connection)->LastActive() < (*longest)->LastActive())
            longest = connection;
    }
    return longest;
}

std::optional<PlayerServer::Clock::time_point> PlayerServer::RoomMadeAt() const {
    if (Connections.size() < MaximumConnections) return std::nullopt;
    const auto idle = IdleLongest();
    if (idle == Connections.end()) return std::nullopt;
    return (*idle)->LastActive() + std::chrono::milliseconds(IdleBeforeGivingWayMilliseconds);
}

bool PlayerServer::HasRoom(Clock::time_point now) const {
    if (Connections.size() < MaximumConnections) return true;
    const auto roomAt = RoomMadeAt();
    return roomAt && *roomAt <= now;
}

bool PlayerServer::Accepting(Clock::time_point now) const { return now >= AcceptPausedUntil && HasRoom(now); }

int PlayerServer::WaitMilliseconds(Clock::time_point now) const {
    std::optional<Clock::time_point> wakeUp = Organizer.WakeUp(now);
    if (now < AcceptPausedUntil && (!wakeUp || AcceptPausedUntil < *wakeUp)) wakeUp = AcceptPausedUntil;
    // Full, the listening socket is not watched: wake when the idlest may give way.
    const auto roomAt = RoomMadeAt();
    if (roomAt && *roomAt > now && (!wakeUp || *roomAt < *wakeUp)) wakeUp = roomAt;
    for (const auto& connection : Connections) {
        const auto deadline = connection->Deadline();
        if (deadline && (!wakeUp || *deadline < *wakeUp)) wakeUp = deadline;
    }
    if (!wakeUp) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeUp - now);
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
