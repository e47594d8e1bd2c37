// The favourites menu: what it stores for each view, what it lists, and its keys.
#include "MainWindowTestSupport.h"

#include "OrbelGUI/mainwindow/BookmarkMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace bookmark_menu_test {

using namespace mainwindowtest;

namespace {

// Stands in for the main window's views. The cameras answer with fixed positions that share no
// number, so a stored bookmark tells which camera it came from; shown and edits record what the
// menu asked for.
class FakeViews : public BookmarkViews {
public:
    bool is3DPageCurrent() const override { return page3D; }
    bool camera3D(P3D& eye, P3D& lookAt) const override
    {
        eye = P3D(10, 20, 30);
        lookAt = P3D(40, 50, 60);
        return true;
    }
    P3D camera2D() const override { return P3D(7, 8, 9); }
    void lookAtBookmark(BookmarkRecord* bookmark) override { shown << bookmark->name(); }
    void editBookmarks() override { ++edits; }
    bool page3D = false;
    QStringList shown;
    int edits = 0;
};

// Each test works under a product named after itself, so bookmarks stored by one test don't turn
// up in another. The menu is declared last because it takes pointers to the window and the views;
// it is therefore built after them and destroyed before them.
class BookmarkMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database()->setProduct(product(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // A separator has no text and shows up as an empty string.
    QStringList entryTexts() const
    {
        QStringList texts;
        for (QAction* a : menu.menu()->actions())
            texts << a->text();
        return texts;
    }
    ScriptedPrompter prompts;
    FakeViews views;
    QWidget window;
    BookmarkMenu menu { &window, &views };
};

} // namespace

TEST_F(BookmarkMenuTest, StoresTheShownViewUnderTheNameGiven)
{
    // The 2D page stores target 1 with the 2D camera as eye and a zero point of interest; the 3D
    // page stores target 2 with both points of camera3D.
    struct Case {
        bool page3D;
        const char* name;
        int target;
        P3D eye;
        P3D poi;
    } cases[] = {
        { false, "Stadt", 1, P3D(7, 8, 9), P3D(0, 0, 0) }, { true, "Berg", 2, P3D(10, 20, 30), P3D(40, 50, 60) },
        { false, "", 1, P3D(7, 8, 9), P3D(0, 0, 0) }, // an empty name is stored as it is
    };
    for (const Case& c : cases) {
        views.page3D = c.page3D;
        // One answer for each call; the call after the loop gets none, which counts as cancelling.
        prompts.inputs = { QString::fromLatin1(c.name) };
        menu.slot_Add_Bookmark();
    }
    // Cancelled: nothing stored.
    menu.slot_Add_Bookmark();

    // The proposal counts what the menu listed when it last opened: never opened, so 1 each time.
    EXPECT_EQ(prompts.proposals, QStringList({ "Favorit 1", "Favorit 1", "Favorit 1", "Favorit 1" }));
    EXPECT_EQ(prompts.titles.first(), "Favoriten");
    EXPECT_EQ(prompts.texts.first(), "Name:");

    const auto stored = database()->bookmarks();
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i]->name(), cases[i].name);
        EXPECT_EQ(stored[i]->target, cases[i].target);
        EXPECT_EQ(stored[i]->eye().x, cases[i].eye.x);
        EXPECT_EQ(stored[i]->eye().z, cases[i].eye.z);
        EXPECT_EQ(stored[i]->poi().y, cases[i].poi.y);
    }

    // Opening lists the three stored bookmarks, so the next proposal is 3 + 1. That prompt gets no
    // answer either, but its proposal is still recorded.
    menu.slot_Update_Bookmarks();
    menu.slot_Add_Bookmark();
    EXPECT_EQ(prompts.proposals.last(), "Favorit 4");
}

TEST_F(BookmarkMenuTest, OpeningListsTheProductsBookmarksAndAnEntryShowsIt)
{
    // Two fixed entries and the separator come first, which is why the bookmarks start at index 3
    // below.
    EXPECT_EQ(entryTexts(), QStringList({ "Aktuelle Ansicht speichern", "Liste bearbeiten", "" }));
    for (const char* name : { "Eins", "Zwei" }) {
        // "Eins" gets target 1 and "Zwei" target 2, so that their icons must differ.
        BookmarkRecord record(name[0] == 'E' ? 1 : 2, P3D(0, 0, 0), P3D(0, 0, 0), QString::fromLatin1(name));
        database()->addBookmark(record);
    }
    database()->setProduct(product("Fremd"));
    BookmarkRecord foreign(1, P3D(0, 0, 0), P3D(0, 0, 0), QStringLiteral("Fremd"));
    database()->addBookmark(foreign);
    database()->setProduct(product(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    // Opened twice: the entries are rebuilt, not added again.
    menu.slot_Update_Bookmarks();
    menu.slot_Update_Bookmarks();
    EXPECT_EQ(entryTexts(), QStringList({ "Aktuelle Ansicht speichern", "Liste bearbeiten", "", "Eins", "Zwei" }));
    const QList<QAction*> actions = menu.menu()->actions();
    EXPECT_NE(actions[3]->icon().cacheKey(), actions[4]->icon().cacheKey());

    // Emitting the menu's signal directly chooses an entry without opening the menu on screen.
    menu.menu()->triggered(actions[4]);
    EXPECT_EQ(views.shown, QStringList({ "Zwei" }));
    // The fixed entries show no bookmark.
    menu.menu()->triggered(menu.editAction());
    EXPECT_EQ(views.shown.size(), 1);

    // After a product switch the next opening lists the other product's.
    database()->setProduct(product("Fremd"));
    menu.slot_Update_Bookmarks();
    EXPECT_EQ(entryTexts().mid(3), QStringList({ "Fremd" }));
}

TEST_F(BookmarkMenuTest, F10AndShiftF10ActFromAnywhereWithTheMenuClosed)
{
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    // Shortcuts are only delivered in the active window, so there is no point in going on without
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The keys go to a text field with the focus, to show that it doesn't swallow them.
    field->setFocus();

    prompts.inputs = { QStringLiteral("Taste") };
    QTest::keyClick(field, Qt::Key_F10);
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    // One prompt after both keys shows that Shift+F10 opened the editor without also adding a
    // bookmark.
    EXPECT_EQ(prompts.proposals.size(), 1);
    EXPECT_EQ(views.edits, 1);
    ASSERT_EQ(database()->bookmarks().size(), 1u);
    EXPECT_EQ(database()->bookmarks()[0]->name(), "Taste");
}

} // namespace bookmark_menu_test
