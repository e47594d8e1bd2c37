/*
 * Drives the object list view with small projects of folders, points and lines, and reads rows and
 * project back as text so that the two can be compared. A test changes the project through the
 * manager and then calls a method of the tree, such as rebuild, to bring the rows up to date;
 * names can be looked up in the tree only after that. Selection exists twice, as selected rows and
 * as a flag on the objects, and several tests check which side follows the other. Moves run from
 * the rows to the objects and must arrive on the undo stack as a single step.
 */
#include "OrbelGUI/objectmanager/tests/ObjectManagerTestSupport.h"

#include "geoobjects/ObjectKeyIndex.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

class ObjectTreeTest : public ObjectManagerFixture {
protected:
    // Looks the names up among the rows, so a rebuild must have made them first. The lookup
    // returns the first match in tree order, which is why names within a test are unique.
    void select(std::initializer_list<const char*> names)
    {
        tree.clearSelection();
        // Without multi-selection each selectItem call would replace the one before, and only the
        // last name would stay selected.
        tree.setMultiSelection(true);
        for (const char* name : names)
            tree.selectItem(rowNamed(tree, name), true);
        // Switched off again so that a later selectItem in the test replaces the selection as
        // usual.
        tree.setMultiSelection(false);
    }
    // F [a b] P Q R, its rows made; the folder collapsed.
    ObjectContainer* addFolderAndPoints()
    {
        ObjectContainer* folder = addFolder("F");
        addPoint("a", folder);
        addPoint("b", folder);
        for (const char* name : { "P", "Q", "R" })
            addPoint(name);
        tree.rebuild();
        return folder;
    }
    // Constructed before SetUp runs and destroyed after TearDown, as gtest does with fixture
    // members.
    ObjectListView tree;
};

TEST_F(ObjectTreeTest, RebuildReusesRowsAndFollowsTheObjectList)
{
    tree.rebuild();
    EXPECT_TRUE(tree.isEmpty());

    ObjectContainer* folder = addFolder("F");
    addPoint("a", folder);
    ObjectContainer* inner = addFolder("G", folder);
    addLine("b", 2, inner);
    addPoint("P");
    POI* middle = addPoint("Q");
    addLine("L");
    tree.rebuild();
    EXPECT_EQ(treeText(tree), "F [a G [b]] P Q L");
    // Rows at every depth count: F, a, G, b, P, Q and L make 7.
    EXPECT_EQ(tree.itemCount(), 7);
    // The flag must be down again once rebuild returns.
    EXPECT_FALSE(tree.filling);

    // The row of Q is reused for L; the last row goes.
    QTreeWidgetItem* third = tree.topLevelItem(2);
    // takeObject hands the object to the caller, who deletes it. The row of Q stays until the
    // rebuild.
    delete manager->takeObject(middle);
    tree.rebuild();
    EXPECT_EQ(treeText(tree), "F [a G [b]] P L");
    // Compares the item's address, not its text: the top level was F P Q L, so L moves up to index
    // 2 and takes over the item that showed Q.
    EXPECT_EQ(tree.topLevelItem(2), third);

    // A container's row reused for a point loses its child rows.
    KtGeoObject* taken = manager->takeObject(folder);
    // Taking F takes its contents along, so the first row changes from a folder with two child
    // rows to the point P. The folder is deleted only after the rebuild.
    tree.rebuild();
    EXPECT_EQ(treeText(tree), "P L");
    EXPECT_EQ(tree.itemCount(), 2);
    delete taken;

    manager->clear();
    tree.rebuild();
    EXPECT_TRUE(tree.isEmpty());
}

TEST_F(ObjectTreeTest, RowsShowNameVisibilityAndIconOfTheObject)
{
    // The expected icon file of one object, first unlocked and then locked.
    struct Case {
        KtGeoObject* object;
        const char* open;
        const char* locked;
    };
    ObjectContainer* folder = addFolder("F");
    auto* odd = new POI(4, 2);
    odd->setName("ohne");
    manager->addObject(odd);
    // The initialisers also build the project: they run from top to bottom, so all objects are in
    // the manager before the loop starts, behind F and the point made by hand.
    const Case cases[] = {
        { addPoint("pic", nullptr, 0, 0), "bild_auf3d_48.png", "PicPOI+Lock.png" },
        { addPoint("text", nullptr, 1, 1), "text_in_3d_ansicht_48.png", "TextPOI+Lock.png" },
        { addPoint("marker", nullptr, 2, 2), "marker_48.png", "Marker+Lock.png" },
        { addPoint("annotation", nullptr, 3, 2), "text_auf_2d_48.png", "Annotation+Lock.png" },
        { addLine("line"), "draw_line_48.png", "Line+Lock.png" },
        { addLine("area", 3, nullptr, Path::areaType), "draw_poly_48.png", "Poly+Lock.png" },
        { addLine("route", 2, nullptr, Path::routingType), "routing_unlocked.png", "routing_locked.png" },
        { folder, "ordner_zu_48.png", "ordner_zu_48.png" },
        { odd, "", "" },
    };
    for (const Case& c : cases) {
        // The icon is worked out from the object alone; the tree has no rows for these objects
        // yet.
        EXPECT_EQ(ObjectListView::iconFileOf(c.object), QString(c.open)) << c.object->name().toStdString();
        c.object->setLocked(true);
        // Asked again after locking, since the name depends on the lock as well as on the type. A
        // folder gives the same file both times.
        EXPECT_EQ(ObjectListView::iconFileOf(c.object), QString(c.locked)) << c.object->name().toStdString();
    }

    // Hidden before the rebuild, which carries the visibility over into the check state of the
    // row.
    manager->findByName("line")->setVisible(false);
    tree.rebuild();
    EXPECT_EQ(rowNamed(tree, "line")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(rowNamed(tree, "pic")->checkState(0), Qt::Checked);
    // A folder's row takes drops, a line's does not; the line's row can be edited, which is how it
    // is renamed in place.
    EXPECT_TRUE(rowNamed(tree, "F")->flags() & Qt::ItemIsDropEnabled);
    EXPECT_FALSE(rowNamed(tree, "line")->flags() & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(rowNamed(tree, "line")->flags() & Qt::ItemIsEditable);

    // A page's change report rebinds the row; an identifier no row shows does nothing.
    manager->findByName("pic")->setName("Bild");
    tree.slotObjectChanged(KtGUID());
    EXPECT_TRUE(rowNamed(tree, "pic"));
    // Renaming the object left the row's text alone, so until this call the manager knows "Bild"
    // while the row still reads "pic".
    tree.slotObjectChanged(manager->findByName("Bild")->id);
    EXPECT_FALSE(rowNamed(tree, "pic"));
    EXPECT_TRUE(rowNamed(tree, "Bild"));
}

TEST_F(ObjectTreeTest, RowSelectionAndSelectedFlagsStayInStep)
{
    ObjectContainer* folder = addFolder("F");
    POI* a = addPoint("a", folder);
    POI* p = addPoint("P");
    Path* l = addLine("L");
    tree.rebuild();

    tree.selectItem(rowNamed(tree, "P"), true);
    // Outside multi-selection this replaces P. L is then added to a with multi-selection on, which
    // leaves a and L.
    tree.selectItem(rowNamed(tree, "a"), true);
    EXPECT_FALSE(rowNamed(tree, "P")->isSelected());
    // The map's rubber band selects several.
    tree.setMultiSelection(true);
    tree.selectItem(rowNamed(tree, "L"), true);
    tree.setMultiSelection(false);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(l->isSelected());
    // The row selected last becomes current, while firstSelectedItem gives a, which stands above L
    // in the tree.
    EXPECT_EQ(tree.currentItem(), rowNamed(tree, "L"));
    EXPECT_EQ(tree.selectedObjects(), (std::vector<KtGeoObject*> { a, l }));
    EXPECT_EQ(tree.firstSelectedItem(), rowNamed(tree, "a"));

    // The objects' flags lead: the rows follow without writing back.
    manager->setAllSelected(false);
    p->setSelected(true);
    tree.updateSelectionFromObjects();
    EXPECT_EQ(tree.selectedObjects(), std::vector<KtGeoObject*> { p });
    EXPECT_EQ(tree.currentItem(), rowNamed(tree, "P"));
    // Must be on again after the update, or later selections of rows would no longer reach the
    // objects' flags.
    EXPECT_TRUE(tree.syncSelection);

    tree.selectAll(true);
    EXPECT_TRUE(a->isSelected() && p->isSelected() && l->isSelected());
    // Four, because the row of the folder F counts along with a, P and L.
    EXPECT_EQ(tree.selectedObjects().size(), 4u);

    // With the flag off only the row changes: P's row is deselected and its object stays selected.
    tree.syncSelection = false;
    tree.selectItem(rowNamed(tree, "P"), false);
    EXPECT_TRUE(p->isSelected());
    tree.syncSelection = true;

    QSignalSpy content(&tree, &ObjectListView::sigContentChanged);
    tree.removeItemOf(l);
    EXPECT_EQ(content.count(), 1);
    EXPECT_EQ(treeText(tree), "F [a] P");
    // L has no row any more, so the second call changes nothing and sends no signal.
    tree.removeItemOf(l);
    EXPECT_EQ(content.count(), 1);
}

// The loops that change the selection of many rows do it in one change of the selection (one
// itemSelectionChanged, which the window answers by a walk over all rows), rows inside a collapsed
// folder included; a select-all for false deselects.
TEST_F(ObjectTreeTest, ManyRowsChangeTheirSelectionInOneChange)
{
    addFolderAndPoints();
    ASSERT_FALSE(rowNamed(tree, "F")->isExpanded());
    const auto selectedRows = [this] {
        std::string text;
        for (QTreeWidgetItemIterator it(&tree, QTreeWidgetItemIterator::Selected); *it; ++it)
            text += (text.empty() ? "" : " ") + (*it)->text(0).toStdString();
        return text;
    };
    // A folder can have its row selected and still be absent here: after a select-all F is among
    // the rows but not among the flagged objects.
    const auto selectedObjects = [this] {
        std::string text;
        for (KtGeoObject* object : manager->allObjects())
            if (object->isSelected())
                text += (text.empty() ? "" : " ") + object->name().toStdString();
        return text;
    };
    const auto flagEveryOther = [this] {
        // Starts with off, and the folder comes first: F off, a on, b off, P on, Q off, R on,
        // which gives the "a P R" expected below.
        bool on = false;
        for (KtGeoObject* object : manager->allObjects()) {
            object->setSelected(on);
            on = !on;
        }
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* rows; // selected, in tree order
        const char* objects; // with their selected flag set; null: not looked at
        int changes; // of the selection
    };
    // The steps run in this order and each starts from the selection the last one left. Selecting
    // all a second time therefore expects 0 changes, and new steps belong where the state before
    // them fits.
    const Step steps[] = {
        { "the view's select all (Ctrl+A)", [this] { tree.selectAll(); }, "F a b P Q R", nullptr, 1 },
        { "select all for false", [this] { tree.selectAll(false); }, "", "", 1 },
        { "select all for true", [this] { tree.selectAll(true); }, "F a b P Q R", "a b P Q R", 1 },
        { "select all again", [this] { tree.selectAll(true); }, "F a b P Q R", "a b P Q R", 0 },
        { "rows bound again to flags that changed",
            [&] {
                // Changes the flags only; the rows learn of it through updateAllItems, which must
                // report the whole difference as one change.
                flagEveryOther();
                tree.updateAllItems();
            },
            "a P R", "a P R", 1 },
        { "rows bound again to the same flags", [this] { tree.updateAllItems(); }, "a P R", "a P R", 0 },
        { "a rebuild after the selection was cleared",
            [this] {
                // Clears the rows while the objects keep their flags. The clear is one change and
                // the rebuild, which selects a, P and R again from the flags, is the second.
                tree.selectionModel()->clear();
                tree.rebuild();
            },
            "a P R", "a P R", 2 },
        { "the objects' flags taken over",
            [this] {
                // F is missing from the rows expected here because they follow the flags, and the
                // folder's is not set.
                manager->setAllSelected(true);
                tree.updateSelectionFromObjects();
            },
            "a b P Q R", "a b P Q R", 1 },
    };
    for (const Step& step : steps) {
        // A new spy for each step, so that the count starts at zero.
        QSignalSpy changes(&tree, &QTreeWidget::itemSelectionChanged);
        step.run();
        EXPECT_EQ(selectedRows(), step.rows) << step.what;
        if (step.objects) {
            EXPECT_EQ(selectedObjects(), step.objects) << step.what;
        }
        EXPECT_EQ(changes.count(), step.changes) << step.what;
    }
    // Where the user may choose one row only, the view's own select-all does nothing.
    tree.selectAll(false);
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.selectAll();
    EXPECT_EQ(selectedRows(), "");
}

TEST_F(ObjectTreeTest, MovingRowsMovesTheObjectsAsOneUndoStep)
{
    struct Case {
        const char* what;
        // The braces in the table below keep these lists alive as long as the array itself.
        // Copying a Case elsewhere would not extend their life.
        std::initializer_list<const char*> selected;
        const char* target; // null: the empty area below the rows
        ObjectListView::DropPlace place;
        const char* after;
    };
    // Each case starts from "F [a b] P Q L E". In the first, P, Q and L go behind b and so into F.
    // In the last, a is selected along with its folder and travels inside it instead of being
    // moved on its own.
    const Case cases[] = {
        { "below the last row of a folder", { "P", "Q", "L" }, "b", ObjectListView::BelowRow, "F [a b P Q L] E" },
        { "above a top-level row", { "a", "L" }, "P", ObjectListView::AboveRow, "F [b] a L P Q E" },
        { "into a folder", { "P", "E" }, "F", ObjectListView::IntoRow, "F [a b P E] Q L" },
        { "onto the empty area", { "a", "P" }, nullptr, ObjectListView::AtEnd, "F [b] Q L E a P" },
        { "a folder with its own child", { "F", "a" }, "E", ObjectListView::BelowRow, "P Q L E F [a b]" },
    };
    for (const Case& c : cases) {
        manager->clear();
        // Adding objects records nothing, so after this the single step counted below can only be
        // the move.
        stack->clear();
        ObjectContainer* folder = addFolder("F");
        addPoint("a", folder);
        addPoint("b", folder);
        addPoint("P");
        addPoint("Q");
        addLine("L");
        addPoint("E");
        tree.rebuild();
        const std::string before = projectText();
        select(c.selected);
        // A null target stands for a drop where there is no row.
        QTreeWidgetItem* target = c.target ? rowNamed(tree, c.target) : nullptr;
        ASSERT_TRUE(tree.moveSelectedRows(target, c.place)) << c.what;
        // Project and tree are both compared, with no rebuild in between: the move itself has to
        // leave them in the same order.
        EXPECT_EQ(projectText(), c.after) << c.what;
        EXPECT_EQ(treeText(tree), c.after) << c.what;
        EXPECT_FALSE(tree.dropping);
        ASSERT_EQ(stack->count(), 1) << c.what;
        EXPECT_EQ(stack->undoStack()->text(0), "Objekt verschoben");
        stack->undo();
        // Only the project is compared after the undo.
        EXPECT_EQ(projectText(), before) << c.what;
    }
}

TEST_F(ObjectTreeTest, AMoveOntoItsOwnRowsOrOntoAPointIsRefused)
{
    ObjectContainer* folder = addFolder("F");
    addPoint("a", folder);
    addPoint("P");
    tree.rebuild();
    select({ "F" });
    // The row a lies inside F, so this would put the folder into itself.
    EXPECT_FALSE(tree.moveSelectedRows(rowNamed(tree, "a"), ObjectListView::BelowRow));
    select({ "a" });
    // P is a point and can have no children, so only places above or below its row could be meant.
    EXPECT_FALSE(tree.moveSelectedRows(rowNamed(tree, "P"), ObjectListView::IntoRow));
    EXPECT_EQ(projectText(), "F [a] P");
    // A refused move leaves no step behind to undo.
    EXPECT_EQ(stack->count(), 0);
}

TEST_F(ObjectTreeTest, ADropOnTheEmptyAreaAppendsToTheTopLevel)
{
    ObjectContainer* folder = addFolder("F");
    addPoint("a", folder);
    addPoint("P");
    // The tree needs a real size for the positions below: y = 380 in a height of 400 lies under
    // the few rows.
    tree.resize(300, 400);
    tree.show();
    tree.rebuild();
    select({ "a" });
    QSignalSpy content(&tree, &ObjectListView::sigContentChanged);
    // The drag of the selected rows enters the tree, then drops where no row is.
    std::unique_ptr<QMimeData> mime(tree.model()->mimeData(tree.selectionModel()->selectedIndexes()));
    // Both events only point to the MIME data, which the test owns and which must outlive them.
    QDragEnterEvent enter(QPoint(10, 380), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    QDropEvent drop(QPointF(10, 380), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_EQ(projectText(), "F [] P a");
    // The whole drop is reported once.
    EXPECT_EQ(content.count(), 1);
    EXPECT_EQ(stack->count(), 1);
}

TEST_F(ObjectTreeTest, KeysForTheWindowPassOnAndShiftDeleteKeepsTheSelection)
{
    addPoint("P");
    addPoint("Q");
    tree.rebuild();
    select({ "P" });
    // A key event starts out accepted, so false shows that the tree ignored it. Qt offers an
    // ignored key to the parent widget, which is how the window gets it.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
    };
    const Case cases[] = {
        { Qt::Key_Escape, Qt::NoModifier, false },
        { Qt::Key_Delete, Qt::NoModifier, false },
        { Qt::Key_Delete, Qt::ControlModifier, false },
        { Qt::Key_A, Qt::ControlModifier, false },
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(&tree, &event);
        EXPECT_EQ(event.isAccepted(), c.accepted) << c.key;
    }
    select({ "P" });
    QKeyEvent shiftDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&tree, &shiftDelete);
    // After Shift+Delete the row must still be selected and the selection mode must read as
    // extended.
    EXPECT_EQ(tree.selectedObjects(), std::vector<KtGeoObject*> { manager->findByName("P") });
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
}

} // namespace

namespace {

// The rows of the tree as "F+ [a b*]": + expanded, * selected.
std::string rowStates(QTreeWidgetItem* row)
{
    // Writes the children of the row, not the row itself, so the invisible root item gives the
    // whole top level. Unlike rowsText it adds no brackets to a folder without rows.
    std::string text;
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem* child = row->child(i);
        if (!text.empty())
            text += ' ';
        text += child->text(0).toStdString() + (child->isExpanded() ? "+" : "") + (child->isSelected() ? "*" : "");
        if (child->childCount() > 0)
            text += " [" + rowStates(child) + "]";
    }
    return text;
}

TEST_F(ObjectTreeTest, RowsLeavingManyAtOnceLeaveTheOthersAsTheyWere)
{
    // Rows taken from the top level and from folders at once, by a delete and by a drop: the rows
    // that stay keep their order, their folders' expansion and their selection.
    ObjectContainer* folder = addFolder("F");
    for (const char* name : { "a", "b", "c" })
        addPoint(name, folder);
    for (const char* name : { "P", "Q" })
        addPoint(name);
    // Made after P and Q but placed in F, so it follows c there and leaves the top level alone.
    ObjectContainer* inner = addFolder("G", folder);
    addPoint("d", inner);
    addPoint("e", inner);
    for (const char* name : { "R", "S", "T" })
        addPoint(name);
    tree.rebuild();
    // Expanded by hand, since a collapsed folder could not show that its expansion survives.
    rowNamed(tree, "F")->setExpanded(true);
    rowNamed(tree, "G")->setExpanded(true);
    ASSERT_EQ(rowStates(tree.invisibleRootItem()), "F+ [a b c G+ [d e]] P Q R S T");

    select({ "a", "S" });
    // Takes neighbours of the selected rows at both levels: b and c behind a, R and T around S.
    tree.removeItemsOf({ manager->findByName("P"), manager->findByName("R"), manager->findByName("T"),
        manager->findByName("b"), manager->findByName("c") });
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [a* G+ [d e]] Q S*");

    // Rows from inside two folders and the top level, dropped above a top-level row.
    for (const char* name : { "P", "R", "T", "b", "c" })
        delete manager->takeObject(manager->findByName(name));
    ASSERT_EQ(projectText(), "F [a G [d e]] Q S");
    select({ "a", "e", "S" });
    ASSERT_TRUE(tree.moveSelectedRows(rowNamed(tree, "Q"), ObjectListView::AboveRow));
    // The three come from G, F and the top level and land above Q in their old tree order: a, e,
    // S.
    EXPECT_EQ(projectText(), "F [G [d]] a e S Q");
    EXPECT_EQ(treeText(tree), "F [G [d]] a e S Q");
    // The moved rows stay selected.
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [G+ [d]] a* e* S* Q");
    // The key index is a shared instance apart from the tree, so it is checked against the project
    // separately.
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
    // One undo puts a and e back into their different folders.
    stack->undo();
    EXPECT_EQ(projectText(), "F [a G [d e]] Q S");
}

TEST_F(ObjectTreeTest, ARowMadeOrTakenInTheMiddleLeavesTheOthersAsTheyWere)
{
    // The rows behind it are put back with their places: they keep their folders' expansion, their
    // selection and the current row.
    ObjectContainer* folder = addFolderAndPoints();
    rowNamed(tree, "F")->setExpanded(true);

    // A new point below P, as the window's create commands place it after the current row.
    auto* made = new POI(1, 1);
    made->setName("N");
    // F is at 0 and P at 1, so index 2 is the place below P. The object enters the project first,
    // then its row is made at the same index.
    manager->insertObject(made, 2);
    tree.addObjectItem(made, 2, nullptr);
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [a b] P N* Q R");
    EXPECT_EQ(tree.currentItem(), rowNamed(tree, "N"));

    // And one inside the folder, before its first row; then rows taken one by one.
    // The window hears of a change of the selection only when a selected row leaves.
    select({ "b", "R" });
    QSignalSpy selectionChanges(&tree, &QTreeWidget::itemSelectionChanged);
    auto* inner = new POI(1, 1);
    inner->setName("c");
    manager->insertObject(inner, 0, folder);
    // Off while the row is made, so that selection changes among the rows are not written to the
    // objects. Unlike addObjectItem, createItem leaves the new row unselected and R current.
    tree.syncSelection = false;
    tree.createItem(rowNamed(tree, "F"), 0, inner);
    tree.syncSelection = true;
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [c a b*] P N Q R*");
    EXPECT_EQ(tree.currentItem(), rowNamed(tree, "R"));
    for (const char* name : { "P", "a" }) {
        KtGeoObject* object = manager->findByName(name);
        // The row goes while its object still exists; only then is the object taken and deleted.
        tree.removeItemOf(object);
        delete manager->takeObject(object);
    }
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [c b*] N Q R*");
    EXPECT_EQ(tree.currentItem(), rowNamed(tree, "R"));
    // Neither the new row c nor the removal of P and a touched a selected row, so nothing was
    // reported.
    EXPECT_EQ(selectionChanges.count(), 0);
    KtGeoObject* b = manager->findByName("b");
    tree.removeItemOf(b);
    delete manager->takeObject(b);
    EXPECT_EQ(rowStates(tree.invisibleRootItem()), "F+ [c] N Q R*");
    // b was selected, so its removal is the one change reported.
    EXPECT_EQ(selectionChanges.count(), 1);
}

} // namespace
