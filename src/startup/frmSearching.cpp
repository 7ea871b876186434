/*
 * Shows a small centred window with one line of text while its caller is busy. ShowWithLabel may
 * be called again with another text, and Close only hides the window.
 */
#include "startup/frmSearching.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmSearching::frmSearching(QWidget* parent)
    : QWidget(parent, Qt::Tool), Label1(new QLabel(SearchingDesignedText, this)) {
    setObjectName("frmSearching");
    setWindowTitle("Ovrane");
    Label1->setObjectName("Label1");
    QFont font = Label1->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    Label1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Label1);
}

void frmSearching::ShowWithLabel(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    // Resized first, because the centring below uses the window's width and height.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    show();
    raise();
    // Painted at once, as the caller may not return to the event loop for a while.
    Label1->repaint();
    QCoreApplication::processEvents();
}

void frmSearching::Close() { hide(); }
