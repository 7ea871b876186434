#include "library/SongRecordQuestions.h"

#include "library/SongRecord.h"
#include "library/clsMain.h"
#include "platform/NumberText.h"

namespace {

bool IsRecordOf(const clsMain& library, long recordNumber) {
    return recordNumber >= 1 && recordNumber <= library.UBoundOfMp3Array();
}

}  // namespace

std::string SongPathOfRecord(const clsMain& library, long recordNumber) {
    if (!IsRecordOf(library, recordNumber)) return "";
    std::string path(library.Mp3Text(Directory, recordNumber));
    return path.append(library.Mp3Text(FileName, recordNumber));
}

bool IsRecordPresent(const clsMain& library, long recordNumber) {
    return ReadWholeNumber(library.Mp3Text(Present, recordNumber)) != 0L;
}

bool IsRecordUnavailable(const clsMain& library, long recordNumber) {
    if (ReadWholeNumber(library.Mp3Text(Present, recordNumber)) != 0L) return false;
    const std::string_view folder = library.Mp3Text(Directory, recordNumber);
    return !folder.empty() && folder != "0" && !library.Mp3Text(FileName, recordNumber).empty();
}

int RankOfRecord(const clsMain& library, long recordNumber) {
    return static_cast<int>(ReadWholeNumber(library.Mp3Text(Rank, recordNumber)).value_or(2));
}

std::optional<long> RecordNumberOfKey(std::string_view key) { return ReadWholeNumber(key); }

std::vector<long> RecordNumbersOfKeys(const std::vector<std::string>& keys) {
    std::vector<long> numbers;
    numbers.reserve(keys.size());
    for (const std::string& key : keys) numbers.push_back(RecordNumberOfKey(key).value_or(0));
    return numbers;
}

std::optional<long> RecordOfKey(std::string_view key, const clsMain& library) {
    const auto number = RecordNumberOfKey(key);
    if (!number || !IsRecordOf(library, *number)) return std::nullopt;
    return number;
}

std::optional<long> LiveRecordOfKey(std::string_view key, const clsMain& library) {
    const auto record = RecordOfKey(key, library);
    if (!record || (!IsRecordPresent(library, *record) && !IsRecordUnavailable(library, *record))) return std::nullopt;
    return record;
}
