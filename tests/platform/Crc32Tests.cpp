#include <gtest/gtest.h>

#include <random>

#include "platform/Crc32.h"

TEST(Crc32c, GivesTheStandardCheckValueOnEveryPath) {
    EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
    EXPECT_EQ(Crc32cByTable("123456789"), 0xE3069283u);
    EXPECT_EQ(Crc32c(""), 0u);
}

TEST(Crc32c, InstructionAndTablesAgreeAndPiecesContinue) {
    std::mt19937 random(3);
    std::string bytes(1000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{1000}}) {
        const std::string_view piece(bytes.data(), length);
        EXPECT_EQ(Crc32c(piece), Crc32cByTable(piece)) << length;
    }
    const std::string_view all(bytes);
    EXPECT_EQ(Crc32c(all.substr(333), Crc32c(all.substr(0, 333))), Crc32c(all));
}
