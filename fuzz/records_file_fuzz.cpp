// The records file (FileLocNames.lmz): any bytes loaded as the library, with the settings'
// count set to the number of named records the file holds (and, every other input, to a
// count that is off by one, as after a save cut short). Property: a library that loaded
// gives the same rows after Save and a load into a fresh library.
#include "FuzzSupport.h"
#include "library/SongRecord.h"
#include "startup/App.h"

namespace {

long NamedRecords(std::string_view bytes) {
    SongRecordReader reader(bytes);
    SongRecordView record;
    long named = 0;
    while (reader.Next(record)) named += !record[FileName - 1].empty();
    return named;
}

std::vector<std::string> Rows(const clsMain& library) {
    std::vector<std::string> cells;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        for (int field = 1; field <= SongFieldCount; ++field) cells.push_back(library.Mp3Info(field, row));
    }
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Fuzz::Input(data, size);
    App app(Fuzz::WorkFolder());
    app.Settings.LocOfGroupingDir(Fuzz::WorkFolder());
    Fuzz::WriteFile(app.Library.RecordsFilePath(), bytes);
    long count = NamedRecords(bytes);
    if (size % 2 == 1) count += (size % 4 == 1) ? 1 : -1;
    app.Settings.NumerOfRecordsInTheMain(static_cast<std::int32_t>(count));
    if (!app.Library.LoadMain()) return 0;

    // The kept tags as the load holds them (one place a record for the seven fields), saved
    // from there and read back alike.
    std::vector<KeptSongTags> kept;
    for (long row = 1; row <= app.Library.UBoundOfMp3Array(); ++row) kept.push_back(app.Library.KeptTagsOf(row));
    app.Library.Save();
    const std::vector<std::string> loaded = Rows(app.Library);
    App fresh(Fuzz::WorkFolder());
    fresh.Settings.LocOfGroupingDir(Fuzz::WorkFolder());
    fresh.Settings.NumerOfRecordsInTheMain(app.Settings.NumerOfRecordsInTheMain());
    if (!fresh.Library.LoadMain()) Fuzz::PropertyBroken("a saved library does not load");
    for (long row = 1; row <= fresh.Library.UBoundOfMp3Array(); ++row) {
        if (!(fresh.Library.KeptTagsOf(row) == kept[static_cast<std::size_t>(row - 1)]))
            Fuzz::PropertyBroken("kept tags changed by save and load");
    }
    if (Rows(fresh.Library) != loaded) Fuzz::PropertyBroken("library rows changed by save and load");
    return 0;
}
