/*
 * Drives the commands of the object window through its actions and slots, from inserting and
 * picking to deleting, locking and focusing. A typical test builds a project in the manager,
 * announces it so that the window can follow, selects rows and starts a command. The outcome is
 * compared as text, in which brackets enclose the children of a folder, and through the undo
 * texts, the recorded pages and the recorded view requests. Commands work on the current or
 * selected objects, so the selection has to be in place before they are started.
 */
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <cmath>

namespace {

using ObjectCommandsTest = ObjectWindowFixture;

TEST_F(ObjectCommandsTest, ANewObjectGoesNextToTheCurrentRow)
{
    struct Case {
        const char* current; // null: no current row
        const char* after;
    };
    // With "a" current the line goes behind it inside the folder; with the folder itself current
    // it becomes the folder's last child. Without a current row it goes to the end of the top
    // level.
    const Case cases[] = {
        { "a", "F [a Linie b] P" },
        { "F", "F [a b Linie] P" },
        { "P", "F [a b] P Linie" },
        { nullptr, "F [a b] P Linie" },
    };
    for (const Case& c : cases) {
        manager->clear();
        stack->clear();
        ObjectContainer* folder = addFolder("F");
        addPoint("a", folder);
        addPoint("b", folder);
        addPoint("P");
        announce();
        if (c.current)
            selectRows({ manager->findByName(c.current) });
        auto* line = new Path(Path::lineType);
        line->setName("Linie");
        window->insertNewObject(line);
        EXPECT_EQ(projectText(), c.after) << (c.current ? c.current : "none");
        EXPECT_EQ(treeText(tree()), c.after);
        EXPECT_EQ(undoTexts(), "Objekt erstellt");
        EXPECT_EQ(window->currentObject, line);
        EXPECT_EQ(tree().selectedObjects(), std::vector<KtGeoObject*> { line });
        // Undo has to take the line out again from wherever it was put, inside the folder or at
        // the top level.
        stack->undo();
        EXPECT_EQ(projectText(), "F [a b] P");
    }
}

TEST_F(ObjectCommandsTest, LinesAreasAndFoldersAreCreatedReadyForEditing)
{
    window->createLineAction->trigger();
    ASSERT_EQ(manager->topLevelCount(), 1);
    auto* line = static_cast<Path*>(manager->topLevelAt(0));
    EXPECT_EQ(line->drawType(), Path::lineType);
    EXPECT_EQ(pages.page, 5);
    // The list collects the pages opened for editing in order, so it grows over the test while
    // pages.page holds just the latest.
    EXPECT_EQ(pages.editing, std::vector<int> { 5 });
    EXPECT_FALSE(window->editOnShow);
    EXPECT_EQ(tree().selectionMode(), QAbstractItemView::ExtendedSelection);

    window->createPolygonAction->trigger();
    window->slotAddRoutingPath();
    // Index 2, because the line and the polygon were added before it.
    auto* route = static_cast<Path*>(manager->topLevelAt(2));
    EXPECT_EQ(route->drawType(), Path::routingType);
    QString key;
    int value = 0;
    // A new route already carries its first parameter, without any input by the user.
    ASSERT_TRUE(route->routingParameter(0, key, value));
    EXPECT_EQ(key, "Typ");
    EXPECT_EQ(value, 3);
    EXPECT_EQ(pages.editing, (std::vector<int> { 5, 6, 11 }));

    window->actionCreateFolder->trigger();
    EXPECT_EQ(manager->topLevelAt(3)->type(), GEO_CONTAINER);
    EXPECT_EQ(manager->topLevelAt(3)->name(), "Kategorie");
    EXPECT_EQ(pages.page, 7);
    // Still three: a folder shows its page but does not open it for editing.
    EXPECT_EQ(pages.editing.size(), 3u);
    EXPECT_EQ(stack->count(), 4);
}

TEST_F(ObjectCommandsTest, PicksIn2DAnd3DCreatePoints)
{
    // Without pick mode a pick makes nothing.
    window->slotProcess2DPickPoint(at(1, 1));
    EXPECT_EQ(manager->topLevelCount(), 0);

    struct Case {
        QAction* action; // null: pick mode on without a checked kind
        bool from2D;
        int type2D;
        int type3D;
    };
    // Each row names the way of picking and the expected 2D and 3D types. The rows without an
    // action show the fallback when no kind is checked: type 1 for a pick in 2D, type 0 for one in
    // 3D.
    const Case cases[] = {
        { window->createImagePointAction, true, 0, 0 },
        { window->createTextPointAction, false, 1, 1 },
        { window->createMarkerPointAction, true, 2, 2 },
        { window->createAnnotationAction, true, 3, 2 },
        { nullptr, true, 1, 1 },
        { nullptr, false, 0, 0 },
    };
    // Single mode has to be set before the loop, as the checks below expect the pick mode to end
    // after one point.
    window->usePointDigiModusAction->setChecked(false);
    for (const Case& c : cases) {
        if (c.action)
            c.action->trigger();
        else
            window->setPickMode(true);
        ASSERT_TRUE(window->pickMode);
        if (c.from2D)
            window->slotProcess2DPickPoint(at(100, 200));
        else
            window->slotProcess3DPickPoint(P3D(100, 200, 30));
        // The new point is reached as the current object, which inserting makes it.
        auto* point = dynamic_cast<POI*>(window->currentObject);
        ASSERT_TRUE(point);
        EXPECT_EQ(point->drawType2D(), c.type2D);
        EXPECT_EQ(point->drawType3D(), c.type3D);
        if (c.from2D) {
            EXPECT_EQ(point->mapPosition().x, at(100, 200).x);
        } else {
            // The height of 30 comes from the 3D pick; a 2D pick brings no height, so the branch
            // above compares the map position.
            EXPECT_EQ(point->localPosition().z, 30);
        }
        // One point per pick: the mode ends.
        EXPECT_FALSE(window->pickMode);
        EXPECT_FALSE(c.action && c.action->isChecked());
    }
    // One point for each of the six rows and none for the pick before them.
    EXPECT_EQ(manager->topLevelCount(), 6);

    // Multi mode: every pick adds another point of the kind.
    window->usePointDigiModusAction->setChecked(true);
    window->createMarkerPointAction->trigger();
    for (int i = 0; i < 3; ++i)
        window->slotProcess2DPickPoint(at(i, i));
    // Six from before and three from the loop, all after a single trigger.
    EXPECT_EQ(manager->topLevelCount(), 9);
    EXPECT_TRUE(window->createMarkerPointAction->isChecked());
    EXPECT_TRUE(window->pickMode);
}

TEST_F(ObjectCommandsTest, DuplicateCopiesRightAfterTheObject)
{
    ObjectContainer* folder = addFolder("F");
    POI* inner = addPoint("a", folder);
    addPoint("b", folder);
    POI* start = addPoint("Start");
    addPoint("Ende");
    // Takes the name the copy of "Start" would get, so that the copy has to be numbered and
    // becomes "Kopie von Start (1)".
    addPoint("Kopie von Start");
    announce();

    selectRows({ start });
    window->editCopyObjectAction->trigger();
    // The copy stands directly behind its original, ahead of "Ende", and not at the end of the
    // list.
    EXPECT_EQ(projectText(), "F [a b] Start Kopie von Start (1) Ende Kopie von Start");
    EXPECT_EQ(undoTexts(), "Objekt duplizieren");
    EXPECT_FALSE(start->isSelected());
    EXPECT_EQ(window->currentObject->name().toStdString(), "Kopie von Start (1)");
    EXPECT_EQ(tree().selectedObjects(), std::vector<KtGeoObject*> { window->currentObject });

    selectRows({ inner });
    window->slotCopyObject();
    // A copy of a nested object stays in the same folder.
    EXPECT_EQ(projectText(), "F [a Kopie von a b] Start Kopie von Start (1) Ende Kopie von Start");

    selectRows({ folder });
    window->slotCopyObject();
    // Two steps from the two points; the command on the folder adds none.
    EXPECT_EQ(stack->count(), 2);
    stack->undo();
    stack->undo();
    EXPECT_EQ(projectText(), "F [a b] Start Ende Kopie von Start");
}

TEST_F(ObjectCommandsTest, ConvertKeepsTheSignText)
{
    // Nothing is current yet, so the command reports an error instead of asking for a type.
    window->slotConvertPOI();
    EXPECT_EQ(prompter.messages, QStringList { "Fehler: Kein Objekt ausgewählt!" });

    POI* text = addPoint("T", nullptr, 1, 1);
    text->setText(2, "Gipfel");
    Path* line = addLine("L");
    ObjectContainer* folder = addFolder("F");
    auto* bare = new POI(4, 2);
    bare->setName("ohne");
    manager->addObject(bare);
    announce();

    selectRows({ text });
    // The type the prompter answers with when the command asks; -1 further down stands for a
    // cancelled dialog.
    prompter.convertTo = 2;
    window->fileConvertPOIAction->trigger();
    bool ok = false;
    EXPECT_EQ(text->drawType2D(), 2);
    EXPECT_EQ(text->drawType3D(), 2);
    // The text was stored under index 2 for the text sign and is found under index 0 once the
    // point is a marker, so converting has to carry it over.
    EXPECT_EQ(text->text(0, ok), "Gipfel");
    EXPECT_EQ(undoTexts(), "Objekt konvertiert");
    EXPECT_EQ(ObjectListView::iconFileOf(text), "marker_48.png");

    selectRows({ line });
    prompter.convertTo = 6;
    window->slotConvertPOI();
    // Looked up by name again, so the check does not depend on the object staying the same one
    // through the conversion.
    EXPECT_EQ(static_cast<Path*>(manager->findByName("L"))->drawType(), Path::areaType);
    // Converting keeps the place in the project: "T" is at 0 and "L" still at 1.
    EXPECT_EQ(manager->indexOf(manager->findByName("L")), 1);

    // A cancelled dialog, a folder and a point without 2D sign change nothing.
    prompter.convertTo = -1;
    window->slotConvertPOI();
    selectRows({ folder });
    window->slotConvertPOI();
    selectRows({ bare });
    window->slotConvertPOI();
    EXPECT_EQ(bare->drawType2D(), 4);
    EXPECT_EQ(stack->count(), 2);
    stack->undo();
    stack->undo();
    EXPECT_EQ(static_cast<POI*>(manager->findByName("T"))->drawType2D(), 1);
}

TEST_F(ObjectCommandsTest, CommandsActOnTheObjectTheListShowsSelected)
{
    // A track with times that comes into the list selected, as an import brings it.
    addPoint("P");
    announce();
    Path* track = addLine("Runde", 4);
    // One second between neighbouring points, from 10:00:00 to 10:00:03, so that the order of the
    // points can be read from their times.
    for (int i = 0; i < 4; ++i)
        track->pointAt(i)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 0, i)));
    // The flag is set on the object and not through a row, so the tree and the window must pick it
    // up from the announcement.
    track->setSelected(true);
    announce();
    ASSERT_EQ(tree().selectedObjects(), std::vector<KtGeoObject*> { track });
    EXPECT_EQ(window->currentObject, track);

    // Convert: the dialog is asked about the track, not "no object".
    prompter.convertTo = Path::areaType;
    window->slotConvertPOI();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(track->drawType(), Path::areaType);

    // The converted track stays the one the line commands work on: reversing turns it round.
    EXPECT_EQ(PathEditLogic::instance()->currentObject(), track);
    // A copy, taken before reversing puts another point at index 0.
    const P2D first = track->pointPosition(0);
    PathEditLogic::instance()->slotReversePath();
    EXPECT_EQ(track->pointPosition(3), first);
    // The time travels with its point: the former last one, 10:00:03, is now first.
    EXPECT_EQ(track->pointAt(0)->dateTime().time(), QTime(10, 0, 3));
}

TEST_F(ObjectCommandsTest, DeleteTakesExactlyTheSelectedObjects)
{
    ObjectContainer* folder = addFolder("F");
    POI* nested = addPoint("a", folder);
    addPoint("b", folder);
    addPoint("P");
    POI* q = addPoint("Q");
    addLine("L");
    POI* e = addPoint("E");
    announce();

    // Three top-level objects: one step, the first remaining row current and selected.
    selectRows({ q, e, manager->findByName("L") });
    window->editDeleteObjectAction->trigger();
    EXPECT_EQ(projectText(), "F [a b] P");
    EXPECT_EQ(undoTexts(), "3 Objekt(e) gelöscht");
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(0));
    EXPECT_TRUE(tree().topLevelItem(0)->isSelected());
    stack->undo();
    EXPECT_EQ(projectText(), "F [a b] P Q L E");

    // By identity: a selected object inside a folder goes, an unselected top-level object of the
    // same name (renamed in the tree) stays.
    announce();
    manager->findByName("P")->setName("a");
    // Fetched again through the folder after the undo instead of relying on the pointer from
    // before the deletion.
    nested = static_cast<POI*>(static_cast<ObjectContainer*>(manager->findByName("F"))->childAt(0));
    selectRows({ nested });
    window->slotDeleteObjects();
    EXPECT_EQ(projectText(), "F [b] a Q L E");

    // A selected folder takes its selected child along.
    announce();
    folder = static_cast<ObjectContainer*>(manager->findByName("F"));
    selectRows({ folder, folder->childAt(0), manager->findByName("Q") });
    window->slotDeleteObjects();
    EXPECT_EQ(projectText(), "a L E");
    // The child counts as well as its folder, which with "Q" makes three. The first deletion is
    // missing because it was undone and a new step then took its place on the stack.
    EXPECT_EQ(undoTexts(), "1 Objekt(e) gelöscht|3 Objekt(e) gelöscht");

    // Deleting the last objects leaves the first page.
    announce();
    tree().selectAll(true);
    // Called directly so that the window takes over the tree's selection before the command reads
    // it.
    window->slotSelectionChanged();
    window->slotDeleteObjects();
    EXPECT_EQ(manager->topLevelCount(), 0);
    EXPECT_EQ(pages.page, 0);
    EXPECT_EQ(window->currentObject, nullptr);
}

TEST_F(ObjectCommandsTest, LockHideAndShowActOnAllOrTheSelectedObjects)
{
    ObjectContainer* folder = addFolder("F");
    Path* one = addLine("eins", 2, folder);
    Path* two = addLine("zwei", 2, folder);
    POI* point = addPoint("P");
    // Cleared so that the flag checked below can only come from locking.
    manager->setModified(false);
    announce();
    // Triggering a disabled QAction does nothing, so it is enabled first.
    window->lockAllAction->setEnabled(true);
    window->lockAllAction->trigger();
    EXPECT_TRUE(folder->isLocked() && one->isLocked() && two->isLocked() && point->isLocked());
    EXPECT_TRUE(manager->isModified());
    EXPECT_EQ(ObjectListView::iconFileOf(one), "Line+Lock.png");
    window->slotUnlockAll();
    EXPECT_FALSE(one->isLocked());

    // Created after the locking, so the spies count only what the hide command and the deselection
    // cause.
    QSignalSpy list(manager, &GeoObjectManager::sigObjectListChanged);
    QSignalSpy selection(manager, &GeoObjectManager::sigSelectionChanged);
    manager->setAllSelected(false);
    window->slotHideSelected();
    EXPECT_TRUE(one->isVisible() && point->isVisible());
    EXPECT_EQ(list.count(), 1);
    // Clearing the selection may send this signal as well, so only a lower bound is checked,
    // unlike the list signal, which must come exactly once even though nothing was hidden.
    EXPECT_GE(selection.count(), 1);

    select({ two });
    window->slotHideSelected();
    EXPECT_FALSE(two->isVisible());
    EXPECT_TRUE(one->isVisible());
    // The check box of a row mirrors the visibility of its object.
    EXPECT_EQ(rowNamed(tree(), "zwei")->checkState(0), Qt::Unchecked);
    window->slotHideAll();
    EXPECT_FALSE(point->isVisible());
    window->slotShowAll();
    EXPECT_TRUE(point->isVisible() && two->isVisible());
}

TEST_F(ObjectCommandsTest, FocusCommandsAimTheViews)
{
    POI* point = addPoint("P");
    point->setLocalPosition(P3D(10, 20, 100));
    point->setDistance(1, 12.7);
    point->setHeight(1, 4);
    Path* empty = addLine("leer", 0);
    Path* line = addLine("L");
    announce();

    selectRows({ point });
    window->editFocus3DAction->setEnabled(true);
    window->editFocus3DAction->trigger();
    ASSERT_EQ(host.focus.size(), 1u);
    // Position height 100, plus the distance 12.7 cut to the whole number 12, plus half the sign's
    // height of 4: the view aims at 114.
    EXPECT_DOUBLE_EQ(host.focus[0].z, 100 + 12 + 2);
    EXPECT_EQ(host.views3D, 1);
    selectRows({ empty });
    window->slotFocusObject3D();
    // A line without points has no place to aim at, so no second request arrives.
    EXPECT_EQ(host.focus.size(), 1u);

    // One empty line in the list is enough to stop the command, although "L" could be shown; an
    // empty list stops it too.
    window->slotFocusObjects2D({ line, empty });
    EXPECT_EQ(host.views2D, 0);
    window->slotFocusObjects2D({});
    EXPECT_EQ(host.views2D, 0);
    window->slotFocusObjects2D({ point, line });
    EXPECT_EQ(host.views2D, 1);
}

TEST_F(ObjectCommandsTest, AHeightChangeMovesEveryPointAsItsOwnStep)
{
    FlatTerrain terrain(50);
    manager->setTerrainMediator(&terrain);
    for (const char* name : { "A", "B", "C" })
        addPoint(name);
    addLine("L");
    window->slotElevationChanged();
    // One step per point; the line adds none.
    EXPECT_EQ(stack->count(), 3);
    EXPECT_EQ(static_cast<POI*>(manager->findByName("A"))->localPosition().z, 50);
    // The terrain is a local object, so the manager has to let go of its address before the test
    // ends.
    manager->setTerrainMediator(nullptr);
}

TEST_F(ObjectCommandsTest, SmallCommandsOfTheWindow)
{
    // Closing hides the page that holds the window.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // The layout makes the page the parent of the window, and a parent deletes its children.
    // Ownership is therefore given up here and taken back below, where the parent is removed so
    // that the window is not deleted twice.
    WinObject* embedded = window.release();
    layout->addWidget(embedded);
    // The page has to be visible first, otherwise the check after closing would hold without the
    // command doing anything.
    page.show();
    embedded->fileCloseObjectManagerAction->trigger();
    EXPECT_FALSE(page.isVisible());
    window.reset(embedded);
    window->setParent(nullptr);

    Path* line = addLine("L", 1);
    announce();
    selectRows({ line });
    // Created after the row is selected, so signals sent by the selection are not counted.
    QSignalSpy active(window.get(), &WinObject::sigPathActive);
    PathPoint p;
    p.setPosition(at(50, 50));
    line->appendPoint(p, false);
    // The line has grown from one point to two, and the slot must announce it as active exactly
    // once.
    window->slotNumWaypointsChanged();
    ASSERT_EQ(active.count(), 1);
    EXPECT_TRUE(active.last().at(0).toBool());

    addPoint("X");
    announce();
    // A null object adds no step, and the undo that follows finds an empty stack and changes
    // nothing.
    window->insertNewObject(nullptr);
    window->editUndoAction->trigger();
    EXPECT_EQ(stack->count(), 0);

    pages.page = 2;
    window->slotPoiPositionChanged();
    pages.page = 5;
    window->slotPoiPositionChanged();
    // The position is passed on for page 2 and not for page 5, hence one in total.
    EXPECT_EQ(pages.positions, 1);
}

} // namespace
