#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "wire/PlayerMessages.h"
#include "player/PlayerTransport.h"

// A player that is not there: it records every message sent to it and answers PlayerWire::UserMessage
// requests from a script (keyed by wParam and lParam), 0 for anything unscripted.
class RecordingTransport : public PlayerTransport {
public:
    struct Sent {
        std::int32_t Message;
        std::int32_t WParam;
        std::int32_t LParam;
        std::uint32_t DataKind = 0;
        std::string Data;
        bool operator==(const Sent& other) const {
            return std::tie(Message, WParam, LParam, DataKind, Data) ==
                   std::tie(other.Message, other.WParam, other.LParam, other.DataKind, other.Data);
        }
    };

    static Sent User(std::int32_t wParam, std::int32_t lParam) {
        return {PlayerWire::UserMessage, wParam, lParam, 0, {}};
    }
    static Sent Command(std::int32_t id) { return {PlayerWire::CommandMessage, id, 0, 0, {}}; }
    static Sent CopyData(const std::string& path) {
        return {PlayerWire::CopyDataMessage, 0, 0, PlayerWire::PlayerCopyDataAddFile, path + '\0'};
    }

    PlayerWindowHandle FindWindowOfClass(const std::string& windowClass) override {
        FoundClasses.push_back(windowClass);
        return WindowToFind;
    }
    std::int32_t SendPlayerMessage(PlayerWindowHandle window, std::int32_t message, std::int32_t wParam,
                                   std::int32_t lParam) override {
        Windows.push_back(window);
        Messages.push_back({message, wParam, lParam, 0, {}});
        // Commands are recorded but answered 0 even when their parameters match a scripted pair.
        if (message != PlayerWire::UserMessage) return 0;
        const auto answer = Answers.find({wParam, lParam});
        return answer == Answers.end() ? 0 : answer->second;
    }
    std::int32_t SendCopyData(PlayerWindowHandle window, std::uint32_t dataKind, const std::string& bytes) override {
        Windows.push_back(window);
        Messages.push_back({PlayerWire::CopyDataMessage, 0, 0, dataKind, bytes});
        return 1;
    }

    // Set to 0, it makes a find come back without a window.
    PlayerWindowHandle WindowToFind = 7;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> Answers;
    std::vector<Sent> Messages;
    std::vector<PlayerWindowHandle> Windows;
    std::vector<std::string> FoundClasses;
};

// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison
// fails.
inline void PrintTo(const RecordingTransport::Sent& sent, std::ostream* out) {
    *out << "{" << sent.Message << ", " << sent.WParam << ", " << sent.LParam << ", kind " << sent.DataKind << ", \""
         << sent.Data << "\"}";
}
