#include "frame/FrameIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int Size = 32;
// The frame's own icon keeps its colours on every desktop: it stands on its own square.
const QColor FrameInk(40, 56, 92);
const QColor Accent(222, 142, 36);
const QColor Paper(250, 246, 232);

// A toolbar drawing: what is drawn in `Ink` takes the colour of the text around it, so the
// pictures read on a light and on a dark desktop alike.
using Drawing = void (*)(QPainter&, const QColor& Ink);

void Triangle(QPainter& p, const QColor& Ink, qreal left, qreal width, bool pointingRight = true) {
    QPainterPath path;
    if (pointingRight) {
        path.moveTo(left, 7);
        path.lineTo(left + width, 16);
        path.lineTo(left, 25);
    } else {
        path.moveTo(left + width, 7);
        path.lineTo(left, 16);
        path.lineTo(left + width, 25);
    }
    path.closeSubpath();
    p.fillPath(path, Ink);
}

// The point given is close to the note's head; the stem rises 11 above it. Afterwards the painter
// has no pen, so lines drawn next need a new one.
void Note(QPainter& p, qreal x, qreal y, const QColor& color) {
    p.setPen(QPen(color, 2.2));
    p.drawLine(QPointF(x + 4, y), QPointF(x + 4, y - 11));
    p.drawLine(QPointF(x + 4, y - 11), QPointF(x + 10, y - 9));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(x + 1.5, y), 3.5, 2.7);
}

void Folder(QPainter& p, const QColor& Ink) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(246, 204, 96));
    QPainterPath path;
    path.moveTo(3, 9);
    path.lineTo(11, 9);
    path.lineTo(13, 12);
    path.lineTo(26, 12);
    path.lineTo(26, 26);
    path.lineTo(3, 26);
    path.closeSubpath();
    p.drawPath(path);
}

void Plus(QPainter& p, qreal x, qreal y) {
    p.setPen(QPen(QColor(40, 140, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 5, y), QPointF(x + 5, y));
    p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
}

void Magnifier(QPainter& p, const QColor& Ink, qreal x, qreal y) {
    p.setPen(QPen(Ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(200, 228, 250, 200));
    p.drawEllipse(QPointF(x, y), 6, 6);
    p.drawLine(QPointF(x + 4.5, y + 4.5), QPointF(x + 10, y + 10));
}

void PlaySelected(QPainter& p, const QColor& Ink) {
    Triangle(p, Ink, 6, 16);
    Note(p, 20, 27, Accent);
}
void PlayFolder(QPainter& p, const QColor& Ink) {
    Folder(p, Ink);
    Triangle(p, Ink, 11, 11);
}
void NextTrack(QPainter& p, const QColor& Ink) {
    Triangle(p, Ink, 5, 10);
    Triangle(p, Ink, 14, 10);
    p.fillRect(QRectF(24, 7, 3, 18), Ink);
}
void PreviousTrack(QPainter& p, const QColor& Ink) {
    p.fillRect(QRectF(5, 7, 3, 18), Ink);
    Triangle(p, Ink, 8, 10, false);
    Triangle(p, Ink, 17, 10, false);
}
void Pause(QPainter& p, const QColor& Ink) {
    p.fillRect(QRectF(8, 7, 6, 18), Ink);
    p.fillRect(QRectF(18, 7, 6, 18), Ink);
}
void Play(QPainter& p, const QColor& Ink) { Triangle(p, Ink, 8, 17); }
void StopAfterTrack(QPainter& p, const QColor& Ink) {
    Triangle(p, Ink, 3, 11);
    // Framed in the ink, so the red reads on a dark desktop too.
    p.setPen(QPen(Ink, 2));
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(17, 9, 12, 12));
}
void AddFolderToRoot(QPainter& p, const QColor& Ink) {
    Folder(p, Ink);
    Plus(p, 24, 8);
}
void AddFolderToCurrent(QPainter& p, const QColor& Ink) {
    p.save();
    p.translate(4, 2);
    p.scale(0.8, 0.8);
    Folder(p, Ink);
    p.restore();
    Folder(p, Ink);
    Plus(p, 24, 8);
}
void NewJukeBox(QPainter& p, const QColor& Ink) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(5, 4, 20, 24), 2, 2);
    Note(p, 11, 22, Ink);
    Plus(p, 24, 8);
}
void FindSong(QPainter& p, const QColor& Ink) {
    Note(p, 6, 24, Accent);
    Magnifier(p, Ink, 18, 13);
}
void BringInNormal(QPainter& p, const QColor& Ink) {
    Folder(p, Ink);
    Note(p, 10, 24, Ink);
    p.setPen(QPen(QColor(40, 140, 60), 2.6));
    p.drawLine(QPointF(22, 3), QPointF(22, 11));
    p.drawLine(QPointF(18, 7), QPointF(22, 11));
    p.drawLine(QPointF(26, 7), QPointF(22, 11));
}
void BringInEverywhere(QPainter& p, const QColor& Ink) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(170, 180, 196));
    p.drawRoundedRect(QRectF(3, 16, 22, 10), 2, 2);
    p.setBrush(QColor(80, 210, 90));
    p.drawEllipse(QPointF(20, 21), 1.6, 1.6);
    Magnifier(p, Ink, 14, 9);
}
void BackgroundPicture(QPainter& p, const QColor& Ink) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(3, 6, 26, 20));
    QPainterPath hills;
    hills.moveTo(4, 25);
    hills.lineTo(12, 14);
    hills.lineTo(18, 21);
    hills.lineTo(22, 17);
    hills.lineTo(28, 25);
    hills.closeSubpath();
    p.fillPath(hills, QColor(70, 150, 80));
    p.setBrush(QColor(250, 220, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(23, 11), 3, 3);
}
void Help(QPainter& p, const QColor&) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 110, 200));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
}

// By button index; the separators (8 and 13) have none.
Drawing DrawingOf(int index) {
    static const Drawing drawings[] = {
        nullptr,  PlaySelected,   PlayFolder,    NextTrack,         PreviousTrack,      Pause,
        Play,     StopAfterTrack, nullptr,       AddFolderToRoot,   AddFolderToCurrent, NewJukeBox,
        FindSong, nullptr,        BringInNormal, BringInEverywhere, BackgroundPicture,  Help};
    // The table has 18 entries, 0 to 17, and entry 0 is empty because buttons count from 1. A new
    // button needs an entry here, a higher limit and a case in Toolbar1_ButtonClick.
    if (index < 1 || index > 17) return nullptr;
    return drawings[index];
}

// The desktop's own icon of the same meaning, where the icon naming of the desktops has
// one; "" where none says what the button does.
const char* ThemeNameOf(int index) {
    switch (index) {
        case 3: return "media-skip-forward";
        case 4: return "media-skip-backward";
        case 5: return "media-playback-pause";
        case 6: return "media-playback-start";
        case 11: return "document-new";
        case 12: return "edit-find";
        case 16: return "preferences-desktop-wallpaper";
        case 17: return "help-contents";
        default: return "";
    }
}

// Draws at the size asked, in the palette of the moment: a change of the desktop's colours
// needs no new icons, and a large or sharp screen gets no blurred picture.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(Drawing drawing) : Draw(drawing) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QColor ink = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / qreal(Size), rect.height() / qreal(Size));
        Draw(*painter, ink);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(Draw); }

private:
    Drawing Draw;
};

}  // namespace

QIcon ToolbarIcon(int buttonIndex) {
    const Drawing drawing = DrawingOf(buttonIndex);
    if (drawing == nullptr) return {};
    QIcon drawn(new DrawnIconEngine(drawing));
    const QString themeName = ThemeNameOf(buttonIndex);
    return themeName.isEmpty() ? drawn : QIcon::fromTheme(themeName, drawn);
}

QIcon DrawnToolbarIcon(int buttonIndex) {
    const Drawing drawing = DrawingOf(buttonIndex);
    return drawing == nullptr ? QIcon() : QIcon(new DrawnIconEngine(drawing));
}

QIcon FrameIcon() {
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(FrameInk);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    Note(p, 8, 25, Accent);
    Note(p, 17, 21, Paper);
    p.end();
    return QIcon(picture);
}
