#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class Folder;
class PVExplorer;

// The tree pane (pane 1) of an explorer: shows the folders, raises the pane's notifications
// (focus, mouse, keys, label edits) and carries folder drags within and between jukebox
// windows.
class FolderTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTreeView(PVExplorer& owner);

    Folder* FolderAt(const QPoint& position) const;
    using QTreeView::edit;
    // The folder whose name is being typed in place; none when no name is.
    Folder* FolderBeingRenamed() const;
    // Ends the typing of a name without taking it. The explorer calls for this before the
    // tree takes the folder away or moves the selection: the editor would otherwise hand its
    // text to a folder in the middle of going, or to one already gone.
    void CloseLabelEditor();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // True while the view takes the focus: the current item it then makes up for itself
    // (the first folder, when none is current) is no folder the user chose.
    bool TakingFocus = false;
    // Where the name is being typed; the editor is the view's widget for that index.
    QPersistentModelIndex RenamedIndex;
    PVExplorer* SourceOf(const QDropEvent& event) const;
    int ProposedEffect(const QDropEvent& event, const PVExplorer& source) const;

    PVExplorer& Owner;
};
