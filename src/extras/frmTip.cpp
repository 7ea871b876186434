#include "extras/frmTip.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "extras/ProgramSettingsNames.h"

namespace {

unsigned ClockSeed() { return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()); }

QSettings UserSettings() { return QSettings(ProgramOrganizationName, ProgramApplicationName); }

// Says on the error output when the dialog is first on the screen, its paint done, for a
// benchmark that times a whole start from outside the process as a person waits for it.
// Only with the variable set: in normal use the program prints nothing.
class ShownReport : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Reported) {
            Reported = true;
            // Once the paint that is under way has reached the screen.
            QTimer::singleShot(0, this, [] {
                std::fprintf(stderr, "%s\n", ShownReportLine);
                std::fflush(stderr);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Reported = false;
};

}  // namespace

frmTip::frmTip(std::string appFolder, QWidget* parent)
    : QDialog(parent),
      lblTipText(new QLabel(this)),
      cmdNextTip(new QPushButton("&Next Tip", this)),
      cmdOK(new QPushButton("OK", this)),
      chkLoadTipsAtStartup(new QCheckBox("&Show Tips at Startup", this)),
      AppFolder(std::move(appFolder)),
      TipLines(ClockSeed()) {
    setObjectName("frmTip");
    setWindowTitle("Tip of the Day");
    setModal(true);

    auto* heading = new QLabel("Did you know...", this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setMinimumSize(360, 120);
    lblTipText->setMargin(8);
    // The tip stands on a sheet of its own, as text to read rather than a caption.
    lblTipText->setFrameShape(QFrame::StyledPanel);
    lblTipText->setBackgroundRole(QPalette::Base);
    lblTipText->setAutoFillBackground(true);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(lblTipText, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(text, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(chkLoadTipsAtStartup);
    cmdOK->setDefault(true);

    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::ShowRandomTip);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Only the user's click writes: the load ticks the box without a signal to this.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::WriteShowTipsAtStartup);
}

bool frmTip::Load() {
    // A value not yet stored reads as "1", so tips show until the user turns them off. Text that
    // is no number becomes 0 in toInt and counts as off.
    const int setting = UserSettings().value(ShowTipsAtStartupKey, "1").toString().toInt();
    const bool show = setting != 0 || OpenNoMatterWhat;
    OpenNoMatterWhat = false;
    if (!show) return false;

    // The box takes the stored setting, not `show`: with "0" stored and the dialog asked for from
    // the menu, it opens with the box clear.
    chkLoadTipsAtStartup->setChecked(setting != 0);
    // The two strings are joined as they are, so the separator must already be in one of them.
    if (!LoadTips(AppFolder + TipFileName)) lblTipText->setText(QString::fromStdString(MissingTipFileText()));
    return true;
}

bool frmTip::LoadTips(const std::string& file) {
    if (!TipLines.LoadTips(file)) return false;
    DisplayCurrentTip();
    return true;
}

void frmTip::ShowRandomTip() {
    TipLines.ChooseRandomTip();
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
    // With an empty list the label keeps its text, such as the missing-file message.
    if (!TipLines.Tips().empty()) lblTipText->setText(QString::fromStdString(TipLines.CurrentTipText()));
}

void frmTip::WriteShowTipsAtStartup() {
    QSettings settings = UserSettings();
    settings.setValue(ShowTipsAtStartupKey, chkLoadTipsAtStartup->isChecked() ? "1" : "0");
    settings.sync();
}

void ShowTipOfTheDay(const std::string& appFolder, QWidget* parent, bool openNoMatterWhat) {
    frmTip dialog(appFolder, parent);
    dialog.OpenNoMatterWhat = openNoMatterWhat;
    if (!dialog.Load()) return;
    if (std::getenv(ReportShownVariable) != nullptr) dialog.installEventFilter(new ShownReport(&dialog));
    dialog.exec();
}
