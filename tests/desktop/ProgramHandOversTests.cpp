// The running program's side of a later start's hand-over, on real sockets and real widgets:
// nothing is opened during the start-up or under an open question, everything afterwards.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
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

}  // namespace
