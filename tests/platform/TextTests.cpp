#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <random>

#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "platform/Utf8.h"
#include "platform/Windows1252.h"

TEST(LowerCaseForm, FoldsUnicodeLettersAndKeepsInvalidBytes) {
    EXPECT_EQ(LowerCaseForm("ABBA Hotel.MP3"), "abba hotel.mp3");
    EXPECT_EQ(LowerCaseForm("ÄÖÜ ÉCOLE Σ"), "äöü école σ");
    EXPECT_EQ(UpperCaseForm("straße ä"), "STRAßE Ä");  // simple case mapping: ß has no one-letter capital
    const std::string latin1Bytes = "Caf\xE9";         // not UTF-8: passes through as it is
    EXPECT_EQ(LowerCaseForm(latin1Bytes), "caf\xE9");
}

TEST(CharacterCount, CountsCodePoints) {
    EXPECT_EQ(CharacterCount("Rock Mix.juk"), 12u);
    EXPECT_EQ(CharacterCount("Ünïcödé"), 7u);
    EXPECT_EQ(std::string(WithoutLastCharacters("Liebe.juk", 4)), "Liebe");
    // Four characters in five bytes: taking off four bytes instead would leave "G".
    EXPECT_EQ(std::string(WithoutLastCharacters("Grün", 4)), "");
    EXPECT_EQ(std::string(FirstCharacters("ÄÄÄÄ", 2)), "ÄÄ");
}

TEST(TrimBlanks, RemovesOnlyBlanksAtBothEnds) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // A tab is not a blank here and stays.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(Windows1252, EveryByteRoundTripsThroughOneCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = DecodeWindows1252(all);
    // One character for each byte value, also for those to which Windows-1252 assigns no printable
    // character.
    EXPECT_EQ(CharacterCount(text), 256u);
    EXPECT_EQ(EncodeWindows1252(text), all);
    // Three bytes become six: three for the euro sign, two for "é" and one for the zero.
    EXPECT_EQ(DecodeWindows1252(std::string("\x80\xE9\0", 3)), std::string("€é\0", 6));
}

TEST(Windows1252, CharactersItCannotHoldBecomeQuestionMarks) {
    EXPECT_EQ(EncodeWindows1252("日本 Ω €"), "?? ? \x80");
    EXPECT_EQ(EncodeWindows1252("a\xFF"
                                "b"),
              "a?b");
}

TEST(IsValidUtf8, TellsUtf8FromSingleByteText) {
    for (const char* text : {"", "plain ASCII", "Café", "日本 €", "\xF0\x9F\x8E\xB5"})
        EXPECT_TRUE(IsValidUtf8(text)) << text;
    // A lone accented Windows-1252 byte, a cut-off sequence, an overlong form, a surrogate.
    for (const char* text : {"Caf\xE9", "Caf\xC3", "\xC0\xAF", "\xED\xA0\x80", "\x93quoted\x94"})
        EXPECT_FALSE(IsValidUtf8(text)) << text;
}

TEST(NumberText, ConvertsOrRaisesConversionFailure) {
    EXPECT_EQ(ToInt32(" 120 "), 120);
    EXPECT_EQ(ToInt32("-7"), -7);
    EXPECT_EQ(ToInt32("+2147483647"), 2147483647);
    EXPECT_EQ(ToInt16("-32768"), -32768);
    for (const char* bad : {"", "  ", "abc", "12x", "1 2", "+-1", "1.5"}) {
        EXPECT_THROW(ToInt32(bad), ConversionFailure) << '"' << bad << '"';
    }
    // One more than the largest value each type holds.
    EXPECT_THROW(ToInt32("2147483648"), ConversionFailure);
    EXPECT_THROW(ToInt16("32768"), ConversionFailure);
    try {
        ToInt32("x");
    } catch (const ConversionFailure& failure) {
        EXPECT_STREQ(failure.what(), "Type mismatch");
    }
}

TEST(NumberText, TheReadingTellsANumberFromNoNumberAndFromOneOutOfRange) {
    using Outcome = WholeNumberReading::Outcome;
    // Both limits belong to the range: -100 is a number, -101 is out of range. Twenty nines don't
    // fit a long long either, yet still count as out of range, not as no number.
    const struct {
        const char* Text;
        Outcome What;
        long long Value;
    } cases[] = {
        {" 42 ", Outcome::Number, 42},    {"+0", Outcome::Number, 0},
        {"-100", Outcome::Number, -100},  {"101", Outcome::OutOfRange, 0},
        {"-101", Outcome::OutOfRange, 0}, {"99999999999999999999", Outcome::OutOfRange, 0},
        {"", Outcome::NotANumber, 0},     {"- 1", Outcome::NotANumber, 0},
        {"0x10", Outcome::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const WholeNumberReading reading = ReadWholeNumberIn(c.Text, -100, 100);
        EXPECT_EQ(reading.What, c.What) << '"' << c.Text << '"';
        // The value is compared only for a number; the zeros in the other rows merely fill the
        // column.
        if (c.What == Outcome::Number) {
            EXPECT_EQ(reading.Value, c.Value) << '"' << c.Text << '"';
        }
    }
    EXPECT_EQ(ReadWholeNumber(" 7"), 7L);
    // Without a reading to tell the cases apart, out of range gives no value at all.
    EXPECT_EQ(ReadWholeNumber("2147483648"), std::nullopt);
    try {
        ToInt16("40000");
        ADD_FAILURE() << "no failure raised";
    } catch (const ConversionFailure& failure) {
        // The same exception type as for text that is no number; only the message differs.
        EXPECT_STREQ(failure.what(), "Overflow");
    }
}

namespace {

// The reading as it was before short runs of digits were read at once: blanks trimmed, an
// optional '+', then the standard conversion of the rest.
WholeNumberReading ReferenceReading(std::string_view text, long long minimum, long long maximum) {
    using Outcome = WholeNumberReading::Outcome;
    const std::size_t first = text.find_first_not_of(' ');
    std::string_view digits = first == std::string_view::npos ? std::string_view() : text.substr(first);
    digits = digits.substr(0, digits.find_last_not_of(' ') + 1);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return {};
    }
    if (digits.empty()) return {};
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size()) return {};
    if (error == std::errc::result_out_of_range || value < minimum || value > maximum) return {Outcome::OutOfRange, 0};
    if (error != std::errc()) return {};
    return {Outcome::Number, value};
}

}  // namespace

TEST(NumberText, EveryTextReadsAsTheReadingOfDigitsSignsAndBlanksSays) {
    std::mt19937 random(19);
    const std::string alphabet = "0123456789000 +-x";
    for (int k = 0; k < 200000; ++k) {
        std::string text(random() % 13, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        for (const auto& [minimum, maximum] :
             {std::pair<long long, long long>{-100, 100},
              {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
              {0, 999999999}}) {
            const WholeNumberReading ours = ReadWholeNumberIn(text, minimum, maximum);
            const WholeNumberReading reference = ReferenceReading(text, minimum, maximum);
            ASSERT_EQ(ours.What, reference.What) << '"' << text << '"';
            ASSERT_EQ(ours.Value, reference.Value) << '"' << text << '"';
        }
    }
}

TEST(NumberText, DisplayFormHasBlankBeforeAndAfter) {
    // The leading blank stands where a negative number has its minus sign.
    EXPECT_EQ(DisplayForm(120), " 120 ");
    EXPECT_EQ(DisplayForm(0), " 0 ");
    EXPECT_EQ(DisplayForm(-5), "-5 ");
}

TEST(FailureMessage, SaysWhatFailedWhyAndWhatToDoWithTheDesignsNumberLast) {
    EXPECT_EQ(FailureMessage(RaisedFailure(53, "File not found"), "read the list of your music folders"),
              "Ovrane could not read the list of your music folders: the file is not there. Check that it exists and "
              "that its disk is plugged in. (Error 53: File not found.)");
    EXPECT_EQ(FailureMessage(ConversionFailure::Overflow()),
              "Ovrane could not finish what it was doing: a number in the file is larger than Ovrane can hold. The "
              "file may have been changed by hand or damaged; Ovrane goes on without that value. (Error 6: Overflow.)");
    // A fault of the program's own is named as one, never shown as a bare "song row 5".
    const std::string fault = FailureMessage(std::out_of_range("song row 5"), "sort the songs");
    EXPECT_EQ(fault,
              "Ovrane could not sort the songs: it met a fault of its own (song row 5). Please report it, with "
              "what you were doing.");
    EXPECT_EQ(FailureMessage(std::bad_alloc()),
              "Ovrane could not finish what it was doing: it ran out of memory. Close other programs and try again.");
}
