#include "startup/frmSplash.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int CountPaintMilliseconds = 25;

// repaint paints at once, where update would wait for the event loop. With 0 times the new text is
// left to the next ordinary paint.
void Repaint(QWidget& widget, int times) {
    for (int k = 0; k < times; ++k) widget.repaint();
}

}  // namespace

// Defined outside the unnamed namespace, since Q_INIT_RESOURCE declares a function and does not
// work inside a namespace.
void LoadPictureFromResource(int number, QLabel& target) {
    // The pictures live in a library of the program; their resource is made known here.
    Q_INIT_RESOURCE(splash_pictures);
    QPixmap picture;
    // The format is told by the picture's bytes, not by a name.
    if (picture.load(QString(":/splash/%1").arg(number))) target.setPixmap(picture);
}

frmSplash::frmSplash(bool& cancelSearch, QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(" The Ovrane of all MP3 organizers", this)),
      lblVersion(new QLabel(this)),
      lStatus(new QLabel(this)),
      lNoOfMP3Found(new QLabel(this)),
      cmdCancel(new QPushButton("Cancel Search", this)),
      cmdOK(new QPushButton("OK", this)),
      CancelSearch(cancelSearch) {
    setObjectName("frmSplash");
    setWindowTitle("Ovrane");
    Label1->setObjectName("Label1");
    lblVersion->setObjectName("lblVersion");
    lStatus->setObjectName("lStatus");
    lNoOfMP3Found->setObjectName("lNoOfMP3Found");
    cmdCancel->setObjectName("cmdCancel");
    cmdOK->setObjectName("cmdOK");
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    Label1->setFont(title);
    lStatus->setMinimumWidth(420);

    auto* pictures = new QHBoxLayout;
    // The loop variable refers to the array's own pointer, so the new label is stored in Pictures.
    for (QLabel*& picture : Pictures) {
        picture = new QLabel(this);
        picture->setAlignment(Qt::AlignCenter);
        picture->setMinimumSize(96, 96);
        pictures->addWidget(picture);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lblVersion);
    layout->addLayout(pictures);
    layout->addWidget(lStatus);
    layout->addWidget(lNoOfMP3Found);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it and it follows
    // changes in its labels and buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // CancelSearch refers to the caller's flag, which must outlive this window.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CancelSearch = true; });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSplash::LoadWindow() {
    lblVersion->setText(QString("Version  %1.%2").arg(OVRANE_VERSION_MAJOR).arg(OVRANE_VERSION_MINOR));
    cmdOK->setVisible(ShowOKButton);
    cmdCancel->setVisible(false);
    // Places 0, 1 and 2 take pictures 101, 102 and 103.
    for (std::size_t k = 0; k < Pictures.size(); ++k) LoadPictureFromResource(101 + static_cast<int>(k), *Pictures[k]);
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to centre on, the window's place is left as it is.
    if (screen == nullptr) return;
    const QRect available = screen->geometry();
    move((available.width() - width()) / 2, (available.height() - height()) / 2);
}

void frmSplash::ShowAbout(bool& cancelSearch, QWidget* parent) {
    frmSplash about(cancelSearch, parent);
    about.ShowOKButton = true;
    about.LoadWindow();
    about.exec();
}

bool frmSplash::IsShown() const { return isVisible(); }

void frmSplash::SetStatusText(const std::string& text, int repaints) {
    lStatus->setText(QString::fromStdString(text));
    Repaint(*lStatus, repaints);
}

void frmSplash::SetCountText(const std::string& text, int repaints) {
    PendingCount = QString::fromStdString(text);
    CountIsPending = true;
    // A text that comes too soon only replaces the pending one: of counts at 0, 10 and 30 ms, the
    // first and third are painted. The timer is invalid until the first paint, so the first count
    // shows at once.
    if (CountPainted.isValid() && CountPainted.elapsed() < CountPaintMilliseconds) return;
    ShowPendingCount(repaints);
}

void frmSplash::ShowPendingCount(int repaints) {
    if (!CountIsPending) return;
    CountIsPending = false;
    lNoOfMP3Found->setText(PendingCount);
    Repaint(*lNoOfMP3Found, repaints);
    // Timed from the end of the paint, so slow painting does not use up the interval.
    CountPainted.start();
}

void frmSplash::ProcessPendingEvents(int times) {
    // A pause between drives shows the count as it stands.
    if (times > 1) ShowPendingCount(1);
    // The rounds are there so that what waits for the window (a click on Cancel Search, a
    // repaint) is handled before the search goes on. A round that found nothing waiting
    // ends them: what arrives later is handled at the search's next round of events, as it
    // would be after the last of these, and the idle rounds cost a pause before every entry
    // of the mount table, most of which (proc, sysfs, cgroups) are never searched.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int k = 0; k < times; ++k) {
        if (dispatcher == nullptr) return;
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) return;
    }
}

void frmSplash::hideEvent(QHideEvent* event) {
    // A count still held back goes into the label before the window hides, without a forced paint,
    // so the last count is not lost.
    ShowPendingCount(0);
    QDialog::hideEvent(event);
}
