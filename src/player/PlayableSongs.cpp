#include "player/PlayableSongs.h"

#include <optional>

#include "library/SongDrives.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/FileStatus.h"
#include "platform/PathHelpers.h"

namespace {

std::string NameOf(const clsMain& library, long record) {
    if (record >= 1 && record <= library.UBoundOfMp3Array()) {
        const std::string_view name = library.Mp3Text(FileName, record);
        // A song the library marked missing keeps "0" for its name.
        if (!name.empty() && name != "0") return std::string(name);
    }
    return "Song " + std::to_string(record);
}

std::string DiskOfRoot(std::string root) {
    if (root.size() > 1 && root.back() == PathSeparator) root.pop_back();
    return root;
}

std::string ReasonText(const SongThatCannotPlay& song) {
    switch (song.Reason) {
        case CannotPlayReason::DiskNotPluggedIn: return "its disk (" + song.Disk + ") is not plugged in";
        case CannotPlayReason::FileNotThere: return "the file is not there";
        case CannotPlayReason::FileCannotBeRead: return "the file cannot be read";
        case CannotPlayReason::NoMp3Audio: return "the file holds no MP3 audio";
    }
    return "";
}

}  // namespace

PlayableSongs SortOutPlayableSongs(const clsMain& library, const std::vector<long>& recordNumbers) {
    PlayableSongs songs;
    // The drive list is read once a request, and only when some file is not found.
    std::optional<SongDrives> drives;
    for (const long record : recordNumbers) {
        SongThatCannotPlay song;
        song.Name = NameOf(library, record);
        const bool known = record >= 1 && record <= library.UBoundOfMp3Array();
        const std::string path = known ? SongPathOfRecord(library, record) : std::string();
        // A missing song has no path ("0" and "0"); a NUL would name some other file.
        const bool hasPath = known && (IsRecordPresent(library, record) || IsRecordUnavailable(library, record)) &&
                             path.find('\0') == std::string::npos;
        const PathStatus status = hasPath ? LookUpPath(path) : PathStatus{};
        if (status.What == PathStatus::Outcome::Exists) {
            const SongFileKind kind = library.KindOfSongFile(path);
            if (kind == SongFileKind::Song) {
                songs.Playable.push_back(record);
                continue;
            }
            song.Reason =
                kind == SongFileKind::NoMp3Audio ? CannotPlayReason::NoMp3Audio : CannotPlayReason::FileCannotBeRead;
        } else if (status.What == PathStatus::Outcome::Failed) {
            song.Reason = CannotPlayReason::FileCannotBeRead;
        } else if (hasPath) {
            if (!drives) drives.emplace(library.SongDrivesNow());
            const std::string& root = drives->DriveOf(library.Mp3Text(Directory, record));
            if (!root.empty() && !drives->IsMounted(root)) {
                song.Reason = CannotPlayReason::DiskNotPluggedIn;
                song.Disk = DiskOfRoot(root);
            }
        }
        songs.CannotPlay.push_back(std::move(song));
    }
    return songs;
}

std::string CannotPlayMessage(const std::vector<SongThatCannotPlay>& songs) {
    if (songs.empty()) return "";
    std::string text = songs.front().Name + " cannot be played: " + ReasonText(songs.front());
    const std::size_t others = songs.size() - 1;
    if (others == 1) text += ", and 1 other song cannot be played either";
    if (others > 1) text += ", and " + std::to_string(others) + " other songs cannot be played either";
    return text;
}
