#pragma once

#include <QPixmap>
#include <QTreeView>

#include "explorer/SongColumnLayout.h"

class QHeaderView;
class QMenu;

class PVExplorer;

// The list pane (pane 2) of an explorer: the songs of the folder on display with their rank
// icons, several of them selectable at once (the selection lives in the tree and is mirrored
// here both ways), the clickable column header, and the background picture behind the rows.
//
// A flat list of rows all of one height, so a folder of 100,000 songs is shown and scrolled
// at once. Its columns are the name column and the tag columns the user chose, in the
// order and widths chosen (SongColumnLayout.h), the "Key" column always hidden; a right
// click on the header offers every column to show or hide. The model's rows are the songs
// the filter lets through: the view speaks to the tree in positions of the folder.
class SongListView : public QTreeView {
    Q_OBJECT

public:
    explicit SongListView(PVExplorer& owner);

    void setModel(QAbstractItemModel* model) override;

    // The model's columns and header changed: widths, hidden columns.
    void ApplyColumns();
    // The columns as they show now / shows them so.
    SongColumnLayout ColumnLayout() const;
    void ApplyColumnLayout(const SongColumnLayout& layout);
    // The header's menu: every column with a check mark that shows or hides it; the name
    // column is checked and cannot be unchecked. Made anew for each showing.
    QMenu* MakeColumnMenu(QWidget* parent);

signals:
    // The user showed, hid, moved or resized a column.
    void ColumnLayoutChangedByUser();

public:
    // The picture ("" for none, with or without a leading "file:" and slashes), drawn once
    // in the middle of the pane or tiled over all of it. Only a regular file of at most
    // MaxPictureFileBytes is read; anything else shows no picture.
    void SetBackgroundPicture(const QString& path, bool tiled);
    const QPixmap& BackgroundPicture() const { return Picture; }
    bool BackgroundIsTiled() const { return Tiled; }

    // Mirrors the tree's selected flags in the view: one song, or the whole list.
    void ShowSongSelection(int position);
    void ShowWholeSelection();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // The selected songs leave as their files, copied: a file manager must never move a
    // song away from under the library.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void TellTreeTheSelection(const QItemSelection& selection, bool selected);
    int ModelColumnOf(const SongColumnLayout::Entry& entry) const;
    void ColumnChangedByUser();
    class SongListModel* Songs() const;

    PVExplorer& Owner;
    bool ApplyingLayout = false;
    // The layout last applied or chosen, with the widths of the hidden columns.
    SongColumnLayout Layout = DefaultSongColumnLayout();
    int LaidOutColumns = -1;
    QPixmap Picture;
    bool Tiled = false;
    bool Mirroring = false;
};
