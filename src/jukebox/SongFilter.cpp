#include "jukebox/SongFilter.h"

#include <numeric>

#include "explorer/Folder.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/SearchForm.h"

std::vector<std::string> FilterWords(std::string_view typed) {
    const std::string folded = SearchForm(typed);
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t start = folded.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos) break;
        std::size_t end = folded.find_first_of(" \t\r\n", start);
        if (end == std::string::npos) end = folded.size();
        words.push_back(folded.substr(start, end - start));
        at = end;
    }
    return words;
}

std::vector<int> SongPositionsMatching(const Folder& folder, const clsMain& library,
                                       const std::vector<std::string>& words) {
    std::vector<int> positions;
    const int count = folder.SongCount();
    if (words.empty()) {
        positions.resize(static_cast<std::size_t>(count));
        std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }
    // The four texts of a song in one buffer, a line each: a word holds no line break, so
    // it is found within one of them, never across two.
    std::string texts;
    for (int position = 0; position < count; ++position) {
        const auto record = RecordOfKey(folder.Song(position).Key, library);
        if (!record) continue;
        const KeptSongTags tags = library.KeptTagsOf(*record);
        texts.clear();
        AppendSearchForm(texts, library.Mp3Text(FileName, *record));
        texts += '\n';
        AppendSearchForm(texts, tags.Title);
        texts += '\n';
        AppendSearchForm(texts, tags.Artist);
        texts += '\n';
        AppendSearchForm(texts, tags.Album);
        bool all = true;
        for (const std::string& word : words) {
            if (texts.find(word) == std::string::npos) {
                all = false;
                break;
            }
        }
        if (all) positions.push_back(position);
    }
    return positions;
}
