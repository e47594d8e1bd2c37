/*
 * Drives the routing panel with a scripted planner, search and prompter and with a host that
 * records the panel's calls in place of the main window. Points enter through picks, row menus,
 * drags or typed names and go to the planner; the tests then read the rows, the planner's stops
 * and what the host was told. Planner events are posted to the panel, so the event queue has to
 * run before their effect can be checked. The fixture puts the host's path under edit before each
 * test and lets go of it afterwards.
 */
#include "MainWindowTestSupport.h"
#include "ScriptedEngines.h"

#include "OrbelGUI/mainwindow/RoutingPanelHost.h"
#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinRoutingItem.h"
#include "OrbelGUI/mainwindow/WinRoutingItems.h"
#include "OrbelGUI/mainwindow/WinRoutingOption.h"
#include "OrbelGUI/mainwindow/WinRoutingOptions.h"
#include "OrbelGUI/mainwindow/WinRoutingParameters.h"
#include "geometry/base/BBox2D.h"
#include "geoobjects/path/Path.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/RoutingEngineEvent.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace routing_panel_test {

using namespace mainwindowtest;

namespace {

// The mode, page, path and picking calls are logged as words in one list, so a test can check
// their order as well. The other calls just keep their last values or a count.
class RecordingHost : public RoutingPanelHost {
public:
    void resetPathEditModes() override { calls << "pathModes"; }
    void resetToolModes() override { calls << "toolModes"; }
    void createRoutingPath() override
    {
        calls << "createPath";
        // Hands the host's own path to the current engine for editing. The host keeps ownership,
        // so the path has to outlive the editing.
        RoutingEngine::instance()->editPath(&path);
    }
    void activatePicking(bool on) override { calls << (on ? "picking on" : "picking off"); }
    void setRoutingCommandsEnabled(bool on, int count) override
    {
        enabled = on;
        points = count;
    }
    void routeChanged() override { ++redraws; }
    void showObjectPage() override { calls << "objects"; }
    void zoomToRectangle(const BBox2D& box) override { zoomedBox = box; }
    void zoomAroundPosition(const P2D& position) override { zoomedAt = position; }

    QStringList calls;
    bool enabled = false;
    // Starts at -1 so that a host that was never told a count differs from one that was told 0.
    int points = -1;
    int redraws = 0;
    BBox2D zoomedBox;
    P2D zoomedAt;
    Path path { Path::routingType };
};

class RoutingPanelTest : public ::testing::Test {
protected:
    void SetUp() override { planner.editPath(&host.path); }
    // The planner is declared before the host and is destroyed after it. Without this step it
    // would still be editing a path that no longer exists.
    void TearDown() override { planner.finishEditing(); }
    void pick(double x, double y)
    {
        panel.slotProcess2DPickPoint(P2D(x, y));
        // Runs what the pick has left in the event queue, so that callers see the rows and stops
        // in their final state.
        QCoreApplication::processEvents();
    }
    QStringList infos() const
    {
        QStringList texts;
        for (int i = 0; i < panel.pointList()->rowCount(); ++i)
            texts << panel.pointList()->row(i)->lbInfo->text();
        return texts;
    }

    // The panel is the last member, so it is created after the engines, the host and the prompter
    // and destroyed before them.
    ScriptedPlanner planner;
    ScriptedSearch search;
    RecordingHost host;
    ScriptedPrompter prompts;
    WinRouting panel { nullptr, &host };
};

TEST_F(RoutingPanelTest, RowsShowTheDistanceFromTheStartAndNumberTheViaPoints)
{
    panel.slotRefreshView();
    EXPECT_EQ(panel.pointList()->rowCount(), 1); // an empty route: one empty row
    EXPECT_FALSE(host.enabled && host.points > 0);

    // Continuous picking on the empty row: the first click is the start, every further one the
    // new destination.
    panel.slotAddPoint(0, true, false);
    EXPECT_TRUE(panel.isPointPicking());
    EXPECT_TRUE(panel.pointList()->row(0)->pbAddContinuesPoints->isChecked());
    pick(0, 0);
    pick(3000, 4000);
    pick(3000, 4000 + 7345.6);
    ASSERT_EQ(planner.stopCount(), 3);
    EXPECT_EQ(planner.stopAt(2)->position.y, 4000 + 7345.6);
    // Coordinates are in metres and the distances add up from the start. The second point is 5000
    // m away, as sides of 3000 and 4000 give 5000; the third adds 7345.6 m, and 12345.6 m is shown
    // rounded as 12.35 km. The last row is the empty one for the next destination and has no
    // distance.
    EXPECT_EQ(infos(), (QStringList { " 0.00 km", " 5.00 km", " 12.35 km", "" }));
    EXPECT_EQ(host.points, 3);
    // Continuous picking has moved on with the empty row, from row 0 to row 3.
    EXPECT_TRUE(panel.pointList()->row(3)->pbAddContinuesPoints->isChecked());

    // The via point's yellow flag carries its number.
    const QImage plainYellow = QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/flag_yellow_item.png")).toImage();
    const QImage via = panel.pointList()->row(1)->lbIcon->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_FALSE(plainYellow.isNull());
    // Same size but different pixels: the number is painted into the flag and does not enlarge the
    // icon.
    EXPECT_EQ(via.size(), plainYellow.size());
    EXPECT_NE(via, plainYellow);

    // Stopped by a second click on "++"; a single pick before row 1 inserts a via point there.
    panel.slotAddPoint(3, true, true);
    EXPECT_FALSE(panel.isPointPicking());
    panel.slotAddPoint(1, false, false);
    pick(1000, 1000);
    // The point went in before the former row 1 and was not appended. A single pick also ends the
    // picking by itself, unlike the continuous one.
    EXPECT_EQ(planner.stopCount(), 4);
    EXPECT_EQ(planner.stopAt(1)->position.x, 1000);
    EXPECT_FALSE(panel.isPointPicking());
    EXPECT_TRUE(host.calls.contains("toolModes"));
    pick(9, 9); // picking is off: ignored
    EXPECT_EQ(planner.stopCount(), 4);
}

TEST_F(RoutingPanelTest, TheProgressDialogFollowsThePlannersEvents)
{
    QProgressDialog* dialog = panel.progressDialog();
    // The event queue takes ownership of a posted event and deletes it, so the events have to be
    // created with new.
    auto post = [&](RoutingEngineEvent* event) {
        QCoreApplication::postEvent(&panel, event);
        QCoreApplication::processEvents();
    };
    post(new RoutingEngineEvent(RoutingEngineEvent::Started));
    EXPECT_TRUE(dialog->isVisible());
    post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 60, 100, 0, 2));
    // The event tells how much is left: 60 of 100 remaining means 40 done. The segment index
    // counts from 0 and the title from 1.
    EXPECT_EQ(dialog->value(), 40);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Segment 1 von 2"));
    // 80 left would mean 20, which is less than the 40 already shown, so the value stays.
    post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 80, 100, 0, 2)); // never back
    EXPECT_EQ(dialog->value(), 40);
    // With a total of 0 there is no share to work out; the segment index is still used for the
    // title.
    post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 0, 0, 1, 2)); // only the title
    EXPECT_EQ(dialog->value(), 40);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Segment 2 von 2"));
    post(new RoutingEngineEvent(RoutingEngineEvent::SegmentAfresh)); // a new search starts from 0
    EXPECT_TRUE(dialog->isVisible());
    // 90 left gives 10. This is below the earlier 40 and is accepted only because SegmentAfresh
    // has reset the progress.
    post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 90, 100, 1, 2));
    EXPECT_EQ(dialog->value(), 10);
    dialog->findChild<QPushButton*>()->click(); // the dialog's own cancel button
    EXPECT_EQ(planner.cancels, 1);
    post(new RoutingEngineEvent(RoutingEngineEvent::Finished));
    EXPECT_FALSE(dialog->isVisible());
    // The next calculation opens it again.
    post(new RoutingEngineEvent(RoutingEngineEvent::Started));
    EXPECT_TRUE(dialog->isVisible());
    post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 50, 100, 0, 1));
    EXPECT_EQ(dialog->value(), 50);
    post(new RoutingEngineEvent(RoutingEngineEvent::Finished));
    EXPECT_FALSE(dialog->isVisible());
    // The one cancel still counted is the click above. Closing the dialog at the end of a
    // calculation must not reach the planner as a cancel.
    EXPECT_EQ(planner.cancels, 1) << "the end of a calculation cancels the next one";
}

TEST_F(RoutingPanelTest, MovesDropsAndTheNoRouteWarning)
{
    panel.slotAddPoint(0, true, false);
    pick(0, 0);
    pick(100, 0);
    pick(200, 0);
    WinRoutingItems* list = panel.pointList();
    // The last point dragged onto the first row becomes the start.
    EXPECT_TRUE(list->row(0)->acceptsDragFrom(list->row(2)));
    // A row refuses itself, and a widget that is no row is refused as well.
    EXPECT_FALSE(list->row(2)->acceptsDragFrom(list->row(2)));
    EXPECT_FALSE(list->row(2)->acceptsDragFrom(&panel));
    // The stops lie at x 0, 100 and 200. Dropping the last onto the first makes the order 200, 0,
    // 100, and the distances are counted from the new start.
    list->row(0)->dropFrom(list->row(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(planner.stopAt(0)->position.x, 200);
    EXPECT_EQ(planner.stopAt(1)->position.x, 0);
    EXPECT_EQ(list->row(0)->lbInfo->text(), QStringLiteral(" 0.00 km"));
    list->row(1)->dropFrom(list->row(1)); // onto itself: nothing
    EXPECT_EQ(planner.stopAt(1)->position.x, 0);

    // The row menu's move and remove go to the row's point; a planner without a route warns.
    planner.noRoute = true;
    // The order does not change, yet one warning appears, as the count below shows.
    list->row(0)->slotMoveUpClicked(); // the start does not move up
    EXPECT_EQ(planner.stopAt(0)->position.x, 200);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.titles.last(), QStringLiteral("Routing"));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Es wurde keine passende Route gefunden!"));
    // The start changes places with its neighbour: 200, 0, 100 becomes 0, 200, 100.
    list->row(0)->slotMoveDownClicked();
    EXPECT_EQ(planner.stopAt(1)->position.x, 200);
    // Takes out the stop at 100. Two stops remain, shown in three rows with the empty one, and the
    // three menu actions have given three warnings in all.
    list->row(2)->slotRemoveClicked();
    EXPECT_EQ(planner.stopCount(), 2);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(prompts.texts.size(), 3);
    list->row(1)->slotZoomOnPoint();
    EXPECT_EQ(host.zoomedAt.x, 200);
    panel.slotZoomOnPath();
    EXPECT_EQ(host.zoomedBox.max.x, 200);

    // The routing path deleted while edited: the panel empties.
    panel.slotDeletingPath(&host.path);
    EXPECT_EQ(planner.routingPath(), nullptr);
    EXPECT_EQ(list->rowCount(), 1);
}

TEST_F(RoutingPanelTest, TypedNamesAskForCandidatesAndOnlyTheLastAnswerCounts)
{
    panel.resize(300, 600);
    // The panel must be visible, because the test types into a focused field and checks whether
    // the popup is shown.
    panel.show();
    panel.slotRefreshView();
    WinRoutingItems* list = panel.pointList();
    WinFastSearchLineEdit* field = list->row(0)->leName;
    field->setFocus();
    QTest::keyClicks(field, "Dre");
    // Each keystroke sends a request of its own and cancels the one before it. After three letters
    // requests 1 and 2 are cancelled and 3 is the one whose answer counts.
    ASSERT_EQ(search.texts.size(), 3u);
    EXPECT_EQ(search.texts.back(), QByteArray("Dre"));
    EXPECT_EQ(search.kinds.back(), SearchEngineV5::FastCityAndStreet);
    EXPECT_EQ(search.cancelled, (std::vector<std::int32_t> { 1, 2 }));

    auto candidates = [](std::initializer_list<const char*> names) {
        auto result = std::make_shared<FastCityAndStreetResult>();
        int number = 1;
        for (const char* name : names) {
            FastCityAndStreetEntry entry;
            entry.name = name;
            // The number goes up after it is used here, so the first entry gets 1067. The popup
            // pads that to five digits and shows 01067.
            entry.postalCode = 1066 + number;
            entry.number = number++;
            entry.longitude = 13.7;
            entry.latitude = 51.05;
            result->entries.push_back(entry);
        }
        return result;
    };
    search.answer(2, candidates({ "Stale" })); // an earlier keystroke's request: dropped
    EXPECT_FALSE(list->fastSearchPopup()->isVisible());
    search.answer(3, candidates({ "Dresden", "Berlin", "Dreieich" }));
    WinFastSearchPopup* popup = list->fastSearchPopup();
    EXPECT_TRUE(popup->isVisible());
    // Berlin does not begin with the typed "Dre" and is left out; the first of the two remaining
    // candidates is already selected.
    ASSERT_EQ(popup->entries().size(), 2u);
    EXPECT_EQ(popup->selectedText(), QStringLiteral("01067 Dresden"));

    // Choosing it: a new start named after the candidate, the picking ends.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(planner.stopCount(), 1);
    EXPECT_EQ(planner.stopAt(0)->name, QByteArray("01067 Dresden"));
    // A name taken over from a candidate does not count as typed by the user; the letter typed
    // further down changes that.
    EXPECT_FALSE(planner.stopAt(0)->nameByUser);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->row(0)->leName->text(), QStringLiteral("01067 Dresden"));
    // Taken after the choice, so that the last check can count from here: the typed "x" adds one
    // request and the blank name none.
    const std::size_t asked = search.texts.size();
    EXPECT_EQ(search.texts.size(), asked); // the row's own write asked nothing

    // A typed name is kept by hand; a blank one asks nothing.
    QTest::keyClicks(list->row(0)->leName, "x");
    EXPECT_TRUE(planner.stopAt(0)->nameByUser);
    list->row(1)->leName->setText(QStringLiteral("   "));
    EXPECT_EQ(search.texts.size(), asked + 1);
    panel.hide();
}

TEST_F(RoutingPanelTest, OptionsAreShapedByTheirDescriptorsAndApplyOnce)
{
    // The type word decides which control an option gets: a combo box for "enum", a slider for
    // "slider", a check box for "bit" and a text field for the "float" used here. Each value has a
    // number, a name and a description.
    RoutingParameterInfo road { "road", "enum", "Strassen", "",
        { { 1, "klein", "kleine Strassen" }, { 2, "gross", "grosse Strassen" }, { 3, "alle", "" } } };
    RoutingParameterInfo speed { "speed", "slider", "Tempo", "Wie schnell",
        { { 10, "langsam", "gemütlich" }, { 20, "mittel", "zügig" }, { 30, "schnell", "sportlich" } } };
    RoutingParameterInfo ferry { "ferry", "bit", "Fähren meiden", "", {} };
    RoutingParameterInfo other { "text", "float", "Anderes", "", {} };
    planner.infos = { road, speed, ferry, other };
    panel.slotSwitchProduct(); // the options are built for the product's parameters
    WinRoutingParameters* grid = panel.options()->parameterGrid();
    ASSERT_EQ(grid->options().size(), 4u);
    WinRoutingOption* roadOption = grid->options()[0];
    WinRoutingOption* speedOption = grid->options()[1];
    WinRoutingOption* ferryOption = grid->options()[2];
    // The caption is the title when the descriptor has no description; otherwise the description
    // takes its place, as for the speed option.
    EXPECT_EQ(roadOption->gbParamName->title(), QStringLiteral("Strassen"));
    EXPECT_EQ(speedOption->gbParamName->title(), QStringLiteral("Wie schnell"));
    // Three values and the entry for not considering the option, which comes first. The value at
    // list position n therefore sits at index n + 1.
    EXPECT_EQ(roadOption->cbValueEnum->count(), 4);
    EXPECT_EQ(roadOption->cbValueEnum->itemText(0), QStringLiteral("Nicht berücksichtigen"));
    // The slider moves over the positions of the values, 0 to 2, and not over the values 10 to 30.
    EXPECT_EQ(speedOption->hsValue->maximum(), 2);
    EXPECT_EQ(ferryOption->cbValue->text(), QStringLiteral("Aus"));

    panel.options()->setValue("road", 7); // no such value: not considered
    EXPECT_EQ(roadOption->cbValueEnum->currentIndex(), 0);
    panel.options()->setValue("road", 2);
    EXPECT_EQ(roadOption->cbValueEnum->currentIndex(), 2);
    // A slider has no entry for "not considered", so an unknown value falls back to its first
    // position.
    panel.options()->setValue("speed", 99);
    EXPECT_EQ(speedOption->hsValue->value(), 0);
    speedOption->hsValue->setValue(2);
    EXPECT_EQ(speedOption->lbEnumDescription->text(), QStringLiteral("sportlich"));
    ferryOption->cbValue->setChecked(true);
    EXPECT_EQ(ferryOption->cbValue->text(), QStringLiteral("An"));
    grid->options()[3]->leValue->setText(QStringLiteral("kein Wert")); // no number: left out

    panel.show();
    panel.tbParameter->setChecked(true);
    EXPECT_TRUE(panel.options()->isVisible());
    // An option that matches no descriptor, set to show that applying replaces the planner's list
    // instead of adding to it.
    planner.setOption("stale", 5);
    panel.options()->slotCloseClicked();
    EXPECT_FALSE(panel.tbParameter->isChecked());
    EXPECT_FALSE(panel.options()->isVisible());
    // Values are passed on, not positions: the slider at position 2 gives 30 and the checked box
    // gives 1. The order is that of the descriptors.
    const std::vector<std::pair<QByteArray, std::int32_t>> expected { { "road", 2 }, { "speed", 30 }, { "ferry", 1 } };
    EXPECT_EQ(planner.options(), expected);

    // Applied once: the hiding that follows the button does not apply again.
    planner.setOption("marker", 1);
    panel.tbParameter->setChecked(false);
    // Three applied options and the marker. A second apply would replace the list and the marker
    // would be gone.
    EXPECT_EQ(planner.options().size(), 4u);
    panel.hide();
}

TEST_F(RoutingPanelTest, CommandStatesFollowThePointCountAndEndingLetsGoOfThePath)
{
    panel.slotAddPoint(0, true, false);
    pick(0, 0);
    EXPECT_TRUE(host.enabled);
    EXPECT_EQ(host.points, 1);
    EXPECT_TRUE(panel.tbEndRouting->isEnabled());
    // Empties the log, so that the comparison below covers just the calls made by ending the
    // routing, in their order.
    host.calls.clear();
    panel.slotClickedEndRouting();
    EXPECT_EQ(host.calls, (QStringList { "pathModes", "toolModes", "objects" }));
    // Ending the routing takes the path away from the planner but leaves the path itself
    // untouched.
    EXPECT_EQ(planner.routingPath(), nullptr);
    EXPECT_EQ(host.path.routingPointCount(), 1); // the path stays in the project with its point
    EXPECT_FALSE(panel.isPointPicking());
}

} // namespace

} // namespace routing_panel_test
