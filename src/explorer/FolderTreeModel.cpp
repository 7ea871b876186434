#include "explorer/FolderTreeModel.h"

#include "explorer/ExplorerIcons.h"
#include "explorer/JukeBoxTree.h"

FolderTreeModel::FolderTreeModel(JukeBoxTree& tree, QObject* parent) : QAbstractItemModel(parent), Tree(tree) {
    Tree.AddObserver(*this);
}

// Uses the tree one last time, so the tree must outlive this model.
FolderTreeModel::~FolderTreeModel() { Tree.RemoveObserver(*this); }

Folder* FolderTreeModel::FolderOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Folder*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::IndexOf(const Folder* folder) const {
    if (folder == nullptr) return {};
    // The row is the folder's stored position, so the index is right only while that position
    // matches the tree.
    return createIndex(folder->PositionAmongSiblings(), 0, const_cast<Folder*>(folder));
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    const Folder* above = FolderOf(parent);
    return createIndex(row, 0, above ? above->Child(row) : Tree.Root(row));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& index) const {
    const Folder* folder = FolderOf(index);
    return folder ? IndexOf(folder->Parent()) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const Folder* folder = FolderOf(parent);
    return folder ? folder->ChildCount() : Tree.RootCount();
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    const Folder* folder = FolderOf(index);
    if (folder == nullptr) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(folder->Text());
    if (role == Qt::DecorationRole)
        return ExplorerImage(folder->Selected() ? folder->SelectedImage() : folder->Image());
    return {};
}

bool FolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Folder* folder = FolderOf(index);
    const QString text = value.toString();
    // A folder is known by its name alone, so a name typed away to nothing is not taken; nor
    // is a name handed over while folders come, go or move, when the folder may be on its way
    // out.
    if (folder == nullptr || role != Qt::EditRole || text.trimmed().isEmpty() || Changing > 0) return false;
    // The same name again is no rename: nothing is sorted and nothing is changed.
    const std::string name = text.toStdString();
    if (name == folder->Text()) return true;
    Tree.SetFolderText(*folder, name);
    emit FolderLabelEdited(folder);
    return true;
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the space outside all folders, which can then take a drop too.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

void FolderTreeModel::FolderAboutToBeInserted(Folder* parent, int position) {
    ++Changing;
    beginInsertRows(IndexOf(parent), position, position);
}

void FolderTreeModel::FolderInserted(Folder&) {
    endInsertRows();
    --Changing;
}

void FolderTreeModel::FolderAboutToBeRemoved(Folder& folder) {
    if (FolderLeft != nullptr && FolderLeft == &folder) FolderLeft = nullptr;
    ++Changing;
    beginRemoveRows(IndexOf(folder.Parent()), folder.PositionAmongSiblings(), folder.PositionAmongSiblings());
}

void FolderTreeModel::FolderRemoved(Folder*, int) {
    endRemoveRows();
    --Changing;
}

void FolderTreeModel::FolderChanged(Folder& folder) {
    const QModelIndex index = IndexOf(&folder);
    emit dataChanged(index, index);
}

void FolderTreeModel::FoldersAboutToBeReordered() {
    ++Changing;
    emit layoutAboutToBeChanged();
    FoldersOfPersistentIndexes.clear();
    for (const QModelIndex& index : persistentIndexList()) FoldersOfPersistentIndexes.push_back(FolderOf(index));
}

void FolderTreeModel::FoldersReordered() {
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (std::size_t i = 0; i < FoldersOfPersistentIndexes.size(); ++i)
        after.push_back(IndexOf(FoldersOfPersistentIndexes[i]));
    changePersistentIndexList(before, after);
    FoldersOfPersistentIndexes.clear();
    emit layoutChanged();
    --Changing;
}

void FolderTreeModel::TreeAboutToBeReset() {
    FolderLeft = nullptr;
    ++Changing;
    beginResetModel();
}

void FolderTreeModel::TreeReset() {
    endResetModel();
    --Changing;
}

void FolderTreeModel::SelectedFolderAboutToChange(Folder* oldFolder) { FolderLeft = oldFolder; }

void FolderTreeModel::FolderSelected(Folder* folder) {
    // The open-folder image follows the selection.
    for (const Folder* changed : {static_cast<const Folder*>(FolderLeft), static_cast<const Folder*>(folder)}) {
        if (changed == nullptr) continue;
        const QModelIndex index = IndexOf(changed);
        // Both the folder left and the one now selected are repainted, since data() picks the
        // image by the Selected flag.
        emit dataChanged(index, index, {Qt::DecorationRole});
    }
    FolderLeft = nullptr;
}
