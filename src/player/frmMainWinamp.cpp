#include "player/frmMainWinamp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "player/PlayRequests.h"

namespace {

constexpr int TwipsPerPixel = 15;

QScrollBar* Bar(int minimum, int maximum, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(minimum, maximum);
    return bar;
}

}  // namespace

frmMainWinamp::frmMainWinamp(WinAMP_Control& control, const SongPlayList& playList, const clsMain& library,
                             UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      cmdPlayPause(new QPushButton(this)),
      hscrlVolume(Bar(0, 255, this)),
      hscrlBalance(Bar(-127, 127, this)),
      hscrlTrackPos(Bar(0, 0, this)),
      lblStatus(new QLabel(this)),
      tmrScrollUpdate(new QTimer(this)),
      WindowModel(control, playList, library, dialogs) {
    setObjectName(PlayerWindowName);
    setWindowTitle("WinAMP");
    // The track bar reports a drag only when the thumb is let go: that is when it seeks.
    hscrlTrackPos->setTracking(false);
    // A thumb of one step marks the place in the song; one as long as a page step would
    // cover a quarter of a short song.
    hscrlTrackPos->setPageStep(1);
    tmrScrollUpdate->setInterval(PlayerWindowModel::TimerIntervalMilliseconds);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel("Volume", this), 0, 0);
    layout->addWidget(hscrlVolume, 0, 1, 1, 2);
    layout->addWidget(new QLabel("Balance", this), 1, 0);
    layout->addWidget(hscrlBalance, 1, 1, 1, 2);
    layout->addWidget(new QLabel("Track Position", this), 2, 0);
    layout->addWidget(hscrlTrackPos, 2, 1, 1, 2);
    layout->addWidget(cmdPlayPause, 3, 0);
    auto* statusCaption = new QLabel("Status:", this);
    statusCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(statusCaption, 3, 1);
    layout->addWidget(lblStatus, 3, 2);
    layout->setColumnStretch(2, 1);
    resize(4644 / TwipsPerPixel, 1716 / TwipsPerPixel);

    connect(cmdPlayPause, &QPushButton::clicked, this, [this] {
        WindowModel.PlayPauseClick();
        ShowModel();
    });
    connect(hscrlVolume, &QScrollBar::valueChanged, this, [this](int value) { WindowModel.VolumeChanged(value); });
    connect(hscrlBalance, &QScrollBar::valueChanged, this, [this](int value) { WindowModel.BalanceChanged(value); });
    connect(hscrlTrackPos, &QScrollBar::sliderPressed, this, [this] { WindowModel.TrackPositionDragStarted(); });
    connect(hscrlTrackPos, &QScrollBar::valueChanged, this,
            [this](int value) { WindowModel.TrackPositionChanged(value); });
    connect(hscrlTrackPos, &QScrollBar::sliderReleased, this, [this] { TrackPositionReleased(); });
    connect(tmrScrollUpdate, &QTimer::timeout, this, [this] { TimerTick(); });
    ShowModel();
}

void frmMainWinamp::LoadPlayerWindow() {
    if (!WindowModel.Load()) return;
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    window->resize(PlayerWindowModel::WindowWidthTwips / TwipsPerPixel,
                   PlayerWindowModel::WindowHeightTwips / TwipsPerPixel);
    ShowModel();
}

void frmMainWinamp::Playstuff() {
    WindowModel.Playstuff();
    ShowModel();
}

void frmMainWinamp::TrackPositionReleased() {
    // The bar tells of the release before the value change it brings, and that change seeks.
    // A thumb let go where it was taken brings none, yet the user asked for that place.
    if (WindowModel.DraggingTrackPos && hscrlTrackPos->sliderPosition() == hscrlTrackPos->value())
        WindowModel.TrackPositionChanged(hscrlTrackPos->value());
}

void frmMainWinamp::TimerTick() {
    WindowModel.TimerTick();
    ShowModel();
}

void frmMainWinamp::ShowModel() {
    if (!WindowModel.Caption.empty()) setWindowTitle(QString::fromStdString(WindowModel.Caption));
    cmdPlayPause->setText(QString::fromStdString(WindowModel.PlayPauseCaption));
    cmdPlayPause->setEnabled(WindowModel.PlayPauseEnabled);
    lblStatus->setText(QString::fromStdString(WindowModel.StatusText));
    // Setting the bars from the model is no user's change: nothing goes back to the player.
    const QSignalBlocker volume(hscrlVolume), balance(hscrlBalance), track(hscrlTrackPos);
    hscrlVolume->setValue(WindowModel.Volume);
    hscrlBalance->setValue(WindowModel.Balance);
    if (!hscrlTrackPos->isSliderDown()) {
        hscrlTrackPos->setRange(WindowModel.TrackPositionMinimum, WindowModel.TrackPositionMaximum);
        hscrlTrackPos->setValue(WindowModel.TrackPositionValue);
    }
    if (WindowModel.TimerOn && !tmrScrollUpdate->isActive()) tmrScrollUpdate->start();
    if (!WindowModel.TimerOn) tmrScrollUpdate->stop();
}

void frmMainWinamp::closeEvent(QCloseEvent* event) {
    WindowModel.Closing();
    ShowModel();
    event->accept();
}
