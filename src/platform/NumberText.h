#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers as the program's files hold them.

// What reading a text as a whole number found.
struct WholeNumberReading {
    enum class Outcome { Number, NotANumber, OutOfRange };
    Outcome What = Outcome::NotANumber;
    long long Value = 0;  // meaningful only for Outcome::Number
};

// The text read as a whole number between `minimum` and `maximum`. Blanks around the digits
// are allowed; an empty text or anything but an optional sign and decimal digits is no
// number. Nothing is thrown, so a loop over many rows can ask freely.
WholeNumberReading ReadWholeNumberIn(std::string_view text, long long minimum, long long maximum);

// The text of a number converted to a 32-bit (or 16-bit) integer: the reading above, where
// a text that is no number raises ConversionFailure::TypeMismatch and a value outside the
// range ConversionFailure::Overflow.
std::int32_t ToInt32(std::string_view text);
std::int16_t ToInt16(std::string_view text);

// The 32-bit reading without the failure: nothing when the text is not such a number. A
// jukebox key or a library field that is not a number points at nothing.
std::optional<long> ReadWholeNumber(std::string_view text);

// The display form of a number: a blank (or "-" for a negative one), the digits, a blank.
std::string DisplayForm(long long value);
