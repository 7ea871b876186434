/*
 * Fills the genre list from the genre table and finds a genre by its key.
 */
#include "tags/MP3Genra.h"

#include "tags/GenreTable.h"

GenreCollection::GenreCollection() {
    Genres.resize(NamedGenreCount);
    for (int position = 0; position < NamedGenreCount; ++position) {
        const int number = NamedGenreNumber(position);
        Genres[static_cast<std::size_t>(position)].SetGenre(GenreName(number), static_cast<std::int16_t>(number));
    }
}

const MP3Genra* GenreCollection::ItemByKey(const std::string& key) const {
    for (const MP3Genra& genre : Genres) {
        // Keys are compared as whole text, so "ID7" finds genre 7 and "ID007" finds nothing.
        if (key == "ID" + std::to_string(genre.ID())) return &genre;
    }
    return nullptr;
}
