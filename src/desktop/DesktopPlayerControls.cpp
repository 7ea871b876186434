#include "desktop/DesktopPlayerControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Crc32.h"
#include "player/WinAMP_Control.h"
#include "wire/PlayerMessages.h"

namespace {

constexpr std::int64_t MicrosecondsPerSecond = 1'000'000;

// The desktop may ask to move by any 64-bit offset: the sum stops at the ends of the range
// instead of wrapping round, so the largest step forward is still past the song's end.
std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The place in the list and a checksum of the file: a later play request that puts another
// song at the same place gives it another id, so a position meant for the old one is refused.
std::string TrackIdOf(long position, const std::string& path) {
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(Crc32c(path)));
    return "/org/ovrane/Ovrane/Track" + std::to_string(position + 1) + "_" + checksum;
}

}  // namespace

DesktopPlayerControls::DesktopPlayerControls(WinAMP_Control& control, TagReader readTags)
    : Control(control), ReadTags(std::move(readTags)) {}

bool DesktopPlayerControls::PlayerIsKnown() const { return Control.WinampWindow() != 0; }

std::string DesktopPlayerControls::PlaybackStatus() {
    if (!PlayerIsKnown()) return "Stopped";
    const std::string status = Control.GetWinampStatus();
    if (status == "PLAYING") return "Playing";
    if (status == "PAUSED") return "Paused";
    return "Stopped";
}

void DesktopPlayerControls::Play() {
    if (PlaybackStatus() != "Playing" && PlayerIsKnown()) Control.SendWinampCommand(PlayerWire::PlayerCommandPlay);
}

void DesktopPlayerControls::Pause() {
    if (PlaybackStatus() == "Playing") Control.SendWinampCommand(PlayerWire::PlayerCommandPause);
}

void DesktopPlayerControls::PlayPause() {
    if (PlaybackStatus() == "Playing")
        Control.SendWinampCommand(PlayerWire::PlayerCommandPause);
    else
        Play();
}

void DesktopPlayerControls::Stop() {
    if (PlayerIsKnown()) Control.SendWinampCommand(PlayerWire::PlayerCommandStop);
}

void DesktopPlayerControls::Next() {
    if (PlayerIsKnown()) Control.SendWinampCommand(PlayerWire::PlayerCommandNext);
}

void DesktopPlayerControls::Previous() {
    if (PlayerIsKnown()) Control.SendWinampCommand(PlayerWire::PlayerCommandPrevious);
}

std::int64_t DesktopPlayerControls::PositionMicroseconds() {
    if (!PlayerIsKnown()) return 0;
    const long milliseconds = Control.GetWinampPositionMilliseconds();
    return milliseconds < 0 ? 0 : std::int64_t{milliseconds} * 1000;
}

bool DesktopPlayerControls::Seek(std::int64_t offsetMicroseconds) {
    if (!PlayerIsKnown() || PlaybackStatus() == "Stopped") return false;
    const long length = Control.GetWinampTrackLength();
    if (length < 0) return false;
    const std::int64_t target = SaturatingSum(PositionMicroseconds(), offsetMicroseconds);
    if (target > std::int64_t{length} * MicrosecondsPerSecond) {
        Next();
        return true;
    }
    Control.SeekWinamp(static_cast<long>(std::max<std::int64_t>(target, 0) / MicrosecondsPerSecond));
    return true;
}

bool DesktopPlayerControls::SetPosition(const std::string& trackId, std::int64_t positionMicroseconds) {
    const std::optional<Song> current = CurrentSong();
    if (!current || current->TrackId != trackId || positionMicroseconds < 0 ||
        positionMicroseconds > current->LengthMicroseconds)
        return false;
    Control.SeekWinamp(static_cast<long>(positionMicroseconds / MicrosecondsPerSecond));
    return true;
}

const SongTitleAndArtist& DesktopPlayerControls::TagsOf(const std::string& path) {
    std::optional<FileChangeStamp> file = RegularFileChangeStamp(path);
    if (path != TaggedPath || file != TaggedFile) {
        Tags = ReadTags(path);
        TaggedPath = path;
        TaggedFile = std::move(file);
    }
    return Tags;
}

std::optional<DesktopPlayerControls::Song> DesktopPlayerControls::CurrentSong() {
    if (!PlayerIsKnown()) return std::nullopt;
    const std::vector<std::string>& files = Control.FilesInWinampPlaylist();
    const long position = Control.GetWinampListPosition();
    if (position < 0 || position >= static_cast<long>(files.size())) return std::nullopt;
    Song song;
    song.Path = files[static_cast<std::size_t>(position)];
    song.TrackId = TrackIdOf(position, song.Path);
    const SongTitleAndArtist& tags = TagsOf(song.Path);
    song.Title = tags.Title;
    song.Artist = tags.Artist;
    // The player's own length, else the one the library keeps.
    const long told = Control.GetWinampTrackLength();
    const long length = told > 0 ? told : tags.Seconds;
    song.LengthMicroseconds = length > 0 ? std::int64_t{length} * MicrosecondsPerSecond : 0;
    return song;
}

DesktopPlayerControls::State DesktopPlayerControls::StateNow(int volume) {
    return {PlaybackStatus(), CurrentSong(), volume};
}

std::vector<std::string> DesktopPlayerControls::ChangedProperties(const State& before, const State& after) {
    std::vector<std::string> changed;
    if (before.PlaybackStatus != after.PlaybackStatus) changed.push_back("PlaybackStatus");
    if (before.Current != after.Current) changed.push_back("Metadata");
    if (before.Volume != after.Volume) changed.push_back("Volume");
    return changed;
}

double DesktopPlayerControls::VolumeOfBar(int bar) { return std::clamp(bar, 0, 255) / 255.0; }

int DesktopPlayerControls::BarOfVolume(double volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 255.0));
}
