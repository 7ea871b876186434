#include <gtest/gtest.h>

#include <string>

#include "platform/SearchForm.h"

TEST(SearchForm, FoldsCaseMarksAndTheLettersThatStandForTwo) {
    // clang-format off
    const struct { std::string Text, Folded; } cases[] = {
        {"Björk",                    "bjork"},
        {"CÉLINE Dion",              "celine dion"},
        {"Straße",                   "strasse"},
        {"STRAẞE",                   "strasse"},
        {"Ærøskøbing",               "aeroskobing"},
        {"Œuvre, cœur",              "oeuvre, coeur"},
        {"Łódź",                     "lodz"},
        {"Sigur Rós – Ágætis byrjun", "sigur ros – agaetis byrjun"},
        {"Þór Ðóra",                 "thor dora"},
        {"Ĳssel",                    "ijssel"},
        {"Iași Țară",                "iasi tara"},
        {"Bjo\u0308rk",              "bjork"},       // a mark written after its letter
        {"ΜΟΥΣΙΚΗ",                  "μουσικη"},     // beyond Latin: the lower case form
        {"5 × 3 ÷ 2",                "5 × 3 ÷ 2"},   // signs, not letters
        {"",                         ""},
    };
    // clang-format on
    for (const auto& [text, folded] : cases) EXPECT_EQ(SearchForm(text), folded) << text;
}

TEST(SearchForm, BytesThatAreNoUtf8PassThrough) {
    const std::string latin1 = "Bj\xF6rk \xC3";  // ö in another encoding, a cut-off sequence
    EXPECT_EQ(SearchForm(latin1), "bj\xF6rk \xC3");
    std::string out = "kept ";
    AppendSearchForm(out, "ÀB");
    EXPECT_EQ(out, "kept ab");
}
