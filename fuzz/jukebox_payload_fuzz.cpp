// The jukebox file's parser itself: the input is the payload, given a valid header, size
// and checksum, which random bytes would almost never get past.
#include "JukeBoxRoundTrip.h"
#include "platform/Crc32.h"

namespace {

void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view payload = Fuzz::Input(data, size);
    std::string file(JukeBoxFile::Magic);
    AppendLittleEndian(file, JukeBoxFile::Version, 4);
    AppendLittleEndian(file, payload.size(), 8);
    AppendLittleEndian(file, Crc32c(payload), 4);
    file += payload;
    CheckJukeBoxRoundTrip(file);
    return 0;
}
