#include "desktop/WindowToFront.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

void BringWindowToFront(QWidget* widget) {
    if (widget == nullptr) return;
    if (auto* child = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) {
        if (child->isMinimized()) child->showNormal();
        if (child->mdiArea() != nullptr) child->mdiArea()->setActiveSubWindow(child);
    }
    QWidget* top = widget->window();
    top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    top->show();
    top->raise();
    top->activateWindow();
}
