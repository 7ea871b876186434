#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <chrono>
#include <functional>

#include "support/WaitUntil.h"

// The same as WaitUntil, with the toolkit's events handled between two looks: what is
// waited for comes from a window's timer, a socket notifier or the session bus.
inline bool WaitWithEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = PatientWait) {
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}
