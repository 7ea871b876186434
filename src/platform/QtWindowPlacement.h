#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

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
