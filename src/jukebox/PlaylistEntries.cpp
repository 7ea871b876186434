#include "jukebox/PlaylistEntries.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "platform/NumberText.h"
#include "platform/ShownFile.h"
#include "platform/TextCase.h"
#include "platform/Utf8.h"
#include "platform/Windows1252.h"

namespace {

std::string_view ExtensionOf(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return name.substr(dot + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLowerCase(x) == AsciiLowerCase(y); });
}

bool StartsWithLetters(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Each line of the text, its CR, LF or CR LF end taken off.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        take(text.substr(start, end - start));
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
}

void TakeEntry(std::vector<std::string>& entries, std::string_view entry) {
    entry = Trimmed(entry);
    // A NUL would cut the path short and name another file.
    if (!entry.empty() && entry.find('\0') == std::string_view::npos) entries.emplace_back(entry);
}

std::vector<std::string> M3UEntries(std::string_view text) {
    std::vector<std::string> entries;
    ForEachLine(text, [&](std::string_view line) {
        if (!Trimmed(line).empty() && Trimmed(line).front() != '#') TakeEntry(entries, line);
    });
    return entries;
}

std::vector<std::string> PLSEntries(std::string_view text) {
    std::map<long, std::vector<std::string>> byNumber;  // a number given twice keeps both
    ForEachLine(text, [&](std::string_view line) {
        line = Trimmed(line);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !StartsWithLetters(line, "File")) return;
        const auto number = ReadWholeNumber(Trimmed(line.substr(4, equals - 4)));
        if (!number) return;
        std::vector<std::string> one;
        TakeEntry(one, line.substr(equals + 1));
        if (!one.empty()) byNumber[*number].push_back(std::move(one.front()));
    });
    std::vector<std::string> entries;
    for (auto& [number, named] : byNumber)
        for (std::string& entry : named) entries.push_back(std::move(entry));
    return entries;
}

// The text of XML character data with its escapes undone; an escape that names no character
// is kept as written.
std::string XmlText(std::string_view data) {
    std::string out;
    for (std::size_t at = 0; at < data.size();) {
        if (data.substr(at, 9) == "<![CDATA[") {
            const std::size_t end = data.find("]]>", at + 9);
            const std::size_t stop = end == std::string_view::npos ? data.size() : end;
            out.append(data.substr(at + 9, stop - at - 9));
            at = end == std::string_view::npos ? data.size() : end + 3;
            continue;
        }
        const std::size_t semicolon = data[at] == '&' ? data.find(';', at) : std::string_view::npos;
        if (semicolon == std::string_view::npos || semicolon - at > 10) {
            out += data[at++];
            continue;
        }
        const std::string_view name = data.substr(at + 1, semicolon - at - 1);
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        const auto known =
            std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return n.first == name; });
        std::optional<long> code;
        if (name.size() > 1 && name.front() == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            long value = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) code = value;
        }
        if (known != std::end(named)) {
            out += known->second;
        } else if (code && *code > 0 && *code <= 0x10FFFF && !(*code >= 0xD800 && *code <= 0xDFFF)) {
            AppendUtf8(out, static_cast<char32_t>(*code));
        } else {
            out.append(data.substr(at, semicolon - at + 1));
        }
        at = semicolon + 1;
    }
    return out;
}

std::vector<std::string> XSPFEntries(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t at = 0;
    while ((at = text.find("<track", at)) != std::string_view::npos) {
        const std::size_t end = text.find("</track>", at);
        const std::string_view track = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
        at = end == std::string_view::npos ? text.size() : end + 8;
        const std::size_t open = track.find("<location>");
        if (open == std::string_view::npos) continue;
        const std::size_t close = track.find("</location>", open);
        if (close == std::string_view::npos) continue;
        TakeEntry(entries, XmlText(track.substr(open + 10, close - open - 10)));
    }
    return entries;
}

}  // namespace

bool IsPlaylistFileName(std::string_view name) {
    const std::string_view extension = ExtensionOf(name);
    return SameLetters(extension, "m3u") || SameLetters(extension, "m3u8") || SameLetters(extension, "pls") ||
           SameLetters(extension, "xspf");
}

PlaylistKind PlaylistKindOf(const std::string& path, std::string_view firstBytes) {
    const std::string_view extension = ExtensionOf(path);
    if (SameLetters(extension, "m3u8")) return PlaylistKind::M3U8;
    if (SameLetters(extension, "pls")) return PlaylistKind::PLS;
    if (SameLetters(extension, "xspf")) return PlaylistKind::XSPF;
    if (SameLetters(extension, "m3u")) return PlaylistKind::M3U;
    const std::string_view start = Trimmed(WithoutByteOrderMark(firstBytes.substr(0, 256)));
    if (StartsWithLetters(start, "[playlist]")) return PlaylistKind::PLS;
    if (start.rfind("<?xml", 0) == 0 || start.rfind("<playlist", 0) == 0) return PlaylistKind::XSPF;
    return PlaylistKind::M3U;
}

std::vector<std::string> PlaylistEntriesOfText(std::string_view text, PlaylistKind kind) {
    text = WithoutByteOrderMark(text);
    switch (kind) {
        case PlaylistKind::PLS: return PLSEntries(text);
        case PlaylistKind::XSPF: return XSPFEntries(text);
        case PlaylistKind::M3U8: return M3UEntries(text);
        case PlaylistKind::M3U: break;
    }
    if (IsValidUtf8(text)) return M3UEntries(text);
    return M3UEntries(DecodeWindows1252(text));
}

PlaylistRead ReadPlaylistFile(const std::string& path) {
    PlaylistRead read;
    std::string bytes;
    if (!ReadFileToShow(path, MaxPlaylistFileBytes, bytes)) return read;
    read.Read = true;
    read.Entries = PlaylistEntriesOfText(bytes, PlaylistKindOf(path, bytes));
    return read;
}
