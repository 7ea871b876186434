#include "explorer/TagColumns.h"

#include "library/KeptSongTags.h"

namespace {

struct TagColumnFacts {
    const char* Header;
    bool ShownByDefault;
    int DefaultWidth;
    int FormatValue;
};

// clang-format off
constexpr TagColumnFacts Facts[TagColumnCount] = {
    {"Title",  false, 180, 0},
    {"Artist", true,  150, 0},
    {"Album",  true,  150, 0},
    {"Track",  false,  50, 1},
    {"Year",   false,  50, 1},
    {"Genre",  false, 100, 0},
    {"Length", true,   60, 1},
};
// clang-format on

const TagColumnFacts& FactsOf(TagColumn column) { return Facts[static_cast<int>(column)]; }

}  // namespace

const char* TagColumnHeader(TagColumn column) { return FactsOf(column).Header; }
bool TagColumnShownByDefault(TagColumn column) { return FactsOf(column).ShownByDefault; }
int TagColumnDefaultWidth(TagColumn column) { return FactsOf(column).DefaultWidth; }
int TagColumnFormatValue(TagColumn column) { return FactsOf(column).FormatValue; }

bool TagColumnNamed(std::string_view name, TagColumn& column) {
    for (int k = 0; k < TagColumnCount; ++k) {
        if (name == Facts[k].Header) {
            column = static_cast<TagColumn>(k);
            return true;
        }
    }
    return false;
}

std::string LengthText(long seconds) {
    if (seconds < 0) return {};
    const long rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string TagColumnText(const KeptSongTags& tags, TagColumn column) {
    switch (column) {
        case TagColumn::Title: return tags.Title;
        case TagColumn::Artist: return tags.Artist;
        case TagColumn::Album: return tags.Album;
        case TagColumn::Track: return tags.Track > 0 ? std::to_string(tags.Track) : std::string();
        case TagColumn::Year: return tags.Year;
        case TagColumn::Genre: return tags.Genre;
        case TagColumn::Length: return LengthText(tags.Seconds);
    }
    return {};
}
