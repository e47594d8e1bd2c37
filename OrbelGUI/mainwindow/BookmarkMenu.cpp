/*
 * Fills a favourites menu from the user database and turns clicks and keys into calls on the main
 * window's views. Opening the menu rereads the records and rebuilds the entries below the
 * separator; a click is matched by position in two parallel vectors and handed to lookAtBookmark.
 * Adding writes straight to the database, so a new bookmark is listed from the next opening on.
 */
#include "OrbelGUI/mainwindow/BookmarkMenu.h"

#include "app/Prompt.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

BookmarkMenu::BookmarkMenu(QWidget* mainWindow, BookmarkViews* views)
    : QObject(mainWindow)
    , window(mainWindow)
    , views(views)
    , bookmarkMenu(new QMenu(mainWindow))
{
    connect(bookmarkMenu, &QMenu::aboutToShow, this, &BookmarkMenu::slot_Update_Bookmarks);
    addBookmarkAction = bookmarkMenu->addAction(tr("Aktuelle Ansicht speichern"));
    addBookmarkAction->setShortcut(QKeySequence(QStringLiteral("F10")));
    // Shows the key in the menu without competing for it. With a wider context it would clash with
    // the QShortcut on the same key below, and Qt would report an ambiguous key instead of
    // activating either.
    addBookmarkAction->setShortcutContext(Qt::WidgetShortcut);
    editBookmarksAction = bookmarkMenu->addAction(tr("Liste bearbeiten"));
    editBookmarksAction->setShortcut(QKeySequence(QStringLiteral("Shift+F10")));
    editBookmarksAction->setShortcutContext(Qt::WidgetShortcut);
    bookmarkMenu->addSeparator();
    connect(addBookmarkAction, &QAction::triggered, this, &BookmarkMenu::slot_Add_Bookmark);
    connect(editBookmarksAction, &QAction::triggered, this, &BookmarkMenu::slot_Edit_Bookmarks);
    // The keys work with the menu closed, wherever the focus is.
    auto* addKey = new QShortcut(QKeySequence(QStringLiteral("F10")), mainWindow);
    addKey->setContext(Qt::ApplicationShortcut);
    connect(addKey, &QShortcut::activated, this, &BookmarkMenu::slot_Add_Bookmark);
    auto* editKey = new QShortcut(QKeySequence(QStringLiteral("Shift+F10")), mainWindow);
    editKey->setContext(Qt::ApplicationShortcut);
    connect(editKey, &QShortcut::activated, this, &BookmarkMenu::slot_Edit_Bookmarks);
    // Fires for the two fixed actions too; slot_Bookmark_selected finds them in no entry and does
    // nothing.
    connect(bookmarkMenu, &QMenu::triggered, this, &BookmarkMenu::slot_Bookmark_selected);
}

BookmarkMenu::~BookmarkMenu() = default;

// Compares addresses, so pass a pointer from the current records; null when none matches.
QAction* BookmarkMenu::entryOf(const BookmarkRecord* record) const
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].get() == record)
            return entries[i];
    return nullptr;
}

void BookmarkMenu::slot_Add_Bookmark()
{
    // The proposal counts the bookmarks listed when the menu last opened.
    QString name = QString::asprintf("Favorit %i", static_cast<int>(records.size()) + 1);
    if (!promptTextInput(window, tr("Favoriten"), tr("Name:"), name))
        return;
    BookmarkRecord record;
    record.setName(name);
    // target tells the kinds apart: 2 is a 3D view with eye and look-at point, 1 a 2D view whose
    // look-at point is the origin.
    if (views->is3DPageCurrent()) {
        P3D eye(0, 0, 0);
        P3D lookAt(0, 0, 0);
        views->camera3D(eye, lookAt);
        record.target = 2;
        record.setEye(eye);
        record.setPoi(lookAt);
    } else {
        record.target = 1;
        record.setEye(views->camera2D());
        record.setPoi(P3D(0, 0, 0));
    }
    UserDatabase::instance()->addBookmark(record);
}

void BookmarkMenu::slot_Edit_Bookmarks()
{
    views->editBookmarks();
}

void BookmarkMenu::slot_Update_Bookmarks()
{
    records = UserDatabase::instance()->bookmarks();
    const QList<QAction*> actions = bookmarkMenu->actions();
    // Indexes 0 to 2 are the fixed actions and the separator. With two bookmarks listed there are
    // five actions, and 3 and 4 go; actions is a copy, so removing does not shift the indexes.
    for (int i = 3; i < actions.size(); ++i) {
        bookmarkMenu->removeAction(actions[i]);
        delete actions[i];
    }
    entries.clear();
    for (const auto& record : records) {
        const QIcon icon(record->target == 1 ? QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/2D_32.png")
                                             : QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/3D_32.png"));
        entries.push_back(bookmarkMenu->addAction(icon, record->name()));
    }
}

void BookmarkMenu::slot_Bookmark_selected(QAction* action)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (entries[i] == action)
            views->lookAtBookmark(records[i].get());
}
