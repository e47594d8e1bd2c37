#pragma once

#include "app/UserDatabase.h"

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// What the bookmark menu needs of the main window: which view is shown, its camera, and the jump.
class BookmarkViews {
public:
    virtual ~BookmarkViews() = default;
    virtual bool is3DPageCurrent() const = 0;
    // The 3D camera's eye and look-at point; false when there is no 3D camera.
    virtual bool camera3D(P3D& eye, P3D& lookAt) const = 0;
    // The 2D view's camera position.
    virtual P3D camera2D() const = 0;
    // Moves the views to the bookmark (switching the page to its view).
    virtual void lookAtBookmark(BookmarkRecord* bookmark) = 0;
    // Opens the bookmark editor.
    virtual void editBookmarks() = 0;
};

// The favourites menu of the ribbon: "Aktuelle Ansicht speichern" (F10), "Liste bearbeiten"
// (Shift+F10), then the current product's bookmarks, read anew each time the menu opens. F10 and
// Shift+F10 also act application-wide while the menu is closed.
class BookmarkMenu : public QObject {
    Q_OBJECT
public:
    BookmarkMenu(QWidget* mainWindow, BookmarkViews* views);
    ~BookmarkMenu() override;

    QMenu* menu() const { return bookmarkMenu; }
    QAction* addAction() const { return addBookmarkAction; }
    QAction* editAction() const { return editBookmarksAction; }
    // The records listed when the menu last opened, each with its entry.
    const std::vector<std::unique_ptr<BookmarkRecord>>& bookmarks() const { return records; }
    QAction* entryOf(const BookmarkRecord* record) const;

public slots:
    // Asks for a name and stores the shown view.
    void slot_Add_Bookmark();
    void slot_Edit_Bookmarks();
    void slot_Update_Bookmarks();
    void slot_Bookmark_selected(QAction* action);

private:
    QWidget* window;
    BookmarkViews* views;
    QMenu* bookmarkMenu; // owned by the main window
    QAction* addBookmarkAction;
    QAction* editBookmarksAction;
    std::vector<std::unique_ptr<BookmarkRecord>> records;
    std::vector<QAction*> entries; // parallel to records, owned by the menu
};
