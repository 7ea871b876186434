#pragma once

#include <string>
#include <sys/types.h>

#include "support/TempFolder.h"

// A private PulseAudio sound server for one test or benchmark: its own home and runtime
// folders (mode 0700), clients admitted without a cookie, one null sink whose monitor can be
// recorded. Ended by its process id when the object goes, whatever happened in between.
class PulseAudioServer {
public:
    static constexpr const char* SinkName = "ovrane_test_sink";
    static constexpr long Rate = 44100;  // the sink's, and what a recording of it holds

    // Starts the server and waits (up to ten seconds) until it answers `pactl info`.
    PulseAudioServer();
    ~PulseAudioServer();
    PulseAudioServer(const PulseAudioServer&) = delete;
    PulseAudioServer& operator=(const PulseAudioServer&) = delete;

    bool Running() const { return Pid > 0; }
    // Why it is not running: what failed, and the server's own output.
    const std::string& Problem() const { return Trouble; }

    // What a client puts in PULSE_SERVER to reach it.
    std::string Address() const;

    // Sends this process's later sound clients, and the programs it starts, to this server
    // (PULSE_SERVER, and PULSE_COOKIE in its own home) until the object goes.
    void PointClientsHere() const;

    // Records the sink's monitor (16-bit little-endian stereo at Rate) into a file from the
    // start until Stop, which returns what was recorded.
    class Recording {
    public:
        explicit Recording(const PulseAudioServer& server);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        bool Started() const { return Pid > 0; }
        // Waits until the recorder is taking the sink's output (it writes from then on, the
        // silence too); false when it has written nothing after `seconds`.
        bool WaitUntilRecording(double seconds) const;
        // What is recorded so far, while it goes on.
        std::string SoFar() const;
        std::string Stop();

    private:
        std::string Path;
        pid_t Pid = -1;
    };

private:
    // The server's home, also given to the clients it starts itself, so that none of them
    // writes into the real one.
    std::string Home() const;

    TempFolder Folder;
    std::string Runtime;
    pid_t Pid = -1;
    std::string Trouble;
};
