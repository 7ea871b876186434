#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/FolderWatch.h"

class DriveListSource;
class JukeBoxWindowRegistry;
class MountTableChanges;
class MusicFolderWatch;
class QAction;
class QSocketNotifier;
class clsINI;
class clsMain;
class frmMDIForm1;

// The watch of the music folders on the event loop: the kernel's descriptor read when it
// has news, the work done a batch at a time from a timer, the drive list looked at every
// few seconds and whenever the mount table changes, and the Songs menu's switch "Watch My
// Music Folders" (a per-user value, on unless the user turned it off). What an event means
// is MusicFolderWatch's to decide.
class MusicFolderWatcher : public QObject {
    Q_OBJECT

public:
    // `mayWork` says whether the library may be changed now: not while a search of the disks
    // processes events between its steps, nor while a question or a menu stands in the
    // middle of an edit. `addWatch` stands in for the kernel's call in tests of its limits.
    MusicFolderWatcher(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                       std::shared_ptr<const DriveListSource> drives, frmMDIForm1& frame, std::function<bool()> mayWork,
                       FolderWatch::AddWatchCall addWatch = {});
    ~MusicFolderWatcher() override;

    // Starts watching when the user has not turned it off. Called once the library is
    // loaded and the first jukebox is open.
    void StartWhenSwitchedOn();
    bool IsWatching() const { return Watch != nullptr; }
    // Watching, and the watches have reached every music folder: a song copied from now on
    // comes in.
    bool WatchesEveryFolder() const;

    // The per-user value; on when it was never set.
    static bool IsSwitchedOn();
    static void SwitchOn(bool on);

    QAction* MenuItem() const { return Item; }

private:
    void Begin();
    void End();
    void TakeEvents();
    void DoWork();
    void LookAtDrives();
    void Schedule();
    void SayLimitWhenReached();

    clsMain& Library;
    const clsINI& Settings;
    JukeBoxWindowRegistry& Registry;
    // The drives are the machine's: its mount table says when a disk comes or goes, which
    // is then followed at once, not only at the next look.
    bool MachineDrives = false;
    std::shared_ptr<const DriveListSource> Drives;
    frmMDIForm1& Frame;
    std::function<bool()> MayWork;
    FolderWatch::AddWatchCall AddWatch;
    QAction* Item = nullptr;
    bool Started = false;
    std::unique_ptr<MusicFolderWatch> Watch;
    QSocketNotifier* News = nullptr;
    std::unique_ptr<MountTableChanges> Mounts;
    QSocketNotifier* MountNews = nullptr;
    QTimer WorkTimer;
    QTimer DriveTimer;
};

// The per-user value's key, beside the tip at start-up.
inline constexpr const char* WatchMyMusicFoldersKey = "Options/Watch My Music Folders";
inline constexpr const char* WatchMyMusicFoldersCaption = "Watch My Music Folders";
inline constexpr const char* FolderWatchLimitText =
    "Ovrane cannot watch all of your music folders: the system's limit of watched folders is reached. "
    "New songs in the others come in at the next start or with Bring In New Songs.";
