#include "platform/NumberText.h"

#include <charconv>
#include <limits>

#include "platform/Failure.h"
#include "platform/TextCase.h"

namespace {

long long ToInteger(std::string_view text, long long minimum, long long maximum) {
    const std::string trimmed = TrimBlanks(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') throw ConversionFailure::TypeMismatch();
    }
    if (digits.empty()) throw ConversionFailure::TypeMismatch();
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size()) throw ConversionFailure::TypeMismatch();
    if (error == std::errc::result_out_of_range || value < minimum || value > maximum) throw ConversionFailure::Overflow();
    if (error != std::errc()) throw ConversionFailure::TypeMismatch();
    return value;
}

}  // namespace

std::int32_t ToInt32(std::string_view text) {
    return static_cast<std::int32_t>(
        ToInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToInt16(std::string_view text) {
    return static_cast<std::int16_t>(
        ToInteger(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::optional<long> ReadWholeNumber(std::string_view text) {
    try {
        return ToInt32(text);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}

std::string DisplayForm(long long value) {
    return value < 0 ? std::to_string(value) + " " : " " + std::to_string(value) + " ";
}
