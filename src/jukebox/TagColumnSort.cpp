#include "jukebox/TagColumnSort.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/SearchForm.h"

namespace {

bool IsNumberColumn(TagColumn column) {
    return column == TagColumn::Track || column == TagColumn::Year || column == TagColumn::Length;
}

std::optional<long> NumberOf(const KeptSongTags& tags, TagColumn column) {
    if (column == TagColumn::Track) return tags.Track > 0 ? std::optional<long>(tags.Track) : std::nullopt;
    if (column == TagColumn::Length) return tags.Seconds >= 0 ? std::optional<long>(tags.Seconds) : std::nullopt;
    long year = 0;
    const std::string& text = tags.Year;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return year;
}

}  // namespace

void SortFolderSongsByTagColumn(JukeBoxTree& tree, Folder& folder, const clsMain& library, TagColumn column,
                                bool ascending) {
    const std::size_t count = static_cast<std::size_t>(folder.SongCount());
    if (count == 0) return;
    std::vector<std::optional<long>> records(count);
    std::vector<std::string> texts(IsNumberColumn(column) ? 0 : count);
    std::vector<std::optional<long>> numbers(IsNumberColumn(column) ? count : 0);
    std::vector<char> hasValue(count);
    for (std::size_t position = 0; position < count; ++position) {
        records[position] = LiveRecordOfKey(folder.Song(static_cast<int>(position)).Key, library);
        if (!records[position]) continue;
        const KeptSongTags tags = library.KeptTagsOf(*records[position]);
        if (IsNumberColumn(column)) {
            numbers[position] = NumberOf(tags, column);
            hasValue[position] = numbers[position].has_value();
        } else {
            AppendSearchForm(texts[position], TagColumnText(tags, column));
            hasValue[position] = !texts[position].empty();
        }
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (hasValue[a] != hasValue[b]) return hasValue[a] != 0;
        if (!hasValue[a]) return false;
        if (IsNumberColumn(column)) return ascending ? *numbers[a] < *numbers[b] : *numbers[b] < *numbers[a];
        return ascending ? texts[a] < texts[b] : texts[b] < texts[a];
    });
    std::vector<SongItem> sorted;
    sorted.reserve(count);
    char number[24];
    for (const std::size_t position : order) {
        if (!records[position]) continue;
        const SongItem& old = folder.Song(static_cast<int>(position));
        const long record = *records[position];
        const std::string_view name = library.Mp3Text(FileName, record);
        SongItem& song = sorted.emplace_back();
        const auto written = std::to_chars(number, number + sizeof number, sorted.size());
        song.Text.reserve(static_cast<std::size_t>(written.ptr - number) + 3 + name.size());
        song.Text.append(number, written.ptr).append(".  ").append(name);
        song.Image = song.SelectedImage = RankOfRecord(library, record);
        song.Key = old.Key;
        song.Selected = old.Selected;
        song.Unavailable = IsRecordUnavailable(library, record);
    }
    tree.ReplaceSongs(folder, std::move(sorted));
}
