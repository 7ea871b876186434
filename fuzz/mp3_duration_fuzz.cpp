// How long an MP3 plays, from any bytes as the file. Properties: the file read in pieces
// and the same bytes held whole give the same length; an ID3v2 tag put in front changes
// nothing; a length found has a sample rate of the MPEG tables; a file that holds MPEG audio by
// its first bytes has a length, and its first bytes alone tell so.
#include <set>

#include "FuzzSupport.h"
#include "tags/Mp3Duration.h"

namespace {

bool Same(const std::optional<Mp3Duration>& a, const std::optional<Mp3Duration>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->Samples == b->Samples && a->SampleRate == b->SampleRate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Fuzz::WorkFolder() + "song.mp3";
    const std::string_view bytes = Fuzz::Input(data, size);
    Fuzz::WriteFile(path, bytes);
    const auto whole = Mp3DurationOfBytes(bytes);
    if (!Same(ReadMp3Duration(path), whole)) Fuzz::PropertyBroken("the file and its bytes give different lengths");
    const bool holdsAudio = StartsWithMpegAudio(bytes, bytes.size());
    if (holdsAudio && !bytes.starts_with("ID3") && !whole) Fuzz::PropertyBroken("MPEG audio without a length");
    if (StartsWithMpegAudio(bytes.substr(0, MpegAudioCheckBytes), bytes.size()) != holdsAudio)
        Fuzz::PropertyBroken("the first bytes alone tell otherwise whether a file holds MPEG audio");

    // A tag of 100 bytes of text: "ID3", version 3.0, no flags, its size in 7-bit bytes.
    std::string tagged("ID3\x03\x00\x00\x00\x00\x00\x64", 10);
    tagged.append(100, 'T');
    tagged.append(bytes);
    if (!Same(Mp3DurationOfBytes(tagged), whole)) Fuzz::PropertyBroken("an ID3v2 tag in front changed the length");

    static const std::set<int> rates = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};
    if (whole && rates.count(whole->SampleRate) == 0) Fuzz::PropertyBroken("a sample rate of no MPEG table");
    return 0;
}
