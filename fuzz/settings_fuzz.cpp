// The settings file (TheOrganizer.ini): any bytes read as the ten lines. Property: what was
// read, saved and read again gives the same values, but for a text holding a control
// character (a tab, say), which the save writes as an empty line and so reads back as "".
#include <tuple>

#include "FuzzSupport.h"
#include "library/clsINI.h"
#include "platform/Failure.h"
#include "platform/PathHelpers.h"

namespace {

std::string Written(const std::string& text) { return HoldsControlCharacter(text) ? std::string() : text; }

auto Values(const clsINI& settings) {
    return std::make_tuple(Written(settings.FileContainingTargetDirectories()), Written(settings.LocOfGroupingDir()),
                           settings.NumerOfRecordsInTheMain(), Written(settings.LocOfWinAmpExe()),
                           Written(settings.LocOfLastSavedJukeBox()), Written(settings.LocSecToLastSavedJukeBox()),
                           Written(settings.LocOfThirdToLastSaveJukeBox()), settings.IsThereAPicture(),
                           settings.IsItTiled(), Written(settings.PictureLocation()));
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
