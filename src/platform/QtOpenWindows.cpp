/*
 * Looks through the application's live widgets on each call, child widgets included, so no
 * separate list of open windows has to be kept.
 */
#include "platform/QtOpenWindows.h"

#include <QApplication>
#include <QWidget>

bool QtOpenWindows::IsWindowOpen(const std::string& name) const {
    const QString wanted = QString::fromStdString(name);
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget* widget : widgets)
        if (widget->isVisible() && widget->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}
