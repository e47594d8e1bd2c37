#pragma once

#include "OrbelGUI/mainwindow/GUI_EditBookmarks.h"

#include <QDialog>

#include <memory>
#include <vector>

#include "app/UserDatabase.h"

#include <QMetaType>

// The bookmark editor: lists the current product's bookmarks of the settings database, deletes the
// chosen one or hands it to the main window to jump to. Hidden, never destroyed, when it closes.
// A closed database gives an empty list and ignores deletions; no messages.
class WinEditBookmarks : public QDialog, public Ui_gui_EditBookmarks {
    Q_OBJECT
public:
    WinEditBookmarks(QWidget* parent, Qt::WindowFlags flags);
    ~WinEditBookmarks() override;

    // Shows the dialog and loads the list anew; the first row becomes the current one.
    void fillList();
    // The records of the last load, one per row of the list.
    const std::vector<std::unique_ptr<BookmarkRecord>>& records() const { return bookmarkRecords; }

public slots:
    void slotDelete();
    void slotClose();
    void slotSelect();
    void updateList();

signals:
    // The chosen bookmark (owned by the dialog until its next load) is to be shown.
    void sigLookAtBookmark(BookmarkRecord* bookmark);

private:
    BookmarkRecord* currentRecord() const;

    std::vector<std::unique_ptr<BookmarkRecord>> bookmarkRecords;
};
Q_DECLARE_METATYPE(BookmarkRecord*)
