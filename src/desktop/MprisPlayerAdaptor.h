#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <functional>

class DesktopPlayerControls;

// The desktop's media player interface, its player part: the transport, the position, the
// volume and the song that plays, each answered by DesktopPlayerControls. The volume is the
// player window's own bar, so the window shows what the desktop set.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanControl)
    Q_PROPERTY(bool CanGoPrevious READ CanControl)
    Q_PROPERTY(bool CanPlay READ CanControl)
    Q_PROPERTY(bool CanPause READ CanControl)
    Q_PROPERTY(bool CanSeek READ CanControl)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    struct VolumeBar {
        std::function<int()> Value;
        std::function<void(int)> SetValue;
    };

    // `changed` runs after every command, so the desktop hears of its effect at once.
    MprisPlayerAdaptor(QObject* parent, DesktopPlayerControls& controls, VolumeBar volume,
                       std::function<void()> changed);

    QString PlaybackStatus() const;
    double Rate() const { return 1.0; }
    void SetRate(double) {}
    QVariantMap Metadata() const;
    double Volume() const;
    void SetVolume(double volume);
    qlonglong Position() const;
    bool CanControl() const { return true; }

    // The song's metadata as the interface has it (empty without a song).
    static QVariantMap MetadataOf(DesktopPlayerControls& controls);

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong Position);

private:
    void Changed();

    DesktopPlayerControls& Controls;
    VolumeBar VolumeOfWindow;
    std::function<void()> AfterCommand;
};
