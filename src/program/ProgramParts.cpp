#include "program/ProgramParts.h"

#include "desktop/MprisService.h"
#include "desktop/SongTitleAndArtist.h"
#include "frame/QtJukeBoxFileDialog.h"
#include "platform/QtUserDialogs.h"
#include "player/frmMainWinamp.h"
#include "startup/App.h"

namespace {

template <typename Given, typename Own, typename... Arguments>
std::unique_ptr<Given> OwnUnlessGiven(Given* given, Arguments&&... arguments) {
    if (given != nullptr) return nullptr;
    return std::make_unique<Own>(std::forward<Arguments>(arguments)...);
}

// Each player window carries its own service on the bus, as a child object: the service
// goes when the window goes, and nothing else holds it.
// The desktop's player controls name the song that plays by the tags the library keeps.
void PutOnTheSessionBus(frmMainWinamp& window, WinAMP_Control& control, const clsMain& library) {
    auto* service = new MprisService(
        window, control, [&library](const std::string& path) { return SongTitleAndArtistOf(library, path); });
    service->setParent(&window);
}

}  // namespace

ProgramParts::ProgramParts(App& app, const ProgramMachine& machine)
    : OwnDialogs(OwnUnlessGiven<UserDialogs, QtUserDialogs>(machine.Dialogs, &Frame)),
      OwnFileDialog(OwnUnlessGiven<JukeBoxFileDialog, QtJukeBoxFileDialog>(machine.FileDialog, &Frame)),
      Dialogs(machine.Dialogs != nullptr ? *machine.Dialogs : *OwnDialogs),
      FileDialog(machine.FileDialog != nullptr ? *machine.FileDialog : *OwnFileDialog),
      Commands(app, Frame, {Dialogs, FileDialog, machine.Folders, machine.Drives, {}, machine.PlayerPlaces}),
      Windows(app.CancelSearch, machine.Folders, &Frame),
      Startup{Dialogs, Windows, Commands.Registry(), machine.RuntimeFile, machine.Drives, {}, machine.PlayerPlaces} {
    Startup.OpenJukeBoxFile = [this](const std::string& file) { Commands.FileCommands().OpenNamedFile(file); };
    if (machine.PlayerOnTheSessionBus)
        Commands.PlayerWindowHost().OnPlayerWindowMade(
            [&library = app.Library](frmMainWinamp& window, WinAMP_Control& control) {
                PutOnTheSessionBus(window, control, library);
            });
    // The player window names the song that plays as the desktop's player controls do.
    Commands.PlayerWindowHost().ReadSongTagsWith([&library = app.Library](const std::string& path) {
        SongTitleAndArtist song = SongTitleAndArtistOf(library, path);
        return PlayingSongTags{std::move(song.Title), std::move(song.Artist)};
    });
}

ProgramParts::~ProgramParts() = default;

std::unique_ptr<ProgramParts> MakeProgramParts(App& app, const ProgramMachine& machine) {
    return std::make_unique<ProgramParts>(app, machine);
}
