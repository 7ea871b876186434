#pragma once

#include <QPixmap>
#include <QListView>

class QHeaderView;

class PVExplorer;

// The list pane (pane 2) of an explorer: the songs of the folder on display with their rank
// icons, several of them selectable at once (the selection lives in the tree and is mirrored
// here both ways), the clickable column header, and the background picture behind the rows.
//
// A list of rows all of one size under a header of its own: such a list keeps nothing per
// row, so a folder of 100,000 songs is shown and scrolled at once. The list shows the name
// column; the header shows every column the tree has (the "Key" column hidden).
class SongListView : public QListView {
    Q_OBJECT

public:
    explicit SongListView(PVExplorer& owner);

    QHeaderView* header() const { return Header; }
    void setModel(QAbstractItemModel* model) override;

    // The model's columns and header changed: widths, hidden columns.
    void ApplyColumns();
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
    void updateGeometries() override;
    // The selected songs leave as their files, copied: a file manager must never move a
    // song away from under the library.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void TellTreeTheSelection(const QItemSelection& selection, bool selected);

    PVExplorer& Owner;
    QHeaderView* Header;
    QPixmap Picture;
    bool Tiled = false;
    bool Mirroring = false;
};
