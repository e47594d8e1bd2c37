// The bookmark editor over a settings database in a scratch folder.
#include "MainWindowTestSupport.h"

#include "OrbelGUI/mainwindow/WinEditBookmarks.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace bookmark_editor_test {

namespace {

// Leaves the given product current in the shared database, so the last call in a test decides
// whose bookmarks the editor lists. The assertion needs a void function, and when it fails it ends
// this helper only, not the test.
void addBookmarks(const QString& product, const std::vector<std::pair<int, QString>>& marks)
{
    UserDatabase* db = mainwindowtest::database();
    db->setProduct(product);
    for (const auto& [target, name] : marks) {
        BookmarkRecord record(target, P3D(1, 2, 3), P3D(4, 5, 6), name);
        db->addBookmark(record);
        // The record is passed by name because addBookmark fills in its id.
        ASSERT_GT(record.id, 0);
    }
}

QStringList listed(const WinEditBookmarks& editor)
{
    QStringList names;
    for (int i = 0; i < editor.listWidget->count(); ++i)
        names << editor.listWidget->item(i)->text();
    return names;
}

} // namespace

TEST(WinEditBookmarks, FormAndListOfTheCurrentProductOnly)
{
    // The other product goes in first, so that "FORM" is the current one when the list is filled
    // and "Fremd" has to stay out of it.
    addBookmarks(mainwindowtest::product("OTHER"), { { 1, QStringLiteral("Fremd") } });
    addBookmarks(
        mainwindowtest::product("FORM"), { { 1, QStringLiteral("Rathaus") }, { 2, QStringLiteral("Gipfel") } });

    WinEditBookmarks editor(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    EXPECT_EQ(editor.objectName(), "gui_EditBookmarks");
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Favoriten bearbeiten"));
    EXPECT_EQ(editor.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(editor.buttonDel->text(), QString::fromUtf8("Löschen"));
    EXPECT_EQ(editor.buttonClose->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(editor.buttonSelect->text(), QString::fromUtf8("Springe zu Favorit"));
    // The constructor loads nothing; records and rows come with fillList, which also shows the
    // dialog.
    EXPECT_TRUE(editor.records().empty());

    editor.fillList();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(listed(editor), QStringList({ "Rathaus", "Gipfel" }));
    EXPECT_EQ(editor.listWidget->currentRow(), 0);
    EXPECT_TRUE(editor.buttonDel->isEnabled());
    EXPECT_TRUE(editor.buttonSelect->isEnabled());
    // The 2D and the 3D picture tell the two kinds apart.
    EXPECT_NE(editor.listWidget->item(0)->icon().cacheKey(), editor.listWidget->item(1)->icon().cacheKey());
    // Different keys would also be found if one of the two icons were null, so the first is
    // checked by itself.
    EXPECT_FALSE(editor.listWidget->item(0)->icon().isNull());
}

// Starting from A, B, C with row 1 current, the three clicks delete B, then A, then C, because
// each reload makes row 0 current again.
TEST(WinEditBookmarks, DeleteReloadsWithTheFirstRowCurrentUntilEmpty)
{
    addBookmarks(mainwindowtest::product("DELETE"),
        { { 1, QStringLiteral("A") }, { 2, QStringLiteral("B") }, { 1, QStringLiteral("C") } });
    WinEditBookmarks editor(nullptr, Qt::Dialog);
    editor.fillList();
    editor.listWidget->setCurrentRow(1);
    editor.buttonDel->click();
    EXPECT_EQ(listed(editor), QStringList({ "A", "C" }));
    EXPECT_EQ(editor.listWidget->currentRow(), 0);
    editor.buttonDel->click();
    editor.buttonDel->setEnabled(true); // as a shortcut would find it: still nothing without a row
    editor.buttonDel->click();
    EXPECT_TRUE(listed(editor).isEmpty());
    EXPECT_EQ(editor.listWidget->currentRow(), -1);
    EXPECT_FALSE(editor.buttonDel->isEnabled());
    EXPECT_FALSE(editor.buttonSelect->isEnabled());
    // The rows alone could have been cleared, so the database is asked as well.
    EXPECT_TRUE(mainwindowtest::database()->bookmarks().empty());
}

TEST(WinEditBookmarks, SelectHandsOverTheRowAndCloses)
{
    addBookmarks(mainwindowtest::product("SELECT"), { { 1, QStringLiteral("Eins") }, { 2, QStringLiteral("Zwei") } });
    WinEditBookmarks editor(nullptr, Qt::Dialog);
    QSignalSpy chosen(&editor, &WinEditBookmarks::sigLookAtBookmark);
    editor.fillList();
    editor.listWidget->setCurrentRow(1);
    editor.buttonSelect->click();
    ASSERT_EQ(chosen.count(), 1);
    // The spy keeps the pointer, not a copy of the record, so it is read here, before fillList is
    // called again.
    auto* record = chosen.at(0).at(0).value<BookmarkRecord*>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name(), "Zwei");
    EXPECT_EQ(record->target, 2);
    // The third number of the eye position that addBookmarks gives each record.
    EXPECT_EQ(record->eye().z, 3);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.records().size(), 2u); // not reloaded

    // Close only hides; without a current row select only hides as well.
    editor.fillList();
    editor.buttonClose->click();
    EXPECT_FALSE(editor.isVisible());
    editor.fillList();
    // This must follow fillList, which makes the first row current.
    editor.listWidget->setCurrentRow(-1);
    // click() does nothing on a disabled button, so it is enabled to make sure the slot really
    // runs without a row.
    editor.buttonSelect->setEnabled(true);
    editor.buttonSelect->click();
    // Still the one signal from the first selection.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(editor.isVisible());
}

} // namespace bookmark_editor_test
