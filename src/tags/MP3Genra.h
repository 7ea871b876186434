#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One genre: its number and name, set together once.
class MP3Genra {
public:
    const std::string& Name() const { return GenreNameText; }
    std::int16_t ID() const { return Number; }
    void SetGenre(std::string name, std::int16_t number) {
        GenreNameText = std::move(name);
        Number = number;
    }

private:
    std::string GenreNameText;
    std::int16_t Number = 0;
};

// Every named genre in table order (0..147, then 255), each under the key "ID" followed
// by its number: ID0 .. ID147, ID255.
class GenreCollection {
public:
    GenreCollection();

    int Count() const { return static_cast<int>(Genres.size()); }
    // Position 1 .. Count(), as collections of the program count.
    const MP3Genra& Item(int position) const { return Genres.at(static_cast<std::size_t>(position - 1)); }
    // The genre under a key; nullptr when there is none.
    const MP3Genra* ItemByKey(const std::string& key) const;

private:
    std::vector<MP3Genra> Genres;
};
