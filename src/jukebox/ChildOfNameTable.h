#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names the grouping has filed under one category folder, each with a number for the
// child it went to (its place in the filing's lists), so that the next song of an artist
// costs one look-up. Open addressing
// with room for twice as many names: a slot holds the name's place + 1 (0 when free) and more
// bits of its hash, so that a look-up nearly always reads one slot and compares one name.
// The caller hashes the name (platform/NameHash.h spread over 64 bits); equal names are always
// compared in full.
class ChildOfNameTable {
public:
    // The number stored with the name; -1 when the table does not hold it.
    int Find(std::string_view name, std::uint64_t hash) const;
    // Stores a name the table does not hold yet.
    void Add(std::string_view name, std::uint64_t hash, int position);
    // Forgets every name.
    void Clear();

private:
    struct Slot {
        std::uint32_t Place = 0;
        std::uint32_t Check = 0;
    };
    struct Named {
        std::string Name;
        std::uint64_t Hash;
        int Position;
    };
    void Place(std::uint64_t hash, std::size_t place);

    std::vector<Named> Names;
    std::vector<Slot> Slots;
    unsigned Bits = 0;
};
