#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "explorer/FolderTreeModel.h"
#include "explorer/FolderTreeView.h"
#include "explorer/PVExplorer.h"

// What a file manager sends when files are dragged out of it: one percent-encoded URL a
// line, CR LF after each; a URL of the web among them, which no file manager drop lacks
// for long.
inline std::unique_ptr<QMimeData> FileManagerDragData(const std::vector<std::string>& paths) {
    QByteArray list;
    for (const std::string& path : paths)
        list += QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded() + "\r\n";
    list += "http://example.com/elsewhere.mp3\r\n";
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", list);
    return data;
}

// Drags the data into the explorer's tree pane, over the folder (none: below the last one),
// and drops it there, as the windowing system delivers a drag from another program.
// Whether the pane took the drop.
inline bool DropOnFolderPane(PVExplorer& explorer, const Folder* folder, const QMimeData& data) {
    FolderTreeView& pane = *explorer.FolderPane();
    QWidget* viewport = pane.viewport();
    QPoint at(10, viewport->height() - 3);
    if (folder != nullptr) {
        const QModelIndex index = explorer.FolderModel()->IndexOf(folder);
        pane.scrollTo(index);
        at = pane.visualRect(index).center();
    }
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}
