#include "desktop/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QScrollBar>
#include <QTimer>

#include "desktop/MprisPlayerAdaptor.h"
#include "desktop/MprisRootAdaptor.h"
#include "desktop/SessionBus.h"
#include "desktop/WindowToFront.h"
#include "player/frmMainWinamp.h"

namespace {

constexpr const char* PlayerInterface = "org.mpris.MediaPlayer2.Player";

int VolumeBarOf(const QPointer<frmMainWinamp>& window) { return window ? window->hscrlVolume->value() : 0; }

}  // namespace

MprisService::MprisService(frmMainWinamp& window, WinAMP_Control& control, DesktopPlayerControls::TagReader readTags)
    : QObject(&window), Window(&window), Controls(control, std::move(readTags)), ChangeCheck(new QTimer(this)) {
    new MprisRootAdaptor(this, [this] { BringWindowToFront(Window); });
    MprisPlayerAdaptor::VolumeBar volume{[this] { return VolumeBarOf(Window); },
                                         [this](int value) {
                                             if (Window) Window->hscrlVolume->setValue(value);
                                         }};
    new MprisPlayerAdaptor(this, Controls, std::move(volume), [this] { TellChanges(); });

    if (!SessionBusIsThere()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors)) return;
    OnTheBus = true;
    // A name held already (a second user's program on a shared bus) leaves this one its own.
    for (const QString& name : {QString(PreferredName), QString(PreferredName) + ".instance" +
                                                            QString::number(QCoreApplication::applicationPid())}) {
        if (bus.registerService(name)) {
            ServiceName = name;
            break;
        }
    }
    Told = Controls.StateNow(VolumeBarOf(Window));
    ChangeCheck->setInterval(ChangeCheckMilliseconds);
    connect(ChangeCheck, &QTimer::timeout, this, [this] { TellChanges(); });
    ChangeCheck->start();
}

MprisService::~MprisService() {
    if (!OnTheBus) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!ServiceName.isEmpty()) bus.unregisterService(ServiceName);
    bus.unregisterObject(ObjectPath);
}

void MprisService::TellChanges() {
    if (ServiceName.isEmpty()) return;
    const DesktopPlayerControls::State now = Controls.StateNow(VolumeBarOf(Window));
    const std::vector<std::string> changed = DesktopPlayerControls::ChangedProperties(Told, now);
    Told = now;
    if (changed.empty()) return;
    QVariantMap values;
    for (const std::string& name : changed) {
        if (name == "PlaybackStatus") values["PlaybackStatus"] = QString::fromStdString(now.PlaybackStatus);
        if (name == "Metadata") values["Metadata"] = MprisPlayerAdaptor::MetadataOf(Controls);
        if (name == "Volume") values["Volume"] = DesktopPlayerControls::VolumeOfBar(now.Volume);
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(ObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString(PlayerInterface) << values << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
