#pragma once

#include <QAbstractItemModel>
#include <vector>

#include "explorer/JukeBoxTreeObserver.h"

class JukeBoxTree;

// The tree pane's item model: the folders of a jukebox tree as they are, one row per folder
// under its parent. It holds nothing of its own; each change of the tree arrives as the
// tree's structural notification and becomes the matching begin/end pair.
class FolderTreeModel : public QAbstractItemModel, private JukeBoxTreeObserver {
    Q_OBJECT

public:
    explicit FolderTreeModel(JukeBoxTree& tree, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    Folder* FolderOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Folder* folder) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user gave a folder a new name in place.
    void FolderLabelEdited(Folder* folder);

private:
    void FolderAboutToBeInserted(Folder* parent, int position) override;
    void FolderInserted(Folder& folder) override;
    void FolderAboutToBeRemoved(Folder& folder) override;
    void FolderRemoved(Folder* parent, int position) override;
    void FolderChanged(Folder& folder) override;
    void FoldersAboutToBeReordered() override;
    void FoldersReordered() override;
    void TreeAboutToBeReset() override;
    void TreeReset() override;
    void SelectedFolderAboutToChange(Folder* oldFolder) override;
    void FolderSelected(Folder* folder) override;

    JukeBoxTree& Tree;
    std::vector<Folder*> FoldersOfPersistentIndexes;
    Folder* FolderLeft = nullptr;
    // Above 0 between the two halves of a structural change of the tree.
    int Changing = 0;
};
