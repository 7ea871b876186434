#include "platform/Crc32.h"

#include <array>
#include <cstring>

namespace {

// Eight tables let the loop take eight bytes per step ("slicing by eight"); they are made by
// the compiler, so nothing is computed or changed at run time.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeTables() {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
        // Entry n of table t carries byte n past t further zero bytes, so table 0 must be complete
        // before this loop starts.
        for (std::size_t t = 1; t < 8; ++t) tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
    }
    return tables;
}

constexpr CrcTables Tables = MakeTables();

std::uint32_t TableCrc(std::uint32_t crc, const unsigned char* p, std::size_t left) {
    while (left >= 8) {
        const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                         std::uint32_t{p[3]} << 24);
        crc = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
              Tables[4][low >> 24] ^ Tables[3][p[4]] ^ Tables[2][p[5]] ^ Tables[1][p[6]] ^ Tables[0][p[7]];
        p += 8;
        left -= 8;
    }
    while (left-- > 0) crc = Tables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OVRANE_HAS_CRC_INSTRUCTION 1

__attribute__((target("sse4.2"))) std::uint32_t InstructionCrc(std::uint32_t crc, const unsigned char* p,
                                                               std::size_t left) {
    std::uint64_t wide = crc;
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        wide = __builtin_ia32_crc32di(wide, word);
    }
    crc = static_cast<std::uint32_t>(wide);
    for (; left > 0; ++p, --left) crc = __builtin_ia32_crc32qi(crc, *p);
    return crc;
}
#endif

}  // namespace

std::uint32_t Crc32c(std::string_view bytes, std::uint32_t previous) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
#ifdef OVRANE_HAS_CRC_INSTRUCTION
    // Inverting previous undoes the final inversion of the call before, so pieces chain and an
    // empty run returns previous unchanged.
    if (__builtin_cpu_supports("sse4.2")) return ~InstructionCrc(~previous, p, bytes.size());
#endif
    return ~TableCrc(~previous, p, bytes.size());
}

std::uint32_t Crc32cByTable(std::string_view bytes, std::uint32_t previous) {
    return ~TableCrc(~previous, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
