#include "jukebox/ChildOfNameTable.h"

#include <algorithm>

int ChildOfNameTable::Find(std::string_view name, std::uint64_t hash) const {
    if (Slots.empty()) return -1;
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t slot = hash >> (64 - Bits); Slots[slot].Place != 0; slot = (slot + 1) & mask) {
        if (Slots[slot].Check != static_cast<std::uint32_t>(hash)) continue;
        const Named& named = Names[Slots[slot].Place - 1];
        if (named.Name == name) return named.Position;
    }
    return -1;
}

void ChildOfNameTable::Add(std::string_view name, std::uint64_t hash, int position) {
    if ((Names.size() + 1) * 2 > Slots.size()) {
        Bits = std::max(Bits + 1, 6u);
        Slots.assign(std::size_t{1} << Bits, Slot{});
        for (std::size_t place = 0; place < Names.size(); ++place) Place(Names[place].Hash, place);
    }
    Names.push_back({std::string(name), hash, position});
    Place(hash, Names.size() - 1);
}

void ChildOfNameTable::Place(std::uint64_t hash, std::size_t place) {
    const std::size_t mask = Slots.size() - 1;
    std::size_t slot = hash >> (64 - Bits);
    while (Slots[slot].Place != 0) slot = (slot + 1) & mask;
    Slots[slot] = {static_cast<std::uint32_t>(place + 1), static_cast<std::uint32_t>(hash)};
}

void ChildOfNameTable::Clear() {
    Names.clear();
    Slots.assign(Slots.size(), Slot{});
}
