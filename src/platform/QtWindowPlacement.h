#pragma once

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "platform/WindowPlacement.h"

// A child window of a frame's window area moved (and shrunk when it must be) to lie wholly
// inside the area's visible part.
inline void FitIntoItsArea(QMdiSubWindow& child) {
    QMdiArea* area = child.mdiArea();
    if (area == nullptr) return;
    const QRect now = child.geometry();
    const QSize room = area->viewport()->size();
    const WindowRect fitted = FitInside({now.x(), now.y(), now.width(), now.height()}, room.width(), room.height());
    if (fitted != WindowRect{now.x(), now.y(), now.width(), now.height()})
        child.setGeometry(fitted.X, fitted.Y, fitted.Width, fitted.Height);
}

// Room kept for the frame a window manager puts round a window that has none yet: its title
// bar above, a border at the other sides.
inline constexpr int WindowManagerTitleRoom = 32;
inline constexpr int WindowManagerBorderRoom = 8;

// A window of its own placed over the middle of `over` (or of the screen when there is
// none) and, when that would take it past the screen's free part, moved and shrunk until it
// lies wholly inside, with room for a window manager's frame: its title bar and its buttons
// must stay where the user can reach them.
inline void PlaceOnTheScreen(QWidget& window, const QWidget* over) {
    QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect free = screen->availableGeometry();
    const WindowRect room{free.x() + WindowManagerBorderRoom, free.y() + WindowManagerTitleRoom,
                          free.width() - 2 * WindowManagerBorderRoom,
                          free.height() - WindowManagerTitleRoom - WindowManagerBorderRoom};
    const QRect middleOf = over != nullptr ? over->frameGeometry() : free;
    QRect wanted(QPoint(0, 0), window.size());
    wanted.moveCenter(middleOf.center());
    const WindowRect fitted = FitInside({wanted.x(), wanted.y(), wanted.width(), wanted.height()}, room);
    window.setGeometry(fitted.X, fitted.Y, fitted.Width, fitted.Height);
}
