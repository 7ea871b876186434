#pragma once

// Started without a display, the program says so in one line and ends with status 1,
// instead of the toolkit's abort. Call before the application object is made.
inline constexpr const char* NoDisplayMessage =
    "ovrane: no display to show its windows on; run it in a desktop session or under xvfb-run";

// True when the environment names no display at all (and no other platform is asked for).
bool NoDisplayInEnvironment();

// While one lives, a failure of the toolkit to reach its display ends the program with the
// one line and status 1. It is made just before the application object and goes once that
// object stands, so no later failure is taken for a missing display.
class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};
