// The stand-in player's request handling: any bytes arrive, piece by piece, as the
// organizer's requests, are taken apart by the wire's reader and answered by
// PlayerServer::Answer over an engine that keeps time on its silent clock. A path to add
// names a file of the work folder's songs/ folder (its slashes made harmless), so that the
// fuzzer plays the few real, empty and broken songs there and never opens a file of the
// machine. Properties: one answer per request read; a request taken apart and encoded
// again reads the same; the status is one of the three states; the playlist length and
// position stay in range.
#include <algorithm>
#include <filesystem>

#include "FuzzSupport.h"
#include "PlayerEngine.h"
#include "PlayerServer.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerWire.h"

namespace {

// 48 kHz stereo frames of silence, 24 ms each (the layout the tests' silent songs use).
std::string SilentMp3(int frames) {
    std::string frame(384, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x94);
    std::string bytes;
    for (int k = 0; k < frames; ++k) bytes += frame;
    return bytes;
}

const std::string& SongFolder() {
    static const std::string folder = [] {
        const std::string path = Fuzz::WorkFolder() + "songs/";
        std::filesystem::create_directories(path);
        Fuzz::WriteFile(path + "silent.mp3", SilentMp3(40));
        Fuzz::WriteFile(path + "short.mp3", SilentMp3(1));
        Fuzz::WriteFile(path + "empty.mp3", "");
        Fuzz::WriteFile(path + "text.mp3", "not a song at all\n");
        std::filesystem::create_directories(path + "folder.mp3");
        return path;
    }();
    return folder;
}

PlayerEngine& Engine() {
    static PlayerEngine engine(true);
    return engine;
}

PlayerRequest Harmless(PlayerRequest request) {
    if (request.Message != PlayerWire::CopyDataMessage) return request;
    std::string name = request.Data.substr(0, request.Data.find('\0'));
    if (name.empty()) return request;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    if (name == "." || name == "..") name = "_";
    if (name.size() > 200) name.resize(200);
    request.Data = SongFolder() + name;
    return request;
}

void CheckAnswer(const PlayerRequest& request, std::int32_t answer) {
    if (request.Message != PlayerWire::UserMessage) return;
    if (request.LParam == PlayerWire::PlayerRequestStatus && answer != PlayerWire::PlayerStatusStopped &&
        answer != PlayerWire::PlayerStatusPlaying && answer != PlayerWire::PlayerStatusPaused)
        Fuzz::PropertyBroken("a status that is no state");
    if (request.LParam == PlayerWire::PlayerRequestListLength && answer < 0)
        Fuzz::PropertyBroken("a negative list length");
    if (request.LParam == PlayerWire::PlayerRequestListPosition &&
        (answer < 0 || (answer > 0 && answer >= Engine().ListLength())))
        Fuzz::PropertyBroken("a list position outside the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SongFolder();
    PlayerEngine& engine = Engine();
    engine.Stop();
    engine.ClearPlaylist();
    engine.Volume(255);
    engine.Panning(0);

    // The bytes arrive in pieces of a size the first byte chooses, as reads from the socket
    // would hand them to the player.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    std::string pending;
    std::string answers;
    long requests = 0;
    bool ended = false;
    for (std::size_t offset = 0; offset < size && !ended; offset += piece) {
        pending.append(reinterpret_cast<const char*>(data) + offset, std::min(piece, size - offset));
        for (;;) {
            PlayerRequest request;
            const PlayerRequestFrame frame = TakePlayerRequest(pending, request);
            if (frame == PlayerRequestFrame::Incomplete) break;
            if (frame == PlayerRequestFrame::Malformed) {
                ended = true;  // the player drops such a client
                break;
            }
            // What was taken is what the organizer's side would have sent for it.
            std::string again = EncodePlayerRequest(request);
            PlayerRequest reread;
            if (TakePlayerRequest(again, reread) != PlayerRequestFrame::Whole || !again.empty() ||
                reread.Message != request.Message || reread.WParam != request.WParam ||
                reread.LParam != request.LParam || reread.DataKind != request.DataKind || reread.Data != request.Data)
                Fuzz::PropertyBroken("a request does not survive being encoded again");
            const PlayerRequest harmless = Harmless(request);
            bool closeRequested = false;
            const std::int32_t answer = PlayerServer::Answer(engine, harmless, closeRequested);
            CheckAnswer(harmless, answer);
            const std::string bytes = EncodePlayerAnswer(answer);
            if (bytes.size() != PlayerAnswerBytes || DecodePlayerAnswer(bytes.data()) != answer)
                Fuzz::PropertyBroken("an answer does not survive its bytes");
            answers += bytes;
            ++requests;
            if (closeRequested) {
                ended = true;
                break;
            }
        }
    }
    if (answers.size() != static_cast<std::size_t>(requests) * PlayerAnswerBytes)
        Fuzz::PropertyBroken("not one answer per request");
    return 0;
}
