#include "PlayerServer.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "PlayerEngine.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "wire/PlayerWire.h"

PlayerServer::PlayerServer(int listeningSocket, PlayerEngine& engine) : Listening(listeningSocket), Engine(engine) {}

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
        engine.AddFile(path);
        return 1;
    }
    if (request.Message != PlayerWire::UserMessage) return 0;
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
    std::vector<pollfd> watched{{Listening, POLLIN, 0}};
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        std::vector<int> finished;
        for (std::size_t k = 1; k < watched.size(); ++k) {
            if (watched[k].revents == 0) continue;
            PlayerRequest request;
            bool closeRequested = false;
            if (!ReceivePlayerRequest(watched[k].fd, request)) {
                finished.push_back(watched[k].fd);
                continue;
            }
            const std::int32_t answer = Answer(Engine, request, closeRequested);
            if (closeRequested) {
                leaveSocket();
                SendPlayerAnswer(watched[k].fd, answer);
                for (std::size_t j = 1; j < watched.size(); ++j) ::close(watched[j].fd);
                return;
            }
            if (!SendPlayerAnswer(watched[k].fd, answer)) finished.push_back(watched[k].fd);
        }
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0 && PeerIsSameUser(client)) {
                LimitSocketWaits(client, StalledClientMilliseconds);
                watched.push_back({client, POLLIN, 0});
            } else if (client >= 0) {
                ::close(client);
            }
        }
        for (const int gone : finished) {
            ::close(gone);
            std::erase_if(watched, [gone](const pollfd& entry) { return entry.fd == gone; });
        }
        for (pollfd& entry : watched) entry.revents = 0;
    }
}
