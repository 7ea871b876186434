// The request framing as a reader meets it: bytes arriving in any pieces, several requests
// in one read, and headers that announce more than any request may carry.

#include <gtest/gtest.h>

#include "wire/PlayerMessages.h"
#include "wire/PlayerWire.h"

namespace {

PlayerRequest AddFile(const std::string& path) {
    PlayerRequest request;
    request.Message = PlayerWire::CopyDataMessage;
    request.DataKind = PlayerWire::PlayerCopyDataAddFile;
    // The terminator is part of the data, so Data is one byte longer than the path; the limit
    // tests below count on that extra byte.
    request.Data = path + '\0';
    return request;
}

PlayerRequest Seek(std::int32_t milliseconds) {
    PlayerRequest request;
    request.Message = PlayerWire::UserMessage;
    request.WParam = milliseconds;
    request.LParam = PlayerWire::PlayerRequestSeek;
    return request;
}

void ExpectSame(const PlayerRequest& taken, const PlayerRequest& sent) {
    EXPECT_EQ(taken.Message, sent.Message);
    EXPECT_EQ(taken.WParam, sent.WParam);
    EXPECT_EQ(taken.LParam, sent.LParam);
    EXPECT_EQ(taken.DataKind, sent.DataKind);
    EXPECT_EQ(taken.Data, sent.Data);
}

TEST(PlayerWireTest, ARequestArrivingInTwoPiecesIsTakenOnlyOnceWhole) {
    const PlayerRequest sent = AddFile("/music/a.mp3");
    const std::string bytes = EncodePlayerRequest(sent);
    // Starting at 0 covers an empty buffer, and stopping before bytes.size() leaves at least one
    // byte missing on the first take.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string arrived = bytes.substr(0, cut);
        PlayerRequest taken;
        ASSERT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Incomplete) << cut;
        // An incomplete take must leave the buffer untouched, because the remaining bytes are
        // appended to it and the same request is tried again.
        EXPECT_EQ(arrived.size(), cut);
        arrived += bytes.substr(cut);
        ASSERT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Whole) << cut;
        ExpectSame(taken, sent);
        EXPECT_TRUE(arrived.empty());
    }
}

TEST(PlayerWireTest, RequestsReadTogetherAreTakenOneByOneInOrder) {
    const PlayerRequest first = Seek(-5);
    // MaximumPlayerRequestData - 1 characters plus the terminator fill the limit exactly, the
    // largest data still accepted.
    const PlayerRequest second = AddFile(std::string(MaximumPlayerRequestData - 1, 'x'));
    std::string arrived = EncodePlayerRequest(first) + EncodePlayerRequest(second) + "abc";
    PlayerRequest taken;
    ASSERT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Whole);
    ExpectSame(taken, first);
    // The same object is reused, so this take must overwrite every field; a WParam of -5 left from
    // the seek would fail the comparison.
    ASSERT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Whole);
    ExpectSame(taken, second);
    EXPECT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Incomplete);
    EXPECT_EQ(arrived, "abc");
}

TEST(PlayerWireTest, CopyDataBeyondTheLimitIsNeitherSentNorAwaited) {
    // Here the terminator brings the data to one byte over the limit.
    EXPECT_EQ(EncodePlayerRequest(AddFile(std::string(MaximumPlayerRequestData, 'x'))), "");

    // A header announcing one byte too many is refused before any of its data arrives.
    std::string arrived = EncodePlayerRequest(Seek(0));
    // The data length is stored from offset 16, lowest byte first: 0x012345 would be 45 23 01. The
    // seek carries no data, so only these three bytes are patched.
    arrived[16] = static_cast<char>((MaximumPlayerRequestData + 1) & 0xFF);
    arrived[17] = static_cast<char>((MaximumPlayerRequestData + 1) >> 8);
    arrived[18] = static_cast<char>((MaximumPlayerRequestData + 1) >> 16);
    PlayerRequest taken;
    EXPECT_EQ(TakePlayerRequest(arrived, taken), PlayerRequestFrame::Malformed);
}

TEST(PlayerWireTest, AnswersKeepTheirSign) {
    for (const std::int32_t answer : {0, 1, -1, 0x1010, INT32_MIN, INT32_MAX}) {
        const std::string bytes = EncodePlayerAnswer(answer);
        // Decoding receives a bare pointer without a length, so a wrong size has to stop the test
        // first.
        ASSERT_EQ(bytes.size(), PlayerAnswerBytes);
        EXPECT_EQ(DecodePlayerAnswer(bytes.data()), answer);
    }
}

}  // namespace
