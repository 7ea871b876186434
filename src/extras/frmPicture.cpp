/*
 * Edits the shared settings object directly rather than a copy. Browse writes the new path into it
 * at once, and Cancel puts back the path remembered by the constructor. The tick boxes reach the
 * settings only in OK, so Cancel has nothing to undo for them. OK then saves the file and hands
 * the picture to the jukebox windows.
 */
#include "extras/frmPicture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "extras/BackgroundPicture.h"
#include "extras/BackgroundPictureTarget.h"
#include "library/clsINI.h"
#include "platform/FileDialogs.h"

frmPicture::frmPicture(clsINI& settings, std::string settingsFilePath, std::string appFolder, FileDialogs& fileDialogs,
                       JukeBoxWindowList jukeBoxWindows, QWidget* parent)
    : QDialog(parent),
      cmdBrowse(new QPushButton("Browse . . .", this)),
      CheckTilePicture(new QCheckBox("Tile Picture", this)),
      ChkNoPicture(new QCheckBox("Show Picture", this)),
      cmdOK(new QPushButton("OK", this)),
      cmdCancel(new QPushButton("Cancel", this)),
      Settings(settings),
      SettingsFilePath(std::move(settingsFilePath)),
      AppFolder(std::move(appFolder)),
      Files(fileDialogs),
      JukeBoxWindows(std::move(jukeBoxWindows)) {
    setObjectName("frmPicture");
    setWindowTitle("Picture");
    setModal(true);

    auto* choices = new QVBoxLayout;
    choices->addWidget(cmdBrowse);
    choices->addWidget(CheckTilePicture);
    choices->addWidget(ChkNoPicture);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addLayout(buttons);
    cmdOK->setDefault(true);

    CheckTilePicture->setChecked(Settings.IsItTiled() != 0);
    ChkNoPicture->setChecked(Settings.IsThereAPicture() != 0);
    // Must be read before Browse can replace it, as Cancel restores this value.
    LocationAtOpen = Settings.PictureLocation();

    connect(cmdBrowse, &QPushButton::clicked, this, &frmPicture::Browse);
    connect(cmdOK, &QPushButton::clicked, this, &frmPicture::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPicture::Cancel);

    // Sizing comes first, because the centring below uses half the dialog's size.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmPicture::Browse() {
    // The settings already hold an earlier choice from this dialog, so a second Browse opens in
    // that picture's folder if it exists.
    const std::string folder = PictureBrowseFolder(Settings.PictureLocation(), AppFolder);
    // A cancelled dialog gives "", which is stored like a choice: OK then shows no picture.
    Settings.PictureLocation(Files.ShowOpenDialog(folder, PictureFileFilter));
    ChkNoPicture->setChecked(true);
}

void frmPicture::OK() {
    Settings.IsItTiled(CheckTilePicture->isChecked() ? 1 : 0);
    Settings.IsThereAPicture(ChkNoPicture->isChecked() ? 1 : 0);
    Settings.Save(SettingsFilePath);
    const bool tiled = Settings.IsItTiled() != 0;
    // The tick is saved as it is even when the file is missing; the windows then get "", which
    // removes their background.
    const std::string picture = PictureToShow(ChkNoPicture->isChecked(), Settings.PictureLocation());
    // An empty std::function would throw if called, so the list of windows may be left out.
    if (JukeBoxWindows)
        for (BackgroundPictureTarget* window : JukeBoxWindows()) window->SetBackgroundImage(picture, tiled);
    accept();
}

void frmPicture::Cancel() {
    Settings.PictureLocation(LocationAtOpen);
    // The base class is named outright, because this class's own reject calls Cancel and the two
    // would call each other without end.
    QDialog::reject();
}

void frmPicture::reject() { Cancel(); }
