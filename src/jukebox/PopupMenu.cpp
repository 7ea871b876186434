#include "jukebox/PopupMenu.h"

#include <QProxyStyle>

namespace {

// Menu icons a little larger than the desktop's smallest, so that the rank meters, twice as
// wide as high, still read in the menu.
class PopupMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_SmallIconSize) return 24;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

PopupMenu::PopupMenu() : LargerIcons(std::make_unique<PopupMenuStyle>()) { Root.setStyle(LargerIcons.get()); }

PopupMenu::~PopupMenu() {
    // Submenus go before the menu that shows them.
    for (Item& item : Items) {
        // The action is detached while its submenu still exists; Items is then destroyed before
        // Root, and the shared style last, as members go in reverse order of declaration.
        if (item.Submenu) item.Action->setMenu(nullptr);
    }
}

QMenu& PopupMenu::MenuOf(int parentItem) {
    if (parentItem < 1 || parentItem > ItemCount()) return Root;
    Item& parent = Items[static_cast<std::size_t>(parentItem - 1)];
    // The submenu is made when the first child arrives, and later children of the same parent
    // reuse it.
    if (!parent.Submenu) {
        parent.Submenu = std::make_unique<QMenu>(parent.Action->text());
        parent.Submenu->setStyle(LargerIcons.get());
        parent.Action->setMenu(parent.Submenu.get());
    }
    return *parent.Submenu;
}

int PopupMenu::AddItem(const QString& caption, const QString& key, int parentItem, const QIcon& icon) {
    QMenu& menu = MenuOf(parentItem);
    QAction* action = caption == "-" ? menu.addSeparator() : menu.addAction(icon, caption);
    const int number = ItemCount() + 1;
    action->setData(number);
    Items.push_back({action, key, nullptr});
    return number;
}

int PopupMenu::InsertItemBefore(int beforeItem, const QString& caption, const QString& key) {
    auto* action = new QAction(caption, &Root);
    Root.insertAction(Action(beforeItem), action);
    const int number = ItemCount() + 1;
    action->setData(number);
    Items.push_back({action, key, nullptr});
    return number;
}

QString PopupMenu::Caption(int item) const {
    const QAction* action = Action(item);
    return action->isSeparator() ? QString("-") : action->text();
}

int PopupMenu::Show(const QPoint& globalPosition) {
    ShownAt = globalPosition;
    if (Chooser) return Chooser(*this);
    const QAction* chosen = Root.exec(globalPosition);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}
