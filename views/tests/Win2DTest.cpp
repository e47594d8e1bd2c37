// The 2D map window under Xvfb: its tools, read-outs, selection, dragging, joining and linking,
// spreading, keys, drops and product switch, driven by QTest events on its view.
#include "Win2DTestSupport.h"

#include "geometry/base/FreePlace.h"
#include "mapdata/features/FeaturePOIData.h"
#include "views/Map2DViewer.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolTip>
#include <QUrl>

#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngine.h"
#include "testsupport/FeatureWorkspace.h"
#include "testsupport/TempFolder.h"

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace win2_d_test {

using namespace win2dtest;

namespace {

// Expected eye positions come from calling the view's own zoomToArea with a rectangle worked out
// by hand, so the test pins which rectangle the window asks for and leaves the zoom arithmetic to
// the view.
TEST_F(Win2DTest, AZoomClickAsksForAQuarterOfTheExtentAZoomOutClickForTwiceItARectangleForItself)
{
    // Scales the height so that the view becomes 8000 map units wide. This takes the visible width
    // to be proportional to the height and the view to start at 10000; the two asserts stop the
    // test if either no longer holds.
    const double height = 10000 * 8000 / view->visibleArea().getWidth();
    setHeight(height);
    ASSERT_NEAR(view->visibleArea().getWidth(), 8000, 1e-3);
    ASSERT_NEAR(view->visibleArea().getHeight(), 6000, 1e-3);
    const QPoint at(120, 90);
    // The map position under the pixel depends on the height, so it is read once here, and each
    // later step goes back to this same height.
    const P2D p = mapOf(at);
    // What the window asks the view for, made directly from the same start.
    const auto expected = [&](double x1, double y1, double x2, double y2) {
        // The view is put at the start height before the zoom, so that calls do not build on each
        // other, and again after it, so that the click or drag that follows begins where the
        // expectation did.
        setHeight(height);
        view->zoomToArea(x1, y1, x2, y2, false);
        const P3D placed = eye();
        setHeight(height);
        return placed;
    };
    struct Case {
        const char* what;
        QAction* tool;
        P3D eye;
    };
    // With 8000 x 6000 visible, a quarter per side is 2000 x 1500, so the corners lie 1000 and 750
    // from the click; twice the extent is 16000 x 12000, hence 8000 and 6000. The expectations are
    // computed while the array is filled, before the first click.
    const Case cases[] = {
        { "zoom in: 2000 x 1500 around the click", window->AZoom,
            expected(p.x - 1000, p.y - 750, p.x + 1000, p.y + 750) },
        { "zoom out: 16000 x 12000", window->AZoomOut, expected(p.x - 8000, p.y - 6000, p.x + 8000, p.y + 6000) },
    };
    for (const Case& c : cases) {
        c.tool->setChecked(true);
        click(at);
        // Exact comparison works because both positions come from the same call made from the same
        // start; a rectangle that is slightly off already shows.
        EXPECT_EQ(eye(), c.eye) << c.what;
        EXPECT_EQ(window->currentDragState(), 0) << c.what;
        // The move after the release starts nothing.
        move(at + QPoint(5, 5));
        EXPECT_EQ(eye(), c.eye) << c.what;
        // Undoes the zoom, since the next case's expectation was computed from the start height.
        setHeight(height);
    }

    // A dragged rectangle is the rectangle asked for.
    window->AZoom->setChecked(true);
    // Both corners are converted before the drag, while the view still has the scale in which the
    // drag will be made.
    const P2D corner1 = mapOf(QPoint(100, 80)), corner2 = mapOf(QPoint(300, 200));
    const P3D wanted = expected(corner1.x, corner1.y, corner2.x, corner2.y);
    drag(QPoint(100, 80), QPoint(300, 200));
    EXPECT_EQ(eye(), wanted);

    // A press with a modifier belongs to the view's own navigation.
    setHeight(height);
    // State 0 right after the press shows that the window began no drag of its own, although the
    // zoom tool is still checked.
    press(at, Qt::ShiftModifier);
    EXPECT_EQ(window->currentDragState(), 0);
    release(at, Qt::ShiftModifier);
}

// The text functions are checked first with fixed numbers, then the status line is checked while
// the tools run, where the distance depends on the scale and so is not compared.
TEST_F(Win2DTest, TheReadOutsTellDistanceAzimuthHeightAndArea)
{
    struct Case {
        double dx, dy, height;
        const char* text;
    };
    // The unit is chosen before rounding: 999.6 stays in metres and prints as 1000 m, while 1000
    // prints as 1.00 km. Azimuth runs clockwise from north: dy 500 gives 0, dx -500 gives 270 and
    // dy -2500 gives 180 degrees. The height difference keeps its sign and one decimal.
    const Case cases[] = {
        { 999.6, 0, 0, "Entfernung Luftlinie 1000 m  Azimuth: 90.0° Höhenunterschied: 0.0 m.  A -> B" },
        { 1000, 0, 12.34, "Entfernung Luftlinie 1.00 km  Azimuth: 90.0° Höhenunterschied: 12.3 m.  A -> B" },
        { 0, 500, -4, "Entfernung Luftlinie 500 m  Azimuth: 0.0° Höhenunterschied: -4.0 m.  A -> B" },
        { -500, 0, 0, "Entfernung Luftlinie 500 m  Azimuth: 270.0° Höhenunterschied: 0.0 m.  A -> B" },
        { 0, -2500, 0, "Entfernung Luftlinie 2.50 km  Azimuth: 180.0° Höhenunterschied: 0.0 m.  A -> B" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win2D::distanceText(c.dx, c.dy, c.height, "A", "B"), QString::fromUtf8(c.text)) << c.text;
    // The switch from square metres to square kilometres lies above 0.049 and no higher than 0.05.
    // The argument is in square kilometres, so 0.049 becomes 49000 m².
    EXPECT_EQ(Win2D::areaText(0.049), QString::fromUtf8("Fläche: 49000.00 m²"));
    EXPECT_EQ(Win2D::areaText(0.05), QString::fromUtf8("Fläche: 0.05 km²"));

    // A drag westward in the distance tool: the read-out while dragging, the circle until the release.
    window->ADistance->setChecked(true);
    // Choosing a tool also sets the view's mode for the left button: 3 for distance here, 0 once
    // the select tool is back.
    EXPECT_EQ(view->leftButtonMode, 3);
    move(QPoint(300, 150));
    press(QPoint(300, 150));
    move(QPoint(200, 150));
    move(QPoint(100, 150));
    // The drag keeps its pixel row and goes left, so dx is negative and dy is zero, which gives
    // 270 degrees.
    EXPECT_TRUE(window->statusMessage().contains(QString::fromUtf8("Azimuth: 270.0° Höhenunterschied: 0.0 m.")))
        << window->statusMessage().toStdString();
    EXPECT_TRUE(window->statusMessage().startsWith(QStringLiteral("Entfernung Luftlinie ")));
    // The drag state is 2 for as long as the distance is being measured and falls to 0 on release,
    // when the status bar goes back to the position read-out.
    EXPECT_EQ(window->currentDragState(), 2);
    release(QPoint(100, 150));
    EXPECT_EQ(window->currentDragState(), 0);
    EXPECT_EQ(window->statusBar()->currentMessage(), window->positionReadout());

    // The area tool: each press adds a corner; the read-out follows; Escape empties the outline.
    window->AArea->setChecked(true);
    for (const QPoint corner : { QPoint(100, 100), QPoint(300, 100), QPoint(300, 200) })
        click(corner);
    // Three clicks must leave exactly three corners: the release of a click must not add a second
    // one.
    ASSERT_EQ(view->polygon().pointCount(), 3);
    EXPECT_EQ(window->statusMessage(), Win2D::areaText(view->polygon().area()));
    // Escape empties the outline but leaves the tool on, so the action still has to be unchecked
    // below; unchecking the current tool falls back to the select tool.
    key(Qt::Key_Escape);
    EXPECT_EQ(view->polygon().pointCount(), 0);
    window->AArea->setChecked(false);
    EXPECT_EQ(window->currentTool(), Win2D::ToolSelect);
}

// The line has both its end points outside the rectangle: it runs from y -3000 to +3000 around the
// centre, the rectangle from -1500 to +1500. It must be selected all the same, because it crosses.
TEST_F(Win2DTest, ARectangleOverEmptyMapSelectsWhatItHoldsAndAClickDeselects)
{
    const P2D c = centre();
    POI* inside = marker(P2D(c.x - 1000, c.y));
    POI* outside = marker(P2D(c.x + 3000, c.y + 3000));
    Path* crossing = line({ P2D(c.x - 1500, c.y - 3000), P2D(c.x - 1500, c.y + 3000) });
    frame();
    // Attached after the objects are made, so that signals sent while adding them are not counted.
    QSignalSpy selectionChanged(manager, &GeoObjectManager::sigSelectionChanged);
    drag(pixelOf(P2D(c.x - 2500, c.y + 1500)), pixelOf(P2D(c.x + 500, c.y - 1500)));
    EXPECT_TRUE(inside->isSelected());
    EXPECT_TRUE(crossing->isSelected());
    EXPECT_FALSE(outside->isSelected());
    EXPECT_GE(selectionChanged.count(), 1);
    // The selection by rectangle is bracketed: the call with true comes before the objects are
    // selected and the one with false after, in that order.
    EXPECT_EQ(fake.objects.multiSelectionCalls, (std::vector<bool> { true, false }));
    EXPECT_EQ(window->currentDragState(), 0);

    // A click on empty map without Ctrl deselects everything and ends as a rectangle of no size.
    click(pixelOf(P2D(c.x + 1000, c.y - 2500)));
    // The count of two calls below means that the rectangle of no size opens no new bracket, even
    // though the selection changes.
    EXPECT_FALSE(inside->isSelected());
    EXPECT_FALSE(crossing->isSelected());
    EXPECT_EQ(fake.objects.multiSelectionCalls.size(), 2u);
}

// The moves of one drag must merge into one undo step, while a later drag of the same object must
// start a new one.
TEST_F(Win2DTest, DraggingAPointObjectIsOneUndoStepPerDrag)
{
    const P2D c = centre();
    POI* point = marker(c);
    frame();
    QSignalSpy dropped(window.get(), &Win2D::sigPoiPositionChanged);
    const QPoint at = pixelOf(c);
    // The first click selects the object and makes it current; the drag that is measured starts
    // from this state, so both are asserted before the undo steps are counted.
    click(at);
    ASSERT_TRUE(point->isSelected());
    ASSERT_EQ(window->currentObject(), point);
    QtUndoStack* undo = QtUndoStack::instance();
    const int steps = undo->count();
    // The object's position seldom falls exactly on a whole pixel. The drag keeps this small
    // distance between the grabbed place and the object, so it has to be added to the place of the
    // drop.
    const V2D grab = c - mapOf(at);
    drag(at, at + QPoint(40, 20), 4);
    const P2D expected = mapOf(at + QPoint(40, 20)) + grab;
    // Map positions of events are whole units, pixels several of them.
    const double pixel = view->visibleArea().getWidth() / viewWidth;
    EXPECT_NEAR(point->mapPosition().x, expected.x, pixel);
    EXPECT_NEAR(point->mapPosition().y, expected.y, pixel);
    EXPECT_EQ(undo->count(), steps + 1) << "four moves, one step";
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_GT(fake.updates3D, 0);

    // Kept to aim the second drag at the object's new place and to check that the first undo
    // returns here and not to the start.
    const P2D first = point->mapPosition();
    drag(pixelOf(first), pixelOf(first) + QPoint(-30, 0), 3);
    EXPECT_EQ(undo->count(), steps + 2) << "a second drag, a second step";
    undo->undo();
    // The first undo takes back just the second drag; the next one brings the object to the centre
    // where it was made.
    EXPECT_NEAR(point->mapPosition().x, first.x, 0.1);
    undo->undo();
    EXPECT_NEAR(point->mapPosition().x, c.x, 0.1);
    EXPECT_NEAR(point->mapPosition().y, c.y, 0.1);
}

// Unlike a point object, a line point needs two clicks before it can be dragged: one on the line,
// one on the point.
TEST_F(Win2DTest, DraggingTheCurrentLinePointIsOneUndoStepAndReportsItsPosition)
{
    const P2D c = centre();
    Path* path = line({ P2D(c.x - 2000, c.y), c, P2D(c.x + 2000, c.y) });
    frame();
    const QPoint middle = pixelOf(c);
    click(middle); // selects the line
    ASSERT_TRUE(path->isSelected());
    click(middle); // makes the middle point current
    ASSERT_EQ(path->currentPointIndex(), 1);
    QSignalSpy picked(window.get(), &Win2D::sig2DPointPicked);
    QtUndoStack* undo = QtUndoStack::instance();
    // Counted after both clicks, so that the difference below belongs to the drag alone.
    const int steps = undo->count();
    const QPoint to = middle + QPoint(30, -25);
    drag(middle, to, 3);
    const P2D dropped = mapOf(to);
    // No grab distance is added here: the line point lands on the position of the event itself,
    // cut to whole map units, hence the int().
    EXPECT_NEAR(path->pointPosition(1).x, int(dropped.x), 1e-6);
    EXPECT_NEAR(path->pointPosition(1).y, int(dropped.y), 1e-6);
    EXPECT_EQ(path->pointPosition(0), P2D(c.x - 2000, c.y)) << "only the selected point moves";
    EXPECT_EQ(undo->count(), steps + 1);
    // Three moves are sent, and at least two reports are asked for, so the test does not depend on
    // whether the first move already counts.
    EXPECT_GE(picked.count(), 2) << "the moving point is reported while it moves";
    EXPECT_FALSE(fake.picking.empty());
    // The last call counts: if picking stayed on after the release, the rest of the program would
    // go on treating the point as being picked.
    EXPECT_FALSE(fake.picking.back()) << "picking is switched off again";
    undo->undo();
    EXPECT_NEAR(path->pointPosition(1).x, c.x, 0.1);
    EXPECT_NEAR(path->pointPosition(1).y, c.y, 0.1);
}

TEST_F(Win2DTest, DroppingALineEndOnAnotherLineJoinsThemWhenTheUserSaysYes)
{
    AnsweringPrompter prompts;
    // The answer is the index of the button, so 0 is the first one in the list checked below.
    prompts.answer = 0; // "&Ja"
    const P2D c = centre();
    Path* a = line({ P2D(c.x - 3000, c.y), P2D(c.x - 2000, c.y), P2D(c.x - 1000, c.y) }, "A");
    Path* b = line({ P2D(c.x, c.y + 500), P2D(c.x + 1000, c.y + 500), P2D(c.x + 2000, c.y + 500) }, "B");
    frame();
    // Clicks between the first two points, so that the line is selected without aiming at one of
    // its points.
    click(pixelOf(P2D(c.x - 2500, c.y)));
    ASSERT_TRUE(a->isSelected());
    const QPoint end = pixelOf(P2D(c.x - 1000, c.y));
    click(end);
    ASSERT_EQ(a->currentPointIndex(), 2);
    // The target is the first point of B, so the two ends meet and B follows in its own direction.
    drag(end, pixelOf(P2D(c.x, c.y + 500)), 3);
    ASSERT_FALSE(prompts.titles.isEmpty());
    EXPECT_EQ(prompts.titles.last(), QStringLiteral("Linien verbinden?"));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Wollen Sie die Linien verbinden?"));
    EXPECT_EQ(prompts.buttons.back(), (QStringList { QStringLiteral("&Ja"), QStringLiteral("&Nein") }));
    // Three and three points make five, since A's dragged end and B's first point become one.
    // Indexes 0 and 1 are A's, 2 is the shared point, 3 and 4 are B's remaining ones, so index 4
    // is B's last.
    EXPECT_EQ(a->pointCount(), 5) << "B's points follow A's end";
    EXPECT_EQ(a->pointPosition(4), P2D(c.x + 2000, c.y + 500));
    (void)b;
}

// Runs the same drop twice, with the dialog's check box off and on. The box decides which of the
// two moves: the line point to the object, or the object to the line point.
TEST_F(Win2DTest, DroppingALinePointOnAPointObjectLinksThemThroughTheDialog)
{
    AnsweringPrompter prompts;
    QStringList listed;
    bool keep = false;
    // Called when the dialog is shown. It captures by reference, so it sees the value of keep for
    // the current round and fills the list the test reads after the drag. A failed assert in here
    // leaves just the lambda, not the test.
    prompts.onDialog = [&](QDialog* dialog) {
        auto* question = dynamic_cast<WinLinePOIConnect*>(dialog);
        ASSERT_NE(question, nullptr);
        for (int i = 0; i < question->ui.listWidgetLinePOIConnect->count(); ++i)
            listed << question->ui.listWidgetLinePOIConnect->item(i)->text();
        question->ui.checkBoxFixPathpointPosition->setChecked(keep);
    };
    const P2D c = centre();
    for (bool keepPosition : { false, true }) {
        keep = keepPosition;
        listed.clear();
        // Both rounds use the same places, so the linked pair of the first round has to go before
        // the second builds its own.
        manager->clear();
        POI* well = marker(P2D(c.x + 1500, c.y + 800), 1.0, QStringLiteral("Brunnen"));
        const P2D start(c.x, c.y - 1000);
        Path* path = line({ P2D(c.x - 2000, c.y - 1000), start });
        frame();
        click(pixelOf(P2D(c.x - 1000, c.y - 1000)));
        ASSERT_TRUE(path->isSelected());
        click(pixelOf(start));
        ASSERT_EQ(path->currentPointIndex(), 1);
        drag(pixelOf(start), pixelOf(well->mapPosition()), 3);
        EXPECT_EQ(listed, QStringList { QStringLiteral("Brunnen") }) << keepPosition;
        PathPoint* point = path->pointAt(1);
        ASSERT_TRUE(point->isLinked()) << keepPosition;
        // The link is kept on both sides: the line point stores the object's id and the object
        // stores the line's id. Both must change together.
        EXPECT_EQ(point->linkID(), well->id.toUInt64());
        EXPECT_EQ(well->linkedIds().count(path->id.toUInt64()), 1u);
        if (keepPosition) {
            // The point was dragged onto the object before the question came, so keeping its place
            // means going back to where the drag began.
            EXPECT_EQ(path->pointPosition(1), start) << "the line point keeps its place";
            EXPECT_EQ(well->mapPosition(), start) << "the point object comes to it";
        } else {
            EXPECT_EQ(path->pointPosition(1), well->mapPosition());
        }
    }
    EXPECT_EQ(prompts.dialogs, 2);
}

// The expected offsets are rebuilt by calling findFreePlace with the same inputs the window should
// use, so the test fixes the order and the start box but not the placing itself.
TEST_F(Win2DTest, AClickOnOverlappingPointObjectsSpreadsThemSmallestFirstTheNextSelectsOne)
{
    const P2D c = centre();
    POI* large = marker(c, 3.0);
    POI* small = marker(c, 1.0);
    POI* middle = marker(c, 2.0); // drawn last: on top
    frame();
    const QPoint at = pixelOf(c);
    // Read before the click, because signBox follows the offset once the signs are spread, as its
    // use further down shows.
    std::map<POI*, BBox2D> boxes;
    for (POI* p : { large, small, middle })
        boxes[p] = p->poiDrawable2D()->signBox();
    click(at);
    ASSERT_TRUE(manager->displayOffsetsActive());
    EXPECT_FALSE(middle->isSelected()) << "the top one is spread, not selected";
    // All three start to move, the one on top included.
    EXPECT_EQ(manager->fadingCount(), 3);
    // Smallest first: the places findFreePlace gives in that order.
    const P2D clicked = P2D(int(mapOf(at).x), int(mapOf(at).y));
    // The search starts from a square as wide as the smallest sign, centred on the clicked
    // position in whole map units.
    const double half = boxes[small].getWidth() / 2;
    const BBox2D start(P2D(clicked.x - half, clicked.y - half), P2D(clicked.x + half, clicked.y + half));
    std::vector<BBox2D> placed;
    // The order matters: each box placed is handed on to the next call as occupied, so another
    // order would give other offsets.
    for (POI* p : { small, middle, large }) {
        const V2D offset = findFreePlace(boxes[p], clicked, &start, placed, 0);
        ASSERT_NE(p->displayOffset(), nullptr);
        EXPECT_EQ(*p->displayOffset(), offset);
        placed.push_back(BBox2D(boxes[p].min + offset, boxes[p].max + offset));
    }
    // Five paints bring them to their places; a click on the small one selects it.
    for (int i = 0; i < 6; ++i)
        frame();
    // Asserted because the sign is aimed at below: before the fade reaches 1 its box would not yet
    // be at its final place.
    ASSERT_FLOAT_EQ(small->displayOffsetFade(), 1.0f);
    // The sign now stands away from its map position, so the click goes to the middle of its box.
    const BBox2D spreadBox = small->poiDrawable2D()->signBox();
    const P2D target((spreadBox.min.x + spreadBox.max.x) / 2, (spreadBox.min.y + spreadBox.max.y) / 2);
    click(pixelOf(target));
    EXPECT_TRUE(small->isSelected());
    EXPECT_FALSE(middle->isSelected());
    EXPECT_FALSE(large->isSelected());
    // Selecting one object ends the spread for all three, including the two that were not chosen.
    for (POI* p : { large, small, middle })
        EXPECT_FALSE(p->isDisplayOffsetShown());
}

TEST_F(Win2DTest, TheKeysPanZoomAndStepThroughTheLinePoints)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> direct;
    };
    // Each key is paired with the call on the view that it should equal. Arrows pan by 10 and the
    // page keys zoom by 20; Shift reduces both to 1, and Ctrl turns Up and Down into zooming by
    // 20.
    const std::vector<Case> cases = {
        { Qt::Key_Up, Qt::NoModifier, [&] { view->panBy(0, 10); } },
        { Qt::Key_Down, Qt::NoModifier, [&] { view->panBy(0, -10); } },
        { Qt::Key_Right, Qt::NoModifier, [&] { view->panBy(-10, 0); } },
        { Qt::Key_Left, Qt::NoModifier, [&] { view->panBy(10, 0); } },
        { Qt::Key_PageUp, Qt::NoModifier, [&] { view->zoomBy(-20); } },
        { Qt::Key_PageDown, Qt::NoModifier, [&] { view->zoomBy(20); } },
        { Qt::Key_Up, Qt::ShiftModifier, [&] { view->panBy(0, 1); } },
        { Qt::Key_Left, Qt::ShiftModifier, [&] { view->panBy(1, 0); } },
        { Qt::Key_PageDown, Qt::ShiftModifier, [&] { view->zoomBy(1); } },
        { Qt::Key_Up, Qt::ControlModifier, [&] { view->zoomBy(-20); } },
        { Qt::Key_Down, Qt::ControlModifier, [&] { view->zoomBy(20); } },
    };
    for (const Case& k : cases) {
        setHeight(10000);
        k.direct();
        const P3D wanted = eye();
        // Back to the same start, so that the key and the direct call can be compared exactly.
        setHeight(10000);
        key(k.key, k.modifiers);
        EXPECT_EQ(eye(), wanted) << k.key << " " << int(k.modifiers);
    }
    key(Qt::Key_Home);
    EXPECT_NEAR(eye().z, view->mapViewer()->minimumHeight, 1e-3) << "the nearest limit";
    key(Qt::Key_End);
    EXPECT_NEAR(eye().z, view->mapViewer()->maximumHeight, 1e-3) << "the farthest limit";
    // End has left the view at its farthest limit; the line points below need the usual scale
    // again.
    setHeight(10000);

    const P2D c = centre();
    Path* path = line({ P2D(c.x - 2000, c.y), c, P2D(c.x + 2000, c.y), P2D(c.x + 3000, c.y) });
    frame();
    path->setSelected(true);
    // Point 0 is set as current directly, so the key steps do not depend on hitting it with the
    // mouse.
    path->selectPoint(0, true);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(path->currentPointIndex(), 1);
    EXPECT_TRUE(path->isPointSelected(0)) << "the selection grows";
    // Stepping back from 1 to 0, which is already selected, shrinks the selection by the point
    // that is left.
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(path->currentPointIndex(), 0);
    EXPECT_FALSE(path->isPointSelected(1)) << "going back over a selected point deselects it";
    // Without Shift the selection moves along instead of growing: two steps from 0 reach 2, and
    // one point is left selected.
    key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(path->currentPointIndex(), 2);
    EXPECT_EQ(path->selectedPointCount(), 1);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(path->selectedPointCount(), 4);

    // Ctrl in the select tool shows the cross and keeps the selection for the next click.
    QTest::keyPress(window.get(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    POI* other = marker(P2D(c.x, c.y + 2000));
    frame();
    // The key press above had no release yet, so this click happens while Ctrl is held; the click
    // also carries the modifier itself.
    click(pixelOf(P2D(c.x, c.y + 2000)), Qt::ControlModifier);
    EXPECT_TRUE(other->isSelected());
    EXPECT_TRUE(path->isSelected()) << "Ctrl adds to the selection";
    QTest::keyRelease(window.get(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // Without interaction the window takes no keys.
    window->setInteractive(false);
    setHeight(10000);
    const P3D still = eye();
    key(Qt::Key_Up);
    EXPECT_EQ(eye(), still);
    // Switched on again after the check, so the window is left as it was found.
    window->setInteractive(true);
}

// A dropped file must be single to become a point object; text is taken directly and cut to a
// length.
TEST_F(Win2DTest, AFileDroppedOnTheMapBecomesAPicturePointAndATextATextPoint)
{
    TempFolder folder("win2ddrop");
    const std::string picture = folder.file("photo.jpg");
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture), "JPEG");
    const QPoint pixel(150, 120);
    // Drop events carry positions in the window's coordinates, while the new object must land
    // under this pixel of the view, so the pixel is converted for the event and not for the
    // comparison.
    const QPoint inWindow = view->mapTo(window.get(), pixel);
    const auto drop = [&](QMimeData* data) {
        // An enter event precedes the drop, as in a real drag, and must be accepted. The mime data
        // stays with the caller and lives on the stack until both events are handled.
        QDragEnterEvent enter(inWindow, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(inWindow, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    };
    QMimeData two;
    two.setUrls(
        { QUrl::fromLocalFile(QString::fromStdString(picture)), QUrl::fromLocalFile(QStringLiteral("/x.jpg")) });
    drop(&two);
    EXPECT_EQ(manager->objectCount(), 0) << "two files make nothing";

    // The spy starts after the rejected drop, so its count of one belongs to the single file.
    QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
    QMimeData one;
    one.setUrls({ QUrl::fromLocalFile(QString::fromStdString(picture)) });
    drop(&one);
    ASSERT_EQ(manager->objectCount(), 1);
    auto* point = static_cast<POI*>(manager->objectAt(0));
    EXPECT_EQ(point->drawType2D(), 0);
    bool ok = false;
    EXPECT_EQ(point->picFileName(0, ok), QString::fromStdString(picture));
    // One map unit is allowed, as positions from events may be cut to whole units.
    EXPECT_NEAR(point->mapPosition().x, mapOf(pixel).x, 1.0);
    EXPECT_NEAR(point->mapPosition().y, mapOf(pixel).y, 1.0);
    EXPECT_EQ(listChanged.count(), 1);

    QMimeData text;
    text.setText(QString(60, QLatin1Char('x')));
    drop(&text);
    ASSERT_EQ(manager->objectCount(), 2);
    auto* textPoint = static_cast<POI*>(manager->objectAt(1));
    EXPECT_EQ(textPoint->drawType2D(), 1);
    // Of the 60 characters dropped, the first 50 are kept.
    EXPECT_EQ(textPoint->text(0, ok), QString(50, QLatin1Char('x')));
}

TEST_F(Win2DTest, TheToolsCheckTheirActionsAndThePickToolReportsItsPoint)
{
    // Taken as the starting count, so that the check at the end counts just what this test causes.
    const int creationEnded = fake.objects.endedCreation;
    QSignalSpy pressed(window.get(), &Win2D::sigActButtonPressed);
    window->ADistance->setChecked(true);
    EXPECT_EQ(pressed.count(), 0) << "distance and area are no navigation tools";
    window->slotZoom(false);
    // The slot of a tool that is not current is told that it is off. Were this to reset the tool,
    // checking one action and unchecking its predecessor could throw out the newly chosen tool.
    EXPECT_EQ(window->currentTool(), Win2D::ToolDistance) << "switching another tool off leaves this one";
    window->AZoom->setChecked(true);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(window->ADistance->isChecked());
    EXPECT_TRUE(window->AZoom->isChecked());
    EXPECT_FALSE(window->ASelect->isChecked());

    // No action stands for the pick tool, so choosing it has to clear all six, and nothing in the
    // toolbar looks active.
    window->setPickMode(true);
    EXPECT_EQ(window->currentTool(), Win2D::ToolPick);
    for (QAction* a :
        { window->AZoom, window->AZoomOut, window->APan, window->ADistance, window->AArea, window->ASelect })
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    QSignalSpy picked(window.get(), &Win2D::sig2DPointPicked);
    click(QPoint(200, 150));
    ASSERT_EQ(picked.count(), 1);
    const P2D at = picked.first().first().value<P2D>();
    // The reported position is cut to whole map units, not rounded.
    EXPECT_EQ(at, P2D(int(mapOf(QPoint(200, 150)).x), int(mapOf(QPoint(200, 150)).y)));
    window->ASelect->setChecked(true);
    // Entering the pick tool and clicking with it sent no signal; the second one comes from
    // choosing the select tool. Leaving the pick tool also ends the creation of objects, once.
    EXPECT_EQ(pressed.count(), 2) << "leaving the pick tool";
    EXPECT_EQ(fake.objects.endedCreation, creationEnded + 1);
    EXPECT_EQ(view->leftButtonMode, 0);
}

TEST_F(Win2DTest, TheHoverShowsTheObjectsNameOrSignText)
{
    const P2D c = centre();
    marker(c, 1.0, QStringLiteral("Kapelle"));
    // This object gets a sign text but no name, so the tip must fall back on the text. The manager
    // is given the pointer and the test does not delete it.
    auto* text = new POI(1, 1);
    text->setMapPosition(P2D(c.x + 3000, c.y));
    text->setText(0, QStringLiteral("Aussicht"));
    manager->addObject(text);
    frame();
    move(pixelOf(c));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Kapelle"));
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    // A text sign need not be centred on its map position, so the cursor is aimed at the middle of
    // its box.
    const BBox2D box = text->poiDrawable2D()->signBox();
    move(pixelOf(P2D((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2)));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Aussicht"));
    move(pixelOf(P2D(c.x, c.y - 3000)));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor) << "back to the arrow off the objects";
}

// The order of calls is the point here: the slot before the switch remembers the centre, the view
// then changes as with a new product, and the slot after it restores the centre.
TEST_F(Win2DTest, AProductSwitchKeepsTheGeographicCentreOrTakesTheStartView)
{
    const P2D c = centre();
    view->setStartView(P3D(c.x + 1000, c.y - 700, 8000));
    window->slotPreSwitchProduct();
    // Stands for the new product's own view. Its x and y must be overwritten by the remembered
    // centre, while its height of 3000 must stay.
    view->setStartView(P3D(c.x - 4000, c.y, 3000));
    window->slotSwitchProduct();
    // Through geographic coordinates and back.
    EXPECT_NEAR(eye().x, c.x + 1000, 0.05);
    EXPECT_NEAR(eye().y, c.y - 700, 0.05);
    EXPECT_NEAR(eye().z, 3000, 1e-9) << "at the current height";
    EXPECT_EQ(window->imageName(), QStringLiteral("Karte2D"));

    // Outside the map: the configured start view.
    ConfigManager::instance()->startView2D = P3D(c.x - 100, c.y + 100, 5000);
    // 50000 units beyond the map's largest x, so the remembered centre cannot be used.
    view->setStartView(P3D(mapMaxX + 50000, c.y, 8000));
    window->slotPreSwitchProduct();
    window->slotSwitchProduct();
    // In this case the whole configured view applies, the height of 5000 included.
    EXPECT_EQ(eye(), P3D(c.x - 100, c.y + 100, 5000));
    // The configuration is shared beyond this test, so the start view is cleared again for those
    // that follow.
    ConfigManager::instance()->startView2D = P3D(0, 0, 0);
}

// Writes a small feature database, lays a hit area for its record under the map centre, and
// follows the record through the tip, the information box and the copied text point.
TEST_F(Win2DTest, AMapFeatureShowsItsTipAndOnShiftRightPressItsBoxWhichMakesALockedTextPoint)
{
    vectormap::FeatureWorkspace workspace;
    workspace.writeFeaturesCfg("BBOX\n0 0 1000 1000\n");
    workspace.writeDesignsCfg(vectormap::standardDesigns());
    {
        auto database = workspace.createDatabase();
        vectormap::FeatureDatabaseBuilder::PoiDetails details;
        details.name = "Gasthof Post";
        details.vanityCity = "Stadtbergen";
        // The run of spaces separates street and town in one field; in the texts expected below it
        // becomes a line break.
        details.actualAddress = "Hauptstr. 3     86150 Augsburg";
        details.phone = "0821 1";
        details.x = 10.5;
        details.y = 48.25;
        // The id 501 ties the record to the hit area added below, which carries the same number.
        database->addPOIDetails(501, 12, details);
    }
    registerFeatureDatabaseUsers();
    FeatureManager* features = FeatureManager::instance();
    features->shutdown();
    // Without this statement no record could be looked up, and the loop below would wait its full
    // length for nothing.
    ASSERT_NE(SearchEngine::instance()->poiDetailStatement(), nullptr);
    const P2D c = centre();
    features->addHitArea(int(c.x), int(c.y), 300, 501);
    const QString multiLine = QStringLiteral("Gasthof Post\n(Stadtbergen)\nHauptstr. 3\n86150 Augsburg\n0821 1");

    // The search engine looks the record up on its worker: the tip comes with a later mouse event.
    move(pixelOf(c));
    // Waits for at most 2000 rounds of at least a millisecond. The move is sent again each time,
    // because a finished lookup shows its tip with the next mouse event and not by itself.
    for (int i = 0; i < 2000 && QToolTip::text() != multiLine; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        move(pixelOf(c));
    }
    EXPECT_EQ(QToolTip::text(), multiLine);

    AnsweringPrompter prompts;
    prompts.answer = 0; // "In Textpunkt kopieren"
    // Shift together with Ctrl is tried first, so an empty list of prompts shows that the extra
    // modifier alone keeps the box away.
    press(pixelOf(c), Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton);
    release(pixelOf(c), Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton);
    EXPECT_TRUE(prompts.titles.isEmpty()) << "only Shift alone asks";
    press(pixelOf(c), Qt::ShiftModifier, Qt::RightButton);
    release(pixelOf(c), Qt::ShiftModifier, Qt::RightButton);
    ASSERT_EQ(prompts.titles.size(), 1);
    EXPECT_EQ(prompts.titles[0], QStringLiteral("POI-Informationen"));
    EXPECT_EQ(prompts.texts[0], multiLine);
    EXPECT_EQ(prompts.buttons[0], (QStringList { QStringLiteral("In Textpunkt kopieren"), QStringLiteral("OK") }));
    ASSERT_EQ(fake.objects.added.size(), 1u);
    auto* copy = static_cast<POI*>(fake.objects.added[0]);
    EXPECT_EQ(copy->drawType2D(), 1);
    EXPECT_EQ(copy->name(), QStringLiteral("POI"));
    EXPECT_TRUE(copy->isLocked());
    bool ok = false;
    // The one-line form differs from the tip: the town in brackets follows after a space, address
    // and phone after commas, but the break inside the address remains.
    const QString single = QStringLiteral("Gasthof Post (Stadtbergen), Hauptstr. 3\n86150 Augsburg, 0821 1");
    EXPECT_EQ(copy->text(0, ok), single);
    EXPECT_EQ(copy->text(1, ok), single);
    // The copy takes the coordinates stored in the record, not the place that was clicked; the hit
    // area lies at the map centre, which the record does not know of.
    EXPECT_EQ(copy->geoPosition(), P2D(10.5, 48.25));

    // Another feature there: its record is looked up afresh.
    features->addHitArea(int(c.x), int(c.y), 300, 502);
    move(pixelOf(c) + QPoint(1, 0));
    EXPECT_EQ(QToolTip::text(), multiLine) << "no record for 502: the tip stays as it was";

    // The configuration file goes first and the manager is shut down after it, so that the
    // features of this test are not kept for the next one.
    std::filesystem::remove(workspace.path("features/features.cfg"));
    features->shutdown();
}

TEST_F(Win2DTest, DroppingALinkedLinePointAsksWhetherToUnlinkAndPutsItBackOnThePointObject)
{
    const P2D c = centre();
    POI* well = marker(P2D(c.x + 2000, c.y + 2000), 1.0, QStringLiteral("Brunnen"));
    Path* path = line({ P2D(c.x - 2000, c.y), c });
    // Sets just the id on the line point. The point still lies at the centre, away from its
    // object, so the end position on the object shows that the drop moved it there.
    path->pointAt(1)->setLinkID(well->id.toUInt64());
    frame();
    // Declining comes first because it keeps the link; after a yes there would be nothing left to
    // ask about in a second round.
    for (int answer : { -1, 0 }) {
        AnsweringPrompter prompts;
        prompts.answer = answer; // escape ("&Nein"), then "&Ja"
        const P2D a = path->pointPosition(0), b = path->pointPosition(1);
        // Computed anew in each round, since the first one leaves the line point on the object and
        // the middle of the line elsewhere.
        click(pixelOf(P2D((a.x + b.x) / 2, (a.y + b.y) / 2)));
        ASSERT_TRUE(path->isSelected());
        click(pixelOf(path->pointPosition(1)));
        ASSERT_EQ(path->currentPointIndex(), 1);
        drag(pixelOf(path->pointPosition(1)), pixelOf(P2D(c.x + 500, c.y - 1500)), 3);
        ASSERT_EQ(prompts.titles.size(), 1) << answer;
        EXPECT_EQ(prompts.titles[0], QStringLiteral("Verbindung zu POI trennen?"));
        EXPECT_EQ(prompts.texts[0],
            QStringLiteral("Wollen Sie die Verbindung zwischen\ndem aktuell verschobenen "
                           "Linienpunkt und\ndem verknüpften POI ('Brunnen') auftrennen?"));
        // Just answer 0 unlinks; closing the question with escape counts as no.
        EXPECT_EQ(path->pointAt(1)->isLinked(), answer != 0);
        EXPECT_EQ(path->pointPosition(1), well->mapPosition()) << "in both answers back on the point object";
        // The next round again needs one click for the line and one for its point, which works
        // from an empty selection.
        manager->setAllSelected(false);
        path->clearPointSelection();
    }
}

TEST_F(Win2DTest, ZoomOnSelectionTakesTheSelectionOrElseEverything)
{
    const P2D c = centre();
    POI* a = marker(c);
    POI* b = marker(P2D(c.x + 3000, c.y));
    window->slotZoomOnSelection();
    // With nothing selected, all objects are taken, in the order they were added.
    EXPECT_EQ(fake.objects.zoomed, (std::vector<KtGeoObject*> { a, b }));
    b->setSelected(true);
    window->slotZoomOnSelection();
    EXPECT_EQ(fake.objects.zoomed, (std::vector<KtGeoObject*> { b }));

    // A deleted object leaves the candidates and the object under the cursor.
    b->setSelected(false);
    frame();
    move(pixelOf(c));
    ASSERT_EQ(window->currentObject(), a);
    // The slot is called directly and the object itself still exists, so comparing its pointer
    // afterwards is valid.
    window->slotObjectDeleted(a);
    EXPECT_EQ(window->currentObject(), nullptr);
    for (KtGeoObject* candidate : window->candidateObjects())
        EXPECT_NE(candidate, a);
}

TEST_F(Win2DTest, TheFeatureTextsJoinNameCityAddressAndPhoneOrThePopulation)
{
    // A null pointer stands for a field the record does not have. The multi-line form is used for
    // the tip, the single one for the copied text point.
    struct Case {
        const char* name;
        int subType;
        const char* city;
        const char* address;
        const char* street;
        const char* number;
        const char* phone;
        int population;
        const char* multi;
        const char* single;
    };
    // Five spaces inside an address become a line break, four at its end shrink to one space, and
    // four at its start stay. Street and number are used when there is no address; an empty number
    // still leaves the space after the street. Sub type 4444 ignores town, address and phone and
    // shows the population, which is left out when it is 0.
    const Case cases[] = {
        { "Post", 12, "Stadtbergen", "Hauptstr. 3     86150 Augsburg", nullptr, nullptr, "0821 1", 0,
            "Post\n(Stadtbergen)\nHauptstr. 3\n86150 Augsburg\n0821 1",
            "Post (Stadtbergen), Hauptstr. 3\n86150 Augsburg, 0821 1" },
        { "Post", 12, nullptr, "Hauptstr. 3    ", nullptr, nullptr, nullptr, 0, "Post\nHauptstr. 3 ",
            "Post, Hauptstr. 3 " },
        { "Post", 12, nullptr, "    Hauptstr. 3", nullptr, nullptr, nullptr, 0, "Post\n    Hauptstr. 3",
            "Post,     Hauptstr. 3" },
        { "Post", 12, "", nullptr, "Bahnhofstr.", "7a", "", 0, "Post\nBahnhofstr. 7a", "Post, Bahnhofstr. 7a" },
        { "Post", 12, nullptr, nullptr, "Bahnhofstr.", "", nullptr, 0, "Post\nBahnhofstr. ", "Post, Bahnhofstr. " },
        { "Augsburg", 4444, "x", "y", nullptr, nullptr, "z", 264708, "Augsburg\n264708 Einwohner",
            "Augsburg, 264708 Einwohner" },
        { "Weiler", 4444, nullptr, nullptr, nullptr, nullptr, nullptr, 0, "Weiler", "Weiler" },
    };
    for (const Case& c : cases) {
        FeaturePOIData data;
        data.setName(c.name);
        data.setPoiSubType(c.subType);
        data.setVanityCity(c.city);
        data.setActualAddress(c.address);
        data.setStreetName(c.street);
        data.setStreetNumber(c.number);
        data.setPhone(c.phone);
        data.setPopulation(c.population);
        QString multi, single;
        // Asserted, since the two texts mean nothing when the function reports that it has none.
        ASSERT_TRUE(Win2D::featureTexts(data, multi, single)) << c.multi;
        EXPECT_EQ(multi, QString::fromUtf8(c.multi));
        EXPECT_EQ(single, QString::fromUtf8(c.single));
    }
    FeaturePOIData unnamed;
    // An empty name is enough to refuse: there is no text without a name.
    unnamed.setName("");
    QString multi, single;
    EXPECT_FALSE(Win2D::featureTexts(unnamed, multi, single));
}

} // namespace

} // namespace win2_d_test
