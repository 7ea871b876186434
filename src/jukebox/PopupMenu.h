#pragma once

#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A popup menu that answers with the number of the chosen item: items are numbered from 1
// in the order they were added, separators (caption "-") and submenu heads counted, and 0
// means the menu was dismissed. An item added with a parent item goes into that item's
// submenu, which the parent becomes. Each item keeps the key text it was added with.
class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Returns the new item's number. `parentItem` 0 = the menu itself.
    int AddItem(const QString& caption, const QString& key, int parentItem = 0, const QIcon& icon = {});

    // An item shown just before the item `beforeItem` of the menu itself, but numbered as the
    // last one added: a menu whose numbers are command codes takes an item in the middle
    // without changing the codes of those after it.
    int InsertItemBefore(int beforeItem, const QString& caption, const QString& key);

    int ItemCount() const { return static_cast<int>(Items.size()); }
    // Precondition: 1 <= item <= ItemCount().
    QString Caption(int item) const;
    QString Key(int item) const { return Items[static_cast<std::size_t>(item - 1)].Key; }
    QAction* Action(int item) const { return Items[static_cast<std::size_t>(item - 1)].Action; }
    QMenu& Menu() { return Root; }

    // Shows the menu at a point of the screen and waits for the choice.
    int Show(const QPoint& globalPosition);

    // Chooses in place of the user when set (tests, and callers that script a menu); it is
    // given the menu and returns an item number or 0.
    std::function<int(const PopupMenu&)> Chooser;
    // Where it was last shown, on the screen.
    QPoint ShownAt;

private:
    struct Item {
        QAction* Action = nullptr;
        QString Key;
        std::unique_ptr<QMenu> Submenu;
    };
    QMenu& MenuOf(int parentItem);

    std::unique_ptr<QStyle> LargerIcons;
    QMenu Root;
    std::vector<Item> Items;
};
