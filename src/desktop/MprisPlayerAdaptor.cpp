#include "desktop/MprisPlayerAdaptor.h"

#include <QStringList>
#include <QUrl>

#include "desktop/DesktopPlayerControls.h"

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, DesktopPlayerControls& controls, VolumeBar volume,
                                       std::function<void()> changed)
    : QDBusAbstractAdaptor(parent),
      Controls(controls),
      VolumeOfWindow(std::move(volume)),
      AfterCommand(std::move(changed)) {}

QString MprisPlayerAdaptor::PlaybackStatus() const { return QString::fromStdString(Controls.PlaybackStatus()); }

QVariantMap MprisPlayerAdaptor::MetadataOf(DesktopPlayerControls& controls) {
    QVariantMap metadata;
    const auto song = controls.CurrentSong();
    if (!song) {
        metadata["mpris:trackid"] = QVariant::fromValue(QDBusObjectPath(DesktopPlayerControls::NoTrack));
        return metadata;
    }
    metadata["mpris:trackid"] = QVariant::fromValue(QDBusObjectPath(QString::fromStdString(song->TrackId)));
    metadata["xesam:title"] = QString::fromStdString(song->Title);
    if (!song->Artist.empty()) metadata["xesam:artist"] = QStringList{QString::fromStdString(song->Artist)};
    if (song->LengthMicroseconds > 0) metadata["mpris:length"] = qlonglong{song->LengthMicroseconds};
    metadata["xesam:url"] = QUrl::fromLocalFile(QString::fromStdString(song->Path)).toString(QUrl::FullyEncoded);
    return metadata;
}

QVariantMap MprisPlayerAdaptor::Metadata() const { return MetadataOf(Controls); }

double MprisPlayerAdaptor::Volume() const { return DesktopPlayerControls::VolumeOfBar(VolumeOfWindow.Value()); }

void MprisPlayerAdaptor::SetVolume(double volume) {
    VolumeOfWindow.SetValue(DesktopPlayerControls::BarOfVolume(volume));
    Changed();
}

qlonglong MprisPlayerAdaptor::Position() const { return Controls.PositionMicroseconds(); }

void MprisPlayerAdaptor::Changed() {
    if (AfterCommand) AfterCommand();
}

void MprisPlayerAdaptor::Next() {
    Controls.Next();
    Changed();
}

void MprisPlayerAdaptor::Previous() {
    Controls.Previous();
    Changed();
}

void MprisPlayerAdaptor::Pause() {
    Controls.Pause();
    Changed();
}

void MprisPlayerAdaptor::PlayPause() {
    Controls.PlayPause();
    Changed();
}

void MprisPlayerAdaptor::Stop() {
    Controls.Stop();
    Changed();
}

void MprisPlayerAdaptor::Play() {
    Controls.Play();
    Changed();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    if (Controls.Seek(Offset)) emit Seeked(Controls.PositionMicroseconds());
    Changed();
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    if (Controls.SetPosition(TrackId.path().toStdString(), Position)) emit Seeked(Controls.PositionMicroseconds());
    Changed();
}
