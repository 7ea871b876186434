#include "explorer/SongColumnLayout.h"

#include <charconv>

namespace {

SongColumnLayout::Entry DefaultEntry(bool isName, TagColumn tag) {
    if (isName) return {true, TagColumn::Title, true, NameColumnDefaultWidth};
    return {false, tag, TagColumnShownByDefault(tag), TagColumnDefaultWidth(tag)};
}

std::string_view NameOf(const SongColumnLayout::Entry& entry) {
    return entry.IsName ? NameColumnSettingName : TagColumnHeader(entry.Tag);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ReadWidth(std::string_view word, int& width) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return false;
    if (value < SmallestColumnWidth || value > LargestColumnWidth) return false;
    width = value;
    return true;
}

}  // namespace

SongColumnLayout DefaultSongColumnLayout() {
    SongColumnLayout layout;
    layout.Entries.push_back(DefaultEntry(true, TagColumn::Title));
    for (int k = 0; k < TagColumnCount; ++k) layout.Entries.push_back(DefaultEntry(false, static_cast<TagColumn>(k)));
    return layout;
}

std::string SongColumnLayoutText(const SongColumnLayout& layout) {
    std::string text;
    for (const SongColumnLayout::Entry& entry : layout.Entries) {
        if (!text.empty()) text += ';';
        text.append(NameOf(entry)).append(" ").append(std::to_string(entry.Width));
        text += entry.Shown ? " shown" : " hidden";
    }
    return text;
}

SongColumnLayout ReadSongColumnLayout(std::string_view text) {
    SongColumnLayout layout;
    bool nameRead = false;
    bool tagRead[TagColumnCount] = {};
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string_view> words = Words(text.substr(at, end - at));
        at = end + 1;
        if (words.empty()) continue;
        SongColumnLayout::Entry entry;
        TagColumn tag = TagColumn::Title;
        if (words[0] == NameColumnSettingName && !nameRead) {
            nameRead = true;
            entry = DefaultEntry(true, tag);
        } else if (TagColumnNamed(words[0], tag) && !tagRead[static_cast<int>(tag)]) {
            tagRead[static_cast<int>(tag)] = true;
            entry = DefaultEntry(false, tag);
        } else {
            continue;
        }
        if (words.size() > 1) ReadWidth(words[1], entry.Width);
        if (words.size() > 2 && !entry.IsName) {
            if (words[2] == "shown") entry.Shown = true;
            if (words[2] == "hidden") entry.Shown = false;
        }
        layout.Entries.push_back(entry);
    }
    for (const SongColumnLayout::Entry& entry : DefaultSongColumnLayout().Entries) {
        const bool read = entry.IsName ? nameRead : tagRead[static_cast<int>(entry.Tag)];
        if (!read) layout.Entries.push_back(entry);
    }
    return layout;
}
