// The jukebox file (*.juk) as it comes from the disk: any bytes, header included.
#include "JukeBoxRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckJukeBoxRoundTrip(Fuzz::Input(data, size));
    return 0;
}
