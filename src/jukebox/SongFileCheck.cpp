#include "jukebox/SongFileCheck.h"

#include <memory>

#include "tags/SongTagReader.h"

std::function<SongFileKind(const std::string& path)> MpegAudioSongFileCheck() {
    return [reader = std::make_shared<SongTagReader>()](const std::string& path) {
        const std::optional<bool> holds = reader->HoldsMpegAudio(path);
        if (!holds) return SongFileKind::CannotBeRead;
        return *holds ? SongFileKind::Song : SongFileKind::NoMp3Audio;
    };
}
