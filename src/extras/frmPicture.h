#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class BackgroundPictureTarget;
class FileDialogs;
class QCheckBox;
class QPushButton;
class clsINI;

// The background picture dialog: choose a JPEG picture, tiled or not, shown or not. OK
// writes the choice to the settings file and shows it in every loaded jukebox window;
// Cancel forgets a picture chosen with Browse.
class frmPicture : public QDialog {
    Q_OBJECT

public:
    // Every loaded jukebox window, visible or not, asked for at OK.
    using JukeBoxWindowList = std::function<std::vector<BackgroundPictureTarget*>()>;

    frmPicture(clsINI& settings, std::string settingsFilePath, std::string appFolder, FileDialogs& fileDialogs,
               JukeBoxWindowList jukeBoxWindows, QWidget* parent = nullptr);

    void Browse();
    void OK();
    void Cancel();

    // Closing the dialog any other way (Escape, its close box) is Cancel.
    void reject() override;

    const std::string& PictureLocationAtOpen() const { return LocationAtOpen; }

    QPushButton* cmdBrowse;
    QCheckBox* CheckTilePicture;
    QCheckBox* ChkNoPicture;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    clsINI& Settings;
    std::string SettingsFilePath;
    std::string AppFolder;
    FileDialogs& Files;
    JukeBoxWindowList JukeBoxWindows;
    std::string LocationAtOpen;
};
