#include "frame/MusicFolderWatcher.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QSocketNotifier>
#include <QStatusBar>
#include <chrono>

#include "extras/ProgramSettingsNames.h"
#include "frame/MusicFolderWatch.h"
#include "frame/frmMDIForm1.h"
#include "platform/MountTableChanges.h"
#include "scan/MountTableDriveSource.h"

namespace {

using namespace std::chrono_literals;

// The longest the window is kept from answering by one batch of work.
constexpr auto WorkBudget = 50ms;
// How often the drive list and the folder list are looked at again.
constexpr auto DriveLookInterval = 2s;
// When the library may not be changed, the work is looked at again after this.
constexpr auto BusyRetry = 500ms;

QSettings UserSettings() { return QSettings(ProgramOrganizationName, ProgramApplicationName); }

}  // namespace

MusicFolderWatcher::MusicFolderWatcher(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                                       std::shared_ptr<const DriveListSource> drives, frmMDIForm1& frame,
                                       std::function<bool()> mayWork, FolderWatch::AddWatchCall addWatch)
    : Library(library),
      Settings(settings),
      Registry(registry),
      MachineDrives(!drives),
      Drives(drives ? std::move(drives) : std::make_shared<MountTableDriveSource>()),
      Frame(frame),
      MayWork(std::move(mayWork)),
      AddWatch(std::move(addWatch)) {
    WorkTimer.setSingleShot(true);
    connect(&WorkTimer, &QTimer::timeout, this, [this] { DoWork(); });
    DriveTimer.setInterval(DriveLookInterval);
    connect(&DriveTimer, &QTimer::timeout, this, [this] { LookAtDrives(); });

    // After the two ways of bringing in new songs, which the watch does without being asked.
    QMenu* songs = Frame.TopMenus()[2];
    QAction* after = Frame.MenuItem("mnuNewSongsWholeComputerSearch");
    const QList<QAction*> items = songs->actions();
    const qsizetype place = items.indexOf(after);
    Item = new QAction(WatchMyMusicFoldersCaption, songs);
    Item->setObjectName("mnuWatchMyMusicFolders");
    Item->setCheckable(true);
    Item->setChecked(IsSwitchedOn());
    songs->insertAction(place >= 0 && place + 1 < items.size() ? items[place + 1] : nullptr, Item);
    connect(Item, &QAction::toggled, this, [this](bool on) {
        SwitchOn(on);
        if (!Started) return;
        if (on)
            Begin();
        else
            End();
    });
}

MusicFolderWatcher::~MusicFolderWatcher() { End(); }

bool MusicFolderWatcher::IsSwitchedOn() { return UserSettings().value(WatchMyMusicFoldersKey, "1").toString() != "0"; }

void MusicFolderWatcher::SwitchOn(bool on) {
    QSettings settings = UserSettings();
    settings.setValue(WatchMyMusicFoldersKey, on ? "1" : "0");
    settings.sync();
}

bool MusicFolderWatcher::WatchesEveryFolder() const { return Watch && Watch->WatchesEveryFolder(); }

void MusicFolderWatcher::StartWhenSwitchedOn() {
    Started = true;
    if (IsSwitchedOn()) Begin();
}

void MusicFolderWatcher::Begin() {
    if (Watch) return;
    Watch = std::make_unique<MusicFolderWatch>(Library, Settings, Registry, Drives, AddWatch);
    Watch->Start();
    if (Watch->FileDescriptor() >= 0) {
        News = new QSocketNotifier(Watch->FileDescriptor(), QSocketNotifier::Read, this);
        connect(News, &QSocketNotifier::activated, this, [this] { TakeEvents(); });
    }
    if (MachineDrives) {
        Mounts = std::make_unique<MountTableChanges>();
        if (Mounts->FileDescriptor() >= 0) {
            MountNews = new QSocketNotifier(Mounts->FileDescriptor(), QSocketNotifier::Exception, this);
            connect(MountNews, &QSocketNotifier::activated, this, [this] { LookAtDrives(); });
        }
    }
    DriveTimer.start();
    WorkTimer.start(0);
}

void MusicFolderWatcher::End() {
    WorkTimer.stop();
    DriveTimer.stop();
    delete News;
    News = nullptr;
    delete MountNews;
    MountNews = nullptr;
    Mounts.reset();
    Watch.reset();
}

void MusicFolderWatcher::TakeEvents() {
    if (!Watch) return;
    Watch->TakeEvents(MusicFolderWatch::Clock::now());
    Schedule();
}

void MusicFolderWatcher::LookAtDrives() {
    if (!Watch) return;
    if (MayWork && !MayWork()) return;  // the next look sees the same change
    Watch->LookAtDrivesAndFolderList();
    Schedule();
}

void MusicFolderWatcher::DoWork() {
    if (!Watch) return;
    if (MayWork && !MayWork()) {
        WorkTimer.start(BusyRetry);
        return;
    }
    const std::optional<MusicFolderWatch::Clock::time_point> next =
        Watch->Work(MusicFolderWatch::Clock::now(), WorkBudget);
    SayLimitWhenReached();
    if (next) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - MusicFolderWatch::Clock::now());
        WorkTimer.start(std::max(wait, 0ms));
    }
}

void MusicFolderWatcher::Schedule() {
    // The work tells when it is next due; news that may be due sooner looks at once. A burst
    // of events then waits for the time the work set: it is filed as one batch.
    const auto settle = std::chrono::duration_cast<std::chrono::milliseconds>(MusicFolderWatch::SettleTime);
    if (!WorkTimer.isActive() || WorkTimer.remainingTime() > settle.count()) WorkTimer.start(0);
}

void MusicFolderWatcher::SayLimitWhenReached() {
    if (Watch && Watch->TakeLimitNotice()) Frame.statusBar()->showMessage(FolderWatchLimitText);
}
