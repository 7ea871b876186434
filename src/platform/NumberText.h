#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers as the program's files hold them.

// The text of a number converted to a 32-bit (or 16-bit) integer. Blanks around the digits
// are allowed; an empty text, anything but an optional sign and decimal digits, or a value
// outside the range raises ConversionFailure.
std::int32_t ToInt32(std::string_view text);
std::int16_t ToInt16(std::string_view text);

// The same reading without the failure: nothing when the text is not such a number. A
// jukebox key or a library field that is not a number points at nothing.
std::optional<long> ReadWholeNumber(std::string_view text);

// The display form of a number: a blank (or "-" for a negative one), the digits, a blank.
std::string DisplayForm(long long value);
