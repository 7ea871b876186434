#pragma once

#include <QKeyEvent>
#include <QRect>
#include <algorithm>
#include <QMouseEvent>

// How the explorer's notifications give the mouse and the keys: buttons 1 left, 2 right,
// 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt, added up; key codes as the desktop numbers
// them for the keys the windows act on (13 Enter, 46 Delete), Qt's own code otherwise.

inline int ButtonCode(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return 1;
    if (button == Qt::RightButton) return 2;
    if (button == Qt::MiddleButton) return 4;
    return 0;
}

inline int ShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
           (modifiers & Qt::AltModifier ? 4 : 0);
}

inline int KeyCodeOf(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
    if (event.key() == Qt::Key_Delete) return 46;
    return event.key();
}

// The keyboard's context-menu key and Shift+F10 ask for the menu a right click would give.
inline bool AsksForContextMenu(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

// Where a menu asked for from the keyboard opens, in the pane's viewport: at the current
// item, a little in from its left edge (an item as wide as a long song name has its middle
// far outside the pane), or at the top left of the pane when there is none in sight.
inline QPoint KeyboardMenuPoint(const QRect& item, const QRect& viewport) {
    if (!item.isValid() || !item.intersects(viewport)) return viewport.topLeft();
    const QPoint at(item.left() + std::min(item.width() / 2, 24), item.center().y());
    return QPoint(std::clamp(at.x(), viewport.left(), viewport.right()),
                  std::clamp(at.y(), viewport.top(), viewport.bottom()));
}
