#include "jukebox/SongRankInFile.h"

#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "tags/ID3v2Tag.h"

int RankOfRating(std::optional<int> rating) {
    if (!rating || *rating <= 0) return 2;
    if (*rating <= 31) return 3;
    if (*rating <= 95) return 4;
    if (*rating <= 159) return 5;
    if (*rating <= 223) return 6;
    return 7;
}

int RatingOfRank(int rank) {
    switch (rank) {
        case 3: return 1;
        case 4: return 64;
        case 5: return 128;
        case 6: return 196;
        case 7: return 255;
        default: return 0;
    }
}

int RankOfSongFile(const std::string& path) {
    RegularFileReader file(path);
    if (!file.IsOpen()) return 2;
    std::string head(ID3v2Tag::HeaderSize, '\0');
    if (file.Read(head.data(), head.size()) != static_cast<long>(head.size())) return 2;
    const std::size_t size = ID3v2Tag::WholeSize(head);
    if (size == 0 || size > ID3v2Tag::LargestReadBytes) return 2;
    std::string tag = head;
    tag.resize(size);
    std::size_t got = head.size();
    while (got < size) {
        const long read = file.Read(tag.data() + got, size - got);
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    tag.resize(got);
    // Most songs carry no rating: their tags are not taken apart.
    if (tag.find("POPM") == std::string::npos && tag.find("POP") == std::string::npos) return 2;
    return RankOfRating(PopularimeterRatingOf(tag));
}

std::vector<std::pair<long, std::string>> WriteRanksIntoSongFiles(const clsMain& library, const std::vector<long>& rows,
                                                                  int rank) {
    std::vector<std::pair<long, std::string>> leftOut;
    SongTagChanges changes;
    changes.Rating = RatingOfRank(rank);
    for (const long row : rows) {
        if (row < 1 || row > library.UBoundOfMp3Array() || !IsRecordPresent(library, row) ||
            IsRecordUnavailable(library, row))
            continue;
        const SongTagSave saved = SaveSongTagChanges(SongPathOfRecord(library, row), changes);
        if (!saved.Saved) leftOut.emplace_back(row, saved.Reason);
    }
    return leftOut;
}
