/*
 * Paints the toolbar and window icons in code, so no image files are needed. ToolbarIcon looks up
 * a drawing function by button number, and Drawn runs it on a transparent pixmap and wraps the
 * result as an icon. The drawings are put together from a few shared shapes, painted from back to
 * front. Shapes leave their pen and brush set on the painter, so each drawing must set its own
 * before it paints directly.
 */
#include "frame/FrameIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The drawings use fixed coordinates meant for this size; changing it alone would crop them or
// leave a margin, not scale them.
constexpr int Size = 32;
const QColor Ink(40, 56, 92);
const QColor Accent(222, 142, 36);
const QColor Paper(250, 246, 232);

using Drawing = void (*)(QPainter&);

// Height is fixed from 7 to 25 with the tip at 16, the middle of the icon. Triangle(p, 8, 17) has
// its tip at (25, 16). fillPath takes its colour directly and ignores the painter's pen and brush.
void Triangle(QPainter& p, qreal left, qreal width, bool pointingRight = true) {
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

void Folder(QPainter& p) {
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

void Magnifier(QPainter& p, qreal x, qreal y) {
    p.setPen(QPen(Ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(200, 228, 250, 200));
    p.drawEllipse(QPointF(x, y), 6, 6);
    // The handle starts 4.5 right and 4.5 down, about 6.4 from the centre, so it begins just
    // outside the lens of radius 6.
    p.drawLine(QPointF(x + 4.5, y + 4.5), QPointF(x + 10, y + 10));
}

void PlaySelected(QPainter& p) {
    Triangle(p, 6, 16);
    Note(p, 20, 27, Accent);
}
void PlayFolder(QPainter& p) {
    Folder(p);
    Triangle(p, 11, 11);
}
void NextTrack(QPainter& p) {
    Triangle(p, 5, 10);
    Triangle(p, 14, 10);
    // The second triangle ends at 14 + 10 = 24, where the bar begins, so the two touch.
    p.fillRect(QRectF(24, 7, 3, 18), Ink);
}
void PreviousTrack(QPainter& p) {
    p.fillRect(QRectF(5, 7, 3, 18), Ink);
    Triangle(p, 8, 10, false);
    Triangle(p, 17, 10, false);
}
void Pause(QPainter& p) {
    p.fillRect(QRectF(8, 7, 6, 18), Ink);
    p.fillRect(QRectF(18, 7, 6, 18), Ink);
}
void Play(QPainter& p) { Triangle(p, 8, 17); }
void StopAfterTrack(QPainter& p) {
    Triangle(p, 3, 11);
    p.fillRect(QRectF(17, 9, 12, 12), QColor(190, 40, 40));
}
void AddFolderToRoot(QPainter& p) {
    Folder(p);
    Plus(p, 24, 8);
}
void AddFolderToCurrent(QPainter& p) {
    // Shift and scale apply to the rear folder only. Without the restore, the front folder and the
    // plus would shrink too.
    p.save();
    p.translate(4, 2);
    p.scale(0.8, 0.8);
    Folder(p);
    p.restore();
    Folder(p);
    Plus(p, 24, 8);
}
void NewJukeBox(QPainter& p) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(5, 4, 20, 24), 2, 2);
    Note(p, 11, 22, Ink);
    Plus(p, 24, 8);
}
void FindSong(QPainter& p) {
    Note(p, 6, 24, Accent);
    Magnifier(p, 18, 13);
}
void BringInNormal(QPainter& p) {
    Folder(p);
    Note(p, 10, 24, Ink);
    // Note has just removed the pen; without this one the arrow would not appear.
    p.setPen(QPen(QColor(40, 140, 60), 2.6));
    p.drawLine(QPointF(22, 3), QPointF(22, 11));
    p.drawLine(QPointF(18, 7), QPointF(22, 11));
    p.drawLine(QPointF(26, 7), QPointF(22, 11));
}
void BringInEverywhere(QPainter& p) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(170, 180, 196));
    p.drawRoundedRect(QRectF(3, 16, 22, 10), 2, 2);
    p.setBrush(QColor(80, 210, 90));
    p.drawEllipse(QPointF(20, 21), 1.6, 1.6);
    Magnifier(p, 14, 9);
}
void BackgroundPicture(QPainter& p) {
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
void Help(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 110, 200));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    // A size in pixels keeps the question mark in proportion to the circle whatever the screen's
    // resolution.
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

QIcon Drawn(Drawing drawing) {
    QPixmap picture(Size, Size);
    // A new pixmap has undefined contents, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    // Painting must be finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}

}  // namespace

QIcon ToolbarIcon(int buttonIndex) {
    const Drawing drawing = DrawingOf(buttonIndex);
    // Drawn calls its argument without a test, so separators and unknown numbers get an empty icon
    // here.
    return drawing == nullptr ? QIcon() : Drawn(drawing);
}

QIcon FrameIcon() {
    // The lambda becomes a plain function pointer, which works only while it captures nothing.
    return Drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        Note(p, 8, 25, Accent);
        Note(p, 17, 21, Paper);
    });
}
