// The running program's side of a later start's hand-over, on real sockets and real widgets:
// nothing is opened during the start-up or under an open question, everything afterwards.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "desktop/ProgramHandOvers.h"
#include "platform/ProgramInstanceSocket.h"
#include "support/TempFolder.h"
#include "support/QtWaitUntil.h"

namespace {

using namespace std::chrono_literals;

TEST(ProgramHandOvers, WhatComesDuringTheStartUpOrUnderAQuestionIsActedOnAfterwardsInOrder) {
    const TempFolder runtime;
    ProgramInstanceSocket running(runtime.Path() + "ovrane");
    ASSERT_EQ(running.ClaimOrFind(), ProgramInstanceSocket::Claim::First);
    std::vector<std::string> acted;
    ProgramHandOvers handOvers(running, [&](const std::string& file) { acted.push_back(file); });
    ProgramInstanceSocket later(runtime.Path() + "ovrane");
    ASSERT_EQ(later.ClaimOrFind(), ProgramInstanceSocket::Claim::AnotherRuns);
    const auto handOver = [&](const std::string& file) {
        ASSERT_TRUE(later.HandOver(file, std::chrono::steady_clock::now() + 5s));
    };

    handOver("/a.juk");
    handOver("");
    QTest::qWait(300);
    EXPECT_TRUE(acted.empty());
    handOvers.StartUpDone();
    EXPECT_TRUE(WaitWithEventsUntil([&] { return acted.size() == 2; }));
    EXPECT_EQ(acted, (std::vector<std::string>{"/a.juk", ""}));

    QDialog question;
    question.setModal(true);
    question.show();
    handOver("/b.juk");
    QTest::qWait(2 * ProgramHandOvers::QuestionRetryMilliseconds + 100);
    EXPECT_EQ(acted.size(), 2u);
    question.close();
    EXPECT_TRUE(WaitWithEventsUntil([&] { return acted.size() == 3; }));
    EXPECT_EQ(acted.back(), "/b.juk");
}

TEST(ProgramHandOvers, SilentAndHalfSentConnectionsHoldUpNeitherTheWindowsNorALaterStart) {
    const TempFolder runtime;
    ProgramInstanceSocket running(runtime.Path() + "ovrane");
    ASSERT_EQ(running.ClaimOrFind(), ProgramInstanceSocket::Claim::First);
    std::vector<std::string> acted;
    ProgramHandOvers handOvers(running, [&](const std::string& file) { acted.push_back(file); });
    handOvers.StartUpDone();

    // Connections that say nothing, half a length, or a length and part of what it announces;
    // as many as the listening queue holds beside the later start, connected while the
    // window's thread is busy elsewhere, as a crowd of them would come.
    const std::string halfSent[] = {"", std::string("\0\0", 2), std::string("\0\0\0\x0a/a.", 8)};
    std::vector<LocalSocket> peers;
    for (int round = 0; round < 4; ++round) {
        for (const std::string& bytes : halfSent) {
            peers.push_back(LocalSocket::ConnectBefore(running.SocketPath(), std::chrono::steady_clock::now() + 5s));
            ASSERT_TRUE(peers.back().IsOpen());
            ASSERT_TRUE(peers.back().SendAll(bytes, std::chrono::steady_clock::now() + 5s));
        }
    }
    // One that announces more than any file name is let go at once.
    LocalSocket tooLong = LocalSocket::ConnectBefore(running.SocketPath(), std::chrono::steady_clock::now() + 5s);
    ASSERT_TRUE(tooLong.SendAll(std::string("\x7f\0\0\0", 4), std::chrono::steady_clock::now() + 5s));

    QElapsedTimer clock;
    clock.start();
    qint64 firedAfter = -1;
    QTimer::singleShot(100, [&] { firedAfter = clock.elapsed(); });
    ProgramInstanceSocket later(runtime.Path() + "ovrane");
    ASSERT_EQ(later.ClaimOrFind(), ProgramInstanceSocket::Claim::AnotherRuns);
    ASSERT_TRUE(later.HandOver("/b.juk", std::chrono::steady_clock::now() + 5s));
    EXPECT_TRUE(WaitWithEventsUntil([&] { return acted.size() == 1 && firedAfter >= 0; }));
    EXPECT_EQ(acted, std::vector<std::string>{"/b.juk"});
    // The window's timer fired about on time: a window stalled for seconds, a person notices.
    EXPECT_LT(firedAfter, 100 + 5000);
    EXPECT_TRUE(WaitWithEventsUntil([&] { return tooLong.HasInputOrHangUp(); }));

    // Those that never finish are let go after a while, every one.
    EXPECT_TRUE(WaitWithEventsUntil(
        [&] {
            return std::all_of(peers.begin(), peers.end(),
                               [](const LocalSocket& peer) { return peer.HasInputOrHangUp(); });
        },
        std::chrono::milliseconds(ProgramHandOvers::MessageWaitMilliseconds) + 20s));
    EXPECT_EQ(acted.size(), 1u);
}

}  // namespace
