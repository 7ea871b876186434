// The settings file (TheOrganizer.ini): any bytes read as the ten lines. Property: what was
// read, saved and read again gives the same values.
#include <tuple>

#include "FuzzSupport.h"
#include "library/clsINI.h"
#include "platform/Failure.h"

namespace {

auto Values(const clsINI& settings) {
    return std::make_tuple(settings.FileContainingTargetDirectories(), settings.LocOfGroupingDir(),
                           settings.NumerOfRecordsInTheMain(), settings.LocOfWinAmpExe(), settings.LocOfLastSavedJukeBox(),
                           settings.LocSecToLastSavedJukeBox(), settings.LocOfThirdToLastSaveJukeBox(),
                           settings.IsThereAPicture(), settings.IsItTiled(), settings.PictureLocation());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Fuzz::WorkFolder() + "TheOrganizer.ini";
    const std::string again = Fuzz::WorkFolder() + "Again.ini";
    Fuzz::WriteFile(path, Fuzz::Input(data, size));

    clsINI settings(Fuzz::WorkFolder());
    try {
        settings.GetandLoadIniInfo(path);
    } catch (const RaisedFailure&) {
        return 0;  // a number out of range: the documented refusal
    }
    settings.Save(again);
    clsINI reread(Fuzz::WorkFolder());
    try {
        reread.GetandLoadIniInfo(again);
    } catch (const RaisedFailure&) {
        Fuzz::PropertyBroken("a saved settings file cannot be read back");
    }
    if (Values(settings) != Values(reread)) Fuzz::PropertyBroken("settings changed by save and load");
    return 0;
}
