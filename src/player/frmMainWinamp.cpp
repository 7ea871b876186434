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

frmMainWinamp::frmMainWinamp(WinAMP_Control& control, SongPlayList& playList, const clsMain& library,
                             UserDialogs& dialogs, PlayingSongTagReader readTags, QWidget* parent)
    : QWidget(parent),
      cmdPlayPause(new QPushButton(this)),
      hscrlVolume(Bar(0, 255, this)),
      hscrlBalance(Bar(-127, 127, this)),
      hscrlTrackPos(Bar(0, 0, this)),
      lblStatus(new QLabel(this)),
      lblSongTitle(new QLabel(this)),
      lblSongArtist(new QLabel(this)),
      lblSongTime(new QLabel(this)),
      lblNotice(new QLabel(this)),
      tmrScrollUpdate(new QTimer(this)),
      WindowModel(control, playList, library, dialogs, std::move(readTags)) {
    setObjectName(PlayerWindowName);
    setWindowTitle("WinAMP");
    // The track bar reports a drag only when the thumb is let go: that is when it seeks.
    hscrlTrackPos->setTracking(false);
    // A thumb of one step marks the place in the song; one as long as a page step would
    // cover a quarter of a short song.
    hscrlTrackPos->setPageStep(1);
    tmrScrollUpdate->setInterval(PlayerWindowModel::TimerIntervalMilliseconds);

    QFont titleFont = lblSongTitle->font();
    titleFont.setBold(true);
    lblSongTitle->setFont(titleFont);
    // A long title or artist is cut at the window's edge rather than widen the window.
    for (QLabel* label : {lblSongTitle, lblSongArtist, lblNotice})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblSongTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(lblSongTitle, 0, 0, 1, 3);
    layout->addWidget(lblSongArtist, 1, 0, 1, 2);
    layout->addWidget(lblSongTime, 1, 2);
    layout->addWidget(new QLabel("Volume", this), 2, 0);
    layout->addWidget(hscrlVolume, 2, 1, 1, 2);
    layout->addWidget(new QLabel("Balance", this), 3, 0);
    layout->addWidget(hscrlBalance, 3, 1, 1, 2);
    layout->addWidget(new QLabel("Track Position", this), 4, 0);
    layout->addWidget(hscrlTrackPos, 4, 1, 1, 2);
    layout->addWidget(cmdPlayPause, 5, 0);
    auto* statusCaption = new QLabel("Status:", this);
    statusCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(statusCaption, 5, 1);
    layout->addWidget(lblStatus, 5, 2);
    layout->addWidget(lblNotice, 6, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // Room to spare goes below the controls, not between their lines.
    layout->setRowStretch(7, 1);
    resize(PlayerWindowModel::ClientWidthTwips / TwipsPerPixel, PlayerWindowModel::ClientHeightTwips / TwipsPerPixel);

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

void frmMainWinamp::SendPlayerCommand(int id) {
    WindowModel.SendPlayerCommand(id);
    ShowModel();
}

void frmMainWinamp::ShowModel() {
    if (!WindowModel.Caption.empty()) setWindowTitle(QString::fromStdString(WindowModel.Caption));
    cmdPlayPause->setText(QString::fromStdString(WindowModel.PlayPauseCaption));
    cmdPlayPause->setEnabled(WindowModel.PlayPauseEnabled);
    lblStatus->setText(QString::fromStdString(WindowModel.StatusText));
    lblSongTitle->setText(QString::fromStdString(WindowModel.SongTitle));
    lblSongArtist->setText(QString::fromStdString(WindowModel.SongArtist));
    lblSongTime->setText(QString::fromStdString(WindowModel.SongTime));
    lblNotice->setText(QString::fromStdString(WindowModel.Notice));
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
