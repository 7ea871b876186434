#include <gtest/gtest.h>

#include <string>

#include "jukebox/ChildOfNameTable.h"
#include "platform/NameHash.h"

namespace {

std::uint64_t Spread(std::string_view name) { return NameHash(name) * 0x9E3779B97F4A7C15ull; }

}  // namespace

// Ten thousand names, as many artists as a large collection has: each is found with its own
// position through every growth of the table, and a name never added is not found.
TEST(ChildOfNameTable, EveryNameAddedIsFoundWithItsPositionAndNoOther) {
    ChildOfNameTable table;
    EXPECT_EQ(table.Find("Abba", Spread("Abba")), -1);
    for (int k = 0; k < 10'000; ++k) {
        const std::string name = "Artist " + std::to_string(k);
        table.Add(name, Spread(name), k * 3);
    }
    table.Add("", Spread(""), 7);
    for (int k = 0; k < 10'000; ++k) {
        const std::string name = "Artist " + std::to_string(k);
        ASSERT_EQ(table.Find(name, Spread(name)), k * 3) << name;
    }
    EXPECT_EQ(table.Find("", Spread("")), 7);
    EXPECT_EQ(table.Find("Artist 10000", Spread("Artist 10000")), -1);
    EXPECT_EQ(table.Find("artist 1", Spread("artist 1")), -1);  // letter case counts
}

// Names whose hashes are equal, wholly or in the bits a slot keeps, are told apart by their
// text.
TEST(ChildOfNameTable, NamesOfTheSameHashAreToldApartByTheirText) {
    ChildOfNameTable table;
    const std::uint64_t same = 0x1234'5678'9ABC'DEF0ull;
    table.Add("Eagles", same, 1);
    table.Add("Eagles of Death Metal", same, 2);
    table.Add("Eagle", same ^ (std::uint64_t{1} << 40), 3);  // the same bits kept in the slot
    EXPECT_EQ(table.Find("Eagles", same), 1);
    EXPECT_EQ(table.Find("Eagles of Death Metal", same), 2);
    EXPECT_EQ(table.Find("Eagle", same ^ (std::uint64_t{1} << 40)), 3);
    EXPECT_EQ(table.Find("Eaglez", same), -1);
}
