#include "platform/NumberText.h"

#include <charconv>
#include <limits>

#include "platform/Failure.h"

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // With " 42 " the first digit is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

WholeNumberReading NotANumber() { return {}; }

// The checked value, or the failure that the text's problem raises.
long long ConvertedOrThrown(std::string_view text, long long minimum, long long maximum) {
    const WholeNumberReading reading = ReadWholeNumberIn(text, minimum, maximum);
    switch (reading.What) {
        case WholeNumberReading::Outcome::Number: return reading.Value;
        case WholeNumberReading::Outcome::OutOfRange: throw ConversionFailure::Overflow();
        case WholeNumberReading::Outcome::NotANumber: break;
    }
    throw ConversionFailure::TypeMismatch();
}

}  // namespace

WholeNumberReading ReadWholeNumberIn(std::string_view text, long long minimum, long long maximum) {
    // Nearly every text read is a short run of digits (a record number, a rank, a presence
    // flag): it is read at once. Nine digits cannot overflow; the range is checked as below.
    if (!text.empty() && text.size() <= 9) {
        long long value = 0;
        std::size_t k = 0;
        for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) value = value * 10 + (text[k] - '0');
        if (k == text.size()) {
            if (value < minimum || value > maximum) return {WholeNumberReading::Outcome::OutOfRange, 0};
            return {WholeNumberReading::Outcome::Number, value};
        }
    }
    std::string_view digits = WithoutBlanks(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return NotANumber();
    }
    if (digits.empty()) return NotANumber();
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size()) return NotANumber();
    if (error == std::errc::result_out_of_range || value < minimum || value > maximum) {
        return {WholeNumberReading::Outcome::OutOfRange, 0};
    }
    if (error != std::errc()) return NotANumber();
    return {WholeNumberReading::Outcome::Number, value};
}

std::int32_t ToInt32(std::string_view text) {
    // The range check has already been made, so the cast loses nothing.
    return static_cast<std::int32_t>(
        ConvertedOrThrown(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToInt16(std::string_view text) {
    return static_cast<std::int16_t>(
        ConvertedOrThrown(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::optional<long> ReadWholeNumber(std::string_view text) {
    const WholeNumberReading reading =
        ReadWholeNumberIn(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (reading.What != WholeNumberReading::Outcome::Number) return std::nullopt;
    return static_cast<long>(reading.Value);
}

std::string DisplayForm(long long value) {
    return value < 0 ? std::to_string(value) + " " : " " + std::to_string(value) + " ";
}
