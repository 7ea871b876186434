#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main frame: a multiple-document window that holds the jukebox windows and the player
// window, with the menu bar, the toolbar and the recent-file items. It shows what the
// commands need and tells them what the user chose; the commands themselves live with
// whoever connects to the menu items (each item is found by its name, "mnuSave").
class frmMDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDIForm1(QWidget* parent = nullptr);

    // Where the child windows live.
    QMdiArea* ChildArea() const { return Area; }
    // Puts a jukebox window into the frame as one of its child windows.
    QMdiSubWindow* AddJukeBoxWindow(QWidget* window);

    // The menu item of that name ("mnuSave", "mnuTheFiles1"); nullptr when there is none.
    QAction* MenuItem(const QString& name) const;
    // The top-level menus in their order.
    const std::array<QMenu*, 6>& TopMenus() const { return Menus; }

    QToolBar* Toolbar1() const { return Tools; }
    // Toolbar button 1..17 (8 and 13 are separators); nullptr outside.
    QAction* ToolbarButton(int index) const;

    // Refreshes the recent-file items from the three captions: an item whose caption is ""
    // stays as it was; the first non-empty one creates the items it needs and shows the
    // separator before them.
    void UpdateTheMenuControlArray(const std::array<std::string, 3>& captions);

    // Cascade or tile horizontally, the player window minimized first when it is open.
    void mnuCascade_Click();
    void mnuTile_Click();
    void mnuArrageIcons_Click();

    // What the frame does on its menu and toolbar is given by whoever runs the program.
    // Run when a menu item of that name is chosen; the toolbar runs its button's handler.
    void OnMenuItem(const QString& name, std::function<void()> handler);
    void OnToolbarButton(std::function<void(int index)> handler) { ToolbarHandler = std::move(handler); }
    // Run with 1, 2 or 3 when a recent-file item is chosen.
    void OnRecentFile(std::function<void(int index)> handler) { RecentFileHandler = std::move(handler); }
    // Exit: run when the frame closes, before it goes (the child windows ask their save
    // questions while the program's objects are all still there). False when the user
    // cancelled it: the frame then stays open and nothing more is done.
    void OnExit(std::function<bool()> handler) { ExitHandler = std::move(handler); }

    // Unloads every visible child window, the last opened first.
    void UnloadAllWindows();

    // The frame's size and place between runs.
    void RestoreGeometry();
    void SaveGeometry() const;

signals:
    // The frame has closed: Exit has run.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void MinimizePlayerWindowWhenOpen();
    void Toolbar1_ButtonClick(int index);

    QMdiArea* Area;
    std::array<QMenu*, 6> Menus{};
    QToolBar* Tools = nullptr;
    QAction* RecentFilesSeparator = nullptr;
    std::array<QAction*, 3> RecentFiles{};
    std::function<void(int)> ToolbarHandler;
    std::function<void(int)> RecentFileHandler;
    std::function<bool()> ExitHandler;
    bool Exiting = false;
};

inline constexpr const char* FrameCaption = "The Ovrane of all MP3 Organizers";
