// The running program's reader of a later start's hand-over: any bytes arrive, piece by
// piece, from a connection, held to the most a whole message takes, as the program reads
// them. Properties: a message taken is no longer than the limit and reads the same once
// framed again; a connection held to the limit is never left waiting for more; a length
// beyond the limit is refused, and only such a length.
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/ProgramInstanceSocket.h"

namespace {

std::string Framed(const std::string& message) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(message.size()) >> shift) & 0xFF));
    return bytes + message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Frame = ProgramInstanceSocket::Frame;
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    std::string pending;
    for (std::size_t offset = 0; offset < size; offset += piece) {
        const std::size_t room = ProgramInstanceSocket::FramedMessageLimit - pending.size();
        pending.append(reinterpret_cast<const char*>(data) + offset, std::min({piece, size - offset, room}));
        std::string message;
        const Frame frame = ProgramInstanceSocket::TakeFramedMessage(pending, message);
        if (frame == Frame::TooLong) {
            const auto* header = reinterpret_cast<const unsigned char*>(pending.data());
            const std::uint32_t length = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                         (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
            if (length <= ProgramInstanceSocket::MessageLimit)
                Fuzz::PropertyBroken("a length within the limit refused");
            return 0;  // the program lets such a connection go
        }
        if (frame == Frame::Incomplete) {
            if (pending.size() >= ProgramInstanceSocket::FramedMessageLimit)
                Fuzz::PropertyBroken("a connection held to the limit waits for more");
            continue;
        }
        if (message.size() > ProgramInstanceSocket::MessageLimit) Fuzz::PropertyBroken("a message beyond the limit");
        std::string again = Framed(message);
        std::string reread;
        if (ProgramInstanceSocket::TakeFramedMessage(again, reread) != Frame::Whole || reread != message ||
            !again.empty())
            Fuzz::PropertyBroken("a message does not survive being framed again");
        return 0;  // one message a connection: the rest is not read
    }
    return 0;
}
