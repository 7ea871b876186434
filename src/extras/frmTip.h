#pragma once

#include <QDialog>
#include <string>

#include "extras/TipOfTheDay.h"

class QCheckBox;
class QLabel;
class QPushButton;

// Tip of the Day: a random line of the tip file beside the program, more on request, and
// the user's choice whether one shows at every start (the per-user value "Show Tips at
// Startup" in section "Options").
class frmTip : public QDialog {
    Q_OBJECT

public:
    explicit frmTip(std::string appFolder, QWidget* parent = nullptr);

    // Shows the dialog even when the tips at start-up are switched off; the load resets it.
    bool OpenNoMatterWhat = false;

    // The dialog's loading: false when it is to close at once (tips switched off and not
    // asked for), else the box shows the setting and a tip (or the missing-file text).
    bool Load();

    bool LoadTips(const std::string& file);
    void ShowRandomTip();
    void DisplayCurrentTip();

    const TipOfTheDay& Tips() const { return TipLines; }

    QLabel* lblTipText;
    QPushButton* cmdNextTip;
    QPushButton* cmdOK;
    QCheckBox* chkLoadTipsAtStartup;

private:
    void WriteShowTipsAtStartup();

    std::string AppFolder;
    TipOfTheDay TipLines;
};

// The key of the per-user value, section and name as QSettings takes them.
inline constexpr const char* ShowTipsAtStartupKey = "Options/Show Tips at Startup";

// With this variable set in the environment, the dialog's first paint is followed by this
// line on the error output, for timing a whole start from outside the process.
inline constexpr const char* ReportShownVariable = "OVRANE_REPORT_SHOWN";
inline constexpr const char* ShownReportLine = "ovrane: Tip of the Day shown";

// Loads the tip dialog over `parent` and, unless it closes at once, shows it modally: at
// start-up, and with `openNoMatterWhat` from the Help menu's "&Tip".
void ShowTipOfTheDay(const std::string& appFolder, QWidget* parent, bool openNoMatterWhat);
