// The jukebox file (*.juk) as it comes from the disk: any bytes, header included. Besides
// the round trip, the file read in pieces (as a load reads it) must come to what the bytes
// held whole come to: both refuse it, or both give the same tree.
#include "JukeBoxRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Fuzz::Input(data, size);
    CheckJukeBoxRoundTrip(bytes);

    const std::string path = Fuzz::WorkFolder() + "input.juk";
    Fuzz::WriteFile(path, bytes);
    std::vector<std::unique_ptr<Folder>> whole;
    std::vector<std::unique_ptr<Folder>> inPieces;
    const bool parsed = JukeBoxFile::Parse(bytes, whole);
    if (JukeBoxFile::ReadFile(path, inPieces) != parsed)
        Fuzz::PropertyBroken("a jukebox file read in pieces is judged otherwise");
    if (parsed && JukeBoxFile::Bytes(inPieces) != JukeBoxFile::Bytes(whole)) {
        Fuzz::PropertyBroken("a jukebox file read in pieces gives another tree");
    }
    return 0;
}
