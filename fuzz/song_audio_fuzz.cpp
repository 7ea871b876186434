// Whether a song file holds MP3 audio, from any bytes as the file. Properties: the file and
// the same bytes held whole give the same answer; an ID3v2 tag put in front makes any bytes
// MP3 audio; a length read from the first 64 KiB of frames means MP3 audio there.
#include "FuzzSupport.h"
#include "player/SongAudioCheck.h"
#include "tags/Mp3Duration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Fuzz::WorkFolder() + "song.mp3";
    const std::string_view bytes = Fuzz::Input(data, size);
    Fuzz::WriteFile(path, bytes);
    const bool whole = BytesBeginMp3Audio(bytes);
    const SongAudio file = CheckSongAudio(path);
    if (file == SongAudio::CannotBeRead) Fuzz::PropertyBroken("a regular file could not be read");
    if ((file == SongAudio::HoldsMp3Audio) != whole) Fuzz::PropertyBroken("the file and its bytes disagree");

    std::string tagged("ID3\x03\x00\x00\x00\x00\x00\x64", 10);
    tagged.append(bytes);
    if (!BytesBeginMp3Audio(tagged)) Fuzz::PropertyBroken("a file that begins with an ID3v2 tag is no MP3");

    const std::string_view first = bytes.substr(0, std::min(bytes.size(), SongAudioSearchBytes));
    if (Mp3DurationOfBytes(first) && !BytesBeginMp3Audio(first))
        Fuzz::PropertyBroken("frames with a length are no MP3 audio");
    return 0;
}
