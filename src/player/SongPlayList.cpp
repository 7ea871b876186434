#include "player/SongPlayList.h"

#include <algorithm>

#include "library/SongRecordQuestions.h"

void SongPlayList::PlayingRecord(long recordNumber) {
    if (recordNumber == Playing) return;
    Playing = recordNumber;
    for (const auto& [number, listener] : Listeners) listener();
}

bool SongPlayList::PlaysKey(std::string_view key) const { return Playing != 0 && RecordNumberOfKey(key) == Playing; }

int SongPlayList::ListenToPlayingRecord(std::function<void()> listener) {
    Listeners.emplace_back(++LastListener, std::move(listener));
    return LastListener;
}

void SongPlayList::StopListening(int listener) {
    std::erase_if(Listeners, [listener](const auto& entry) { return entry.first == listener; });
}
