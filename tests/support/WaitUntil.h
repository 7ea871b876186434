#pragma once

#include <chrono>
#include <functional>
#include <thread>

// How long a test waits for something it expects to happen soon (a player to answer, a
// program to start, a song to move on): far beyond what a busy machine takes, so a test
// fails only when the thing never happens, never because the machine was slow.
inline constexpr std::chrono::seconds PatientWait{10};

// Looks at `condition` every few milliseconds until it holds (true) or `limit` has passed
// (false).
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = PatientWait) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
