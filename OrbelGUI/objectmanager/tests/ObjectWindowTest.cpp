/*
 * Tests the object manager window from outside: objects, selections, keys and row edits go in, and
 * the page shown, the context menu, the undo steps and the project are read back. Objects are
 * added through the manager, and announce then lets the window rebuild its tree. A selection
 * reaches the window either from the objects' flags through select or from the rows through
 * selectRows, and both ways must lead to the same state. Calls that would leave the window end in
 * the fixture's fakes, which record them.
 */
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {

using ObjectWindowTest = ObjectWindowFixture;

TEST_F(ObjectWindowTest, TheFormCarriesItsActionsAndMenus)
{
    EXPECT_EQ(window->windowTitle(), "Objekt-Manager");
    // The cast by name must give the address of the Ui_GUIObject part, which need not be the
    // address of the window object itself.
    EXPECT_EQ(window->qt_metacast("Ui_GUIObject"), static_cast<Ui_GUIObject*>(window.get()));
    EXPECT_EQ(window->createTextPointAction->shortcut(), QKeySequence("Ctrl+T"));
    // An application shortcut works from any window of the program. The widget shortcut checked
    // below needs the focus on a widget that carries the action.
    EXPECT_EQ(window->createTextPointAction->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(window->createTextPointAction->whatsThis(), "Textpunkt erstellen");
    // Qt strips the ampersand when it derives an icon text from the action's text, so finding it
    // here means the icon text was set on its own.
    EXPECT_EQ(window->fileImportAction->iconText(), "Daten &importieren");
    EXPECT_EQ(window->fileConvertPOIAction->iconText(), "Konvertiere Objekt ... ");
    EXPECT_EQ(window->loadProject_Action->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_EQ(window->datei_Projekt_Container_expand_Action->property("name").toString(),
        "datei_Projekt_Container_expand_Action");
    // A dynamic property that was never set reads as an invalid QVariant; this action has none,
    // unlike the one above.
    EXPECT_FALSE(window->actionCreateFolder->property("name").isValid());
    EXPECT_FALSE(window->editRedoAction->isVisible());
    EXPECT_FALSE(window->editDeleteObjectAction->isEnabled());
    EXPECT_EQ(window->usePointDigiModusAction->statusTip(),
        "Der Mehrfachmodus bietet Ihnen die Möglichkeit schnell mehrere Objekte eines Typs zu erstellen.");
    EXPECT_EQ(window->Erstellen->title(), "&Erstellen");
    // Separators are actions too and would count among the 15.
    EXPECT_EQ(window->Bearbeiten->actions().size(), 15);
    EXPECT_EQ(tree().headerItem()->text(0), "Objektliste");
}

TEST_F(ObjectWindowTest, ThePageFollowsTheSelectedObjects)
{
    ObjectContainer* folder = addFolder("F");
    POI* picture = addPoint("pic", nullptr, 0, 0);
    POI* textWithPicture = addPoint("text3D", nullptr, 1, 0);
    POI* text = addPoint("text", nullptr, 1, 1);
    POI* marker = addPoint("marker", nullptr, 2, 2);
    POI* annotation = addPoint("annotation", nullptr, 3, 2);
    Path* line = addLine("line");
    Path* line2 = addLine("line2");
    Path* area = addLine("area", 3, nullptr, Path::areaType);
    Path* route = addLine("route", 2, nullptr, Path::routingType);
    announce();
    // The objects selected and the index the window must then pass to showPage.
    struct Case {
        std::initializer_list<KtGeoObject*> selected;
        int page;
    };
    // Single objects choose the page by type, and a point with types 1 and 0 shares page 1 with
    // the picture point. Two lines give 8, two points of different types 9, a mixture 10, and no
    // selection 0.
    const Case cases[] = {
        { { picture }, 1 },
        { { textWithPicture }, 1 },
        { { text }, 2 },
        { { marker }, 3 },
        { { annotation }, 4 },
        { { line }, 5 },
        { { area }, 6 },
        { { folder }, 7 },
        { { line, line2 }, 8 },
        { { text, marker }, 9 },
        { { line, text }, 10 },
        { { folder, line }, 10 },
        { { route }, 11 },
        { {}, 0 },
    };
    for (const Case& c : cases) {
        // Only the rows are selected here; the window has to react to that without a signal from
        // the test.
        selectRows(c.selected);
        EXPECT_EQ(pages.page, c.page) << c.selected.size() << " selected, first "
                                      << (c.selected.size() ? (*c.selected.begin())->name().toStdString() : "");
        if (c.selected.size() == 1) {
            EXPECT_EQ(window->currentObject, *c.selected.begin());
        }
    }
    // This time the selection starts from the objects' flags. Page 8 must receive both lines in
    // list order.
    select({ line, line2 });
    EXPECT_EQ(pages.lists[8], (QList<KtGeoObject*> { line, line2 }));
    EXPECT_TRUE(window->editDeleteObjectAction->isEnabled());
    select({});
    EXPECT_EQ(window->currentObject, nullptr);
    EXPECT_FALSE(window->editDeleteObjectAction->isEnabled());
    // The commands for all objects depend on the project having objects, not on the selection.
    EXPECT_TRUE(window->lockAllAction->isEnabled());
}

TEST_F(ObjectWindowTest, TheLineIsActiveWithMoreThanOnePoint)
{
    // One point gives false and two give true: the signal tells whether there is more than one
    // point.
    Path* single = addLine("eins", 1);
    Path* two = addLine("zwei", 2);
    announce();
    QSignalSpy active(window.get(), &WinObject::sigPathActive);
    select({ single });
    ASSERT_FALSE(active.isEmpty());
    // A selection may send the signal more than once, so the last value is the one that counts.
    EXPECT_FALSE(active.last().at(0).toBool());
    select({ two });
    EXPECT_TRUE(active.last().at(0).toBool());
    EXPECT_EQ(pages.objects[5], two);
    // The shared path logic must hold the same line as page 5.
    EXPECT_EQ(PathEditLogic::instance()->currentObject(), two);
}

TEST_F(ObjectWindowTest, AnEmptyProjectOffersOnlyANewFolder)
{
    announce();
    EXPECT_TRUE(tree().isEmpty());
    EXPECT_EQ(pages.page, 0);
    // Called directly, since a tree without rows has no selection that could change.
    window->slotSelectionChanged();
    for (QAction* action :
        { window->lockAllAction, window->unlockAllAction, window->hideAllAction, window->showAllAction })
        EXPECT_FALSE(action->isEnabled());
    window->fillContextMenu();
    EXPECT_EQ(menuTexts(), QStringList { "Ordner erstellen" });

    Path* route = addLine("route", 2, nullptr, Path::routingType);
    announce();
    select({ route });
    window->fillContextMenu();
    EXPECT_EQ(menuTexts().join('|').toStdString(),
        "Routing bearbeiten|Zeige Objekt in 2D|Zeige Objekt in 3D|Objekt löschen|Objekt umwandeln|"
        "Objekt duplizieren|Höhenprofil|-|Ordner erstellen|-|Selektiertes Objekt sperren|"
        "Selektiertes Objekt entsperren|Selektiertes Objekt ausblenden|Selektiertes Objekt einblenden|-|"
        "Alle Objekte sperren|Alle Objekte entsperren|Alle Objekte ausblenden|Alle Objekte einblenden");
    // The menu is filled anew for each state: with the route locked, its first entry remains but
    // is disabled.
    route->setLocked(true);
    window->fillContextMenu();
    EXPECT_FALSE(window->contextMenu->actions().at(0)->isEnabled());
    // The highlighted route stays current when the list changes; with a second row selected its own
    // entries stay beside those of the selection.
    POI* point = addPoint("P");
    announce();
    EXPECT_EQ(window->currentObject, route);
    // The route was current before the point joined the selection, so its editing entry stays on
    // top.
    select({ route, point });
    window->fillContextMenu();
    EXPECT_EQ(menuTexts().mid(0, 5).join('|').toStdString(),
        "Routing bearbeiten|Zeige Objekte in 2D|Objekte löschen|Höhenprofil|-");
    // Selecting the point alone first makes it the current object. When the route joins, the
    // entries for editing it and for the height profile are left out.
    select({ point });
    select({ point, route });
    window->fillContextMenu();
    EXPECT_EQ(
        menuTexts().mid(0, 5).join('|').toStdString(), "Zeige Objekte in 2D|Objekte löschen|-|Ordner erstellen|-");
    EXPECT_TRUE(menuTexts().contains("Selektierte Objekte sperren"));
}

TEST_F(ObjectWindowTest, KeysDeleteObjectsOrLinePointsAndShowTheProgramInformation)
{
    POI* a = addPoint("A");
    POI* b = addPoint("B");
    Path* line = addLine("L");
    announce();
    select({ a, b });
    // Delete without Shift must not remove objects; all three are still there. Shift+Delete then
    // removes A and B in one undo step.
    press(Qt::Key_Delete);
    EXPECT_EQ(manager->topLevelCount(), 3);
    EXPECT_EQ(host.routeFlags, 0);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(projectText(), "L");
    EXPECT_EQ(undoTexts(), "2 Objekt(e) gelöscht");

    select({ line });
    // With a line selected, Delete goes to its points through the property pages. Locking the line
    // stops that, so the count stays at 1.
    press(Qt::Key_Delete);
    EXPECT_EQ(pages.deletedPoints, 1);
    line->setLocked(true);
    press(Qt::Key_Delete);
    EXPECT_EQ(pages.deletedPoints, 1);
    // Counted over the three presses since it was found to be 0.
    EXPECT_EQ(host.routeFlags, 2);

    press(Qt::Key_ScrollLock, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString info = prompter.messages.first();
    // The prompter records title and text joined by a colon, and the product name comes from the
    // fake host.
    EXPECT_TRUE(info.startsWith("Interne Programminfos: Produkt: Testprodukt\n"));
    EXPECT_EQ(info.count('\n'), 8);
    // Only L is left after A and B were deleted.
    EXPECT_TRUE(info.contains("Anzahl Objekte im ObjektManager: 1\n"));
    EXPECT_TRUE(info.endsWith("Datensätze in 2D: 0   und in 3D : 0\n"));
}

TEST_F(ObjectWindowTest, EditingARowRenamesOrHidesItsObject)
{
    ObjectContainer* folder = addFolder("F");
    Path* line = addLine("L");
    announce();
    select({ line });
    QTreeWidgetItem* row = rowNamed(tree(), "L");
    // Setting the same name again must not record an undo step.
    row->setText(0, "L");
    EXPECT_EQ(stack->count(), 0);
    row->setText(0, "Neu");
    EXPECT_EQ(line->name(), "Neu");
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoStack()->text(0).toStdString(), "L: Name geändert");

    // Reset first, so that the flag found set below must come from hiding the line.
    manager->setRedraw2D(false);
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(manager->needsRedraw2D());
    rowNamed(tree(), "F")->setCheckState(0, Qt::Unchecked);
    // Hiding adds no undo step; the one counted is the renaming.
    EXPECT_EQ(stack->count(), 1);
    (void)folder;
}

TEST_F(ObjectWindowTest, APointCreationActionSwitchesThePickMode)
{
    window->createMarkerPointAction->trigger();
    EXPECT_TRUE(window->pickMode);
    // While a point is being picked only one row can be selected, and deleting is disabled.
    EXPECT_EQ(tree().selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(window->editDeleteObjectAction->isEnabled());
    // Starting another creation action releases the first one without leaving the pick mode.
    window->createTextPointAction->trigger();
    EXPECT_FALSE(window->createMarkerPointAction->isChecked());
    EXPECT_TRUE(window->createTextPointAction->isChecked());
    EXPECT_TRUE(window->pickMode);
    EXPECT_TRUE(services.picking.back());
    // Triggering the checked action again ends the pick mode.
    window->createTextPointAction->trigger();
    EXPECT_FALSE(window->pickMode);
    press(Qt::Key_Escape);
    // After Escape the last state passed to the services is off, and several rows can be selected
    // again.
    EXPECT_FALSE(services.picking.back());
    EXPECT_EQ(tree().selectionMode(), QAbstractItemView::ExtendedSelection);
}

} // namespace
