/*
 * Checks the tools that thin out, filter, round and split lines, on two levels. The calculations
 * run on plain point lists or on a single Path, with expected values worked out by hand; the
 * dialogs run on lines registered with the manager. A dialog test adds its lines first, calls
 * fillLines, sets the widgets and finishes with slotAccept; WinPathSplit has no such filling step
 * and takes the selected line instead. Results are read back from the lines and from the undo
 * stack, which the dialogs reach without being handed it, so leftovers of one case have to be
 * cleared before the next.
 */
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/pathtools/PathFilter.h"
#include "OrbelGUI/pathtools/PathReduction.h"
#include "OrbelGUI/pathtools/WinPathFilter.h"
#include "OrbelGUI/pathtools/WinPathReduction.h"
#include "OrbelGUI/pathtools/WinPathSplit.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the tables below short: a line is written as bare number pairs and becomes the P2D list
// the functions under test take.
std::vector<P2D> points(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<P2D> result;
    for (const auto& [x, y] : xy)
        result.emplace_back(x, y);
    return result;
}

// Drops the distances and leaves the point indexes in ranking order, so a whole ranking can be
// compared with one list.
std::vector<int> order(const std::vector<ReductionEntry>& reduction)
{
    std::vector<int> indexes;
    for (const ReductionEntry& e : reduction)
        indexes.push_back(e.index);
    return indexes;
}

// The ranking starts with both end points and then takes the inner points in the order in which
// they split the line. In the case of equal distances, points 1 and 2 both lie 1 above the chord
// 0-3; point 2 goes first, and point 1 is then measured against the chord 0-2, where 0.45 is left.
// Fewer than two points give an empty ranking.
TEST(PathReductionTest, RanksThePointsByHowFarTheyStoodOut)
{
    struct Case {
        const char* what;
        std::vector<P2D> line;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { "two points", points({ { 0, 0 }, { 10, 0 } }), { 0, 1 } },
        { "three points", points({ { 0, 0 }, { 5, 3 }, { 10, 0 } }), { 0, 2, 1 } },
        // 2 stands out by 4 from the chord 0-4; then 3 (0.45 from the chord 2-4) before 1, which lies
        // on the chord 0-2.
        { "sorted by distance", points({ { 0, 0 }, { 1, 2 }, { 2, 4 }, { 3, 1 }, { 4, 0 } }), { 0, 4, 2, 3, 1 } },
        { "the later of equal distances", points({ { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 0 } }), { 0, 3, 2, 1 } },
        // A closed loop: the first split goes to the point farthest from the start.
        { "closed loop", points({ { 0, 0 }, { 3, 0 }, { 3, 5 }, { 0, 0 } }), { 0, 3, 2, 1 } },
        { "one point", points({ { 1, 1 } }), {} },
        { "no point", {}, {} },
    };
    for (const Case& c : cases) {
        // The 42 is the distance the two end points are to be listed with; it differs from the
        // distances in the table, so it can be recognised in the result.
        const std::vector<ReductionEntry> reduction = computeReduction(c.line, 42);
        EXPECT_EQ(order(reduction), c.expected) << c.what;
        // The cases with one point or none have no entries to look at.
        if (reduction.size() >= 2) {
            EXPECT_EQ(reduction[0].distance, 42) << c.what;
            EXPECT_EQ(reduction[1].distance, 42) << c.what;
        }
        // Starts at 3 so that the first pair compared is entries 2 and 3. The first two hold the
        // 42 handed in and say nothing about the order of the inner points.
        for (std::size_t i = 3; i < reduction.size(); ++i)
            EXPECT_GE(reduction[i - 1].distance, reduction[i].distance) << c.what;
    }
    // A point on the chord still ranks above zero.
    const auto straight = computeReduction(points({ { 0, 0 }, { 1, 0 }, { 2, 0 } }), 2);
    // Entry 2 is the middle point, after both ends. Its distance is the root of 0.0001, about
    // 0.01, instead of 0.
    EXPECT_NEAR(straight[2].distance, std::sqrt(static_cast<double>(0.0001f)), 1e-9);
}

TEST(PathReductionTest, ChoosesPointsForAnErrorAndKeepsTheFirstEntries)
{
    // Written by hand instead of computed: the ends 0 and 4 with 100, then point 2 with 4, point 1
    // with 2 and point 3 with 1.
    const std::vector<ReductionEntry> r { { 0, 100 }, { 4, 100 }, { 2, 4 }, { 1, 2 }, { 3, 1 } };
    struct Case {
        double error;
        int points;
    };
    // An entry counts while its distance is at least the error, so equality keeps the point: error
    // 1 still keeps all five, 1.5 drops the entry with 1, and 3 leaves the ends and point 2. An
    // error of 200 exceeds even the 100 of the ends and gives 0, not 2.
    for (const Case& c : { Case { 0, 5 }, Case { 1, 5 }, Case { 1.5, 4 }, Case { 2, 4 }, Case { 3, 3 }, Case { 50, 2 },
             Case { 200, 0 } })
        EXPECT_EQ(pointsForMaxError(r, c.error), c.points) << c.error;
    // The first three entries name the points 0, 4 and 2, which sets the flags at these positions.
    // The last argument is the number of points of the line and fixes the length of the result.
    EXPECT_EQ(keptPoints(r, 3, 5), (std::vector<bool> { true, false, true, false, true }));
    // A count beyond the ranking keeps every point; an empty ranking keeps none, but the result
    // still has one flag per point.
    EXPECT_EQ(keptPoints(r, 99, 5), std::vector<bool>(5, true));
    EXPECT_EQ(keptPoints({}, 1, 2), std::vector<bool>(2, false));
}

// Lines of the test area; the manager, undo stack and coordinates of the geo object tests.
class PathToolsTest : public GeoFixture {
protected:
    // Registers the line with the manager before its points are added. Without a parent it lands
    // at the top level, which the split tests count on. The returned pointer is good for reading
    // results until the line is removed; after an undo the tests look the line up by name.
    Path* addLine(const QString& name, const std::vector<P2D>& at, ObjectContainer* parent = nullptr,
        int drawType = Path::lineType)
    {
        auto* path = new Path(drawType);
        path->setName(name);
        manager->addObject(path, parent);
        for (const P2D& p : at) {
            PathPoint point;
            // The parameter named at hides the fixture's function of the same name, hence the
            // qualified call.
            point.setPosition(GeoFixture::at(p.x, p.y));
            path->appendPoint(point, true);
        }
        // Done once when all points are in, before any test reads positions or length.
        path->updateGeometry(false);
        return path;
    }
    // The positions relative to the scene origin.
    static std::vector<P2D> relative(const Path& path)
    {
        // Takes the origin off again, so the result can be held against the same numbers that were
        // given to addLine.
        std::vector<P2D> result;
        for (const P2D& p : path.mapPositions())
            result.emplace_back(p.x - originX, p.y - originY);
        return result;
    }
    // The smallest angle at the inner points, in radians. A line without inner points yields M_PI,
    // as if it were straight; j + 1 < size also holds up for an empty list, where size - 1 would
    // wrap around.
    static double sharpestCorner(const Path& path)
    {
        const std::vector<P2D> p = path.mapPositions();
        double sharpest = M_PI;
        for (std::size_t j = 1; j + 1 < p.size(); ++j)
            sharpest = std::min(sharpest, PathFilter::cornerAngle(p[j - 1], p[j], p[j + 1]));
        return sharpest;
    }
};

// Walks one dialog through two lines: first the selected one with five points, where every control
// has a meaning, then the one with two points, where nothing can be dropped.
TEST_F(PathToolsTest, ReductionDialogOffersTheControlsOfTheChosenLine)
{
    WinPathReduction empty;
    EXPECT_FALSE(empty.fillLines());
    EXPECT_EQ(empty.comboLineName->count(), 0);
    empty.slotAccept(); // OK without a line does nothing
    EXPECT_EQ(stack->count(), 0);

    // The length of 30.5 is not whole, so the rounding of the error slider's maximum can be seen
    // at the end of this test.
    Path* two = addLine("Zwei", points({ { 0, 0 }, { 30.5, 0 } }));
    Path* zig = addLine("Zack", points({ { 0, 0 }, { 10, 20 }, { 20, 0 }, { 30, 5 }, { 40, 0 } }));
    addLine("Fläche", points({ { 0, 0 }, { 5, 5 }, { 9, 0 } }), nullptr, Path::areaType);
    // Selected although it was added second, so a dialog that simply began with the first line
    // would fail.
    zig->setSelected(true);

    WinPathReduction dialog;
    ASSERT_TRUE(dialog.fillLines());
    EXPECT_EQ(dialog.comboLineName->count(), 2) << "only lines";
    EXPECT_EQ(dialog.comboLineName->currentIndex(), 1) << "the selected line";
    EXPECT_EQ(dialog.sliderNumPoints->value(), 5);
    EXPECT_EQ(dialog.sliderNumPoints->minimum(), 2);
    EXPECT_TRUE(dialog.spinNumPoints->isEnabled());
    // Entry 2 is the inner point that stands out most, here (10, 20) with about 20 from the chord.
    // Adding 1.99 and cutting off gives 21, so the slider reaches past that distance and can also
    // ask for the ends alone.
    EXPECT_EQ(dialog.sliderMaxError->maximum(),
        static_cast<int>(dialog.reductionEntries()[2].distance + static_cast<double>(1.99f)));
    // The second of two lines is shown: one can go back from it but not on.
    EXPECT_TRUE(dialog.buttonBefore->isEnabled());
    EXPECT_FALSE(dialog.buttonAfter->isEnabled());

    // Moving the number slider shows the deviation of the last kept point and checks its radio.
    dialog.radioByError->setChecked(true);
    // With three points kept, entry 2 is the last one in. The radio was set to the error
    // beforehand so that its change to the number of points shows.
    dialog.sliderNumPoints->setValue(3);
    dialog.slotNumChanged(3);
    EXPECT_TRUE(dialog.radioByNumPoints->isChecked());
    EXPECT_EQ(dialog.sliderMaxError->value(), static_cast<int>(dialog.reductionEntries()[2].distance));
    // A typed deviation picks the fewest points whose dropped points all stand out less.
    dialog.spinMaxError->setValue(1);
    // The inner points stand out by about 20, 11 and 5, so a deviation of 1 keeps all five and the
    // number goes back up from 3.
    EXPECT_EQ(dialog.spinNumPoints->value(), pointsForMaxError(dialog.reductionEntries(), 1));
    EXPECT_TRUE(dialog.radioByNumPoints->isChecked()) << "typing leaves the radio buttons";

    // Steps back to the line with two points; the controls have to follow the change of line.
    dialog.slotBefore();
    EXPECT_EQ(dialog.comboLineName->currentIndex(), 0);
    EXPECT_FALSE(dialog.spinNumPoints->isEnabled()) << "two points: nothing to choose";
    EXPECT_EQ(dialog.sliderNumPoints->value(), 2);
    // With two points there is no entry 2 to take the maximum from, so the length serves instead:
    // 30.5 + 0.99, cut off, is 31.
    EXPECT_EQ(dialog.sliderMaxError->maximum(), static_cast<int>(two->length() + static_cast<double>(0.99f)));
}

TEST_F(PathToolsTest, ReductionKeepsTheChosenNumberOfPointsAsOneUndoStep)
{
    Path* zig = addLine("Zack", points({ { 0, 0 }, { 10, 20 }, { 20, 0 }, { 30, 5 }, { 40, 0 } }));
    WinPathReduction dialog;
    ASSERT_TRUE(dialog.fillLines());
    // Three points are the two ends and the highest ranked inner point, (10, 20). The kept points
    // stay in line order, not in ranking order.
    dialog.sliderNumPoints->setValue(3);
    dialog.slotAccept();
    EXPECT_EQ(relative(*zig), points({ { 0, 0 }, { 10, 20 }, { 40, 0 } }));
    EXPECT_EQ(stack->count(), 1);
    stack->undo();
    // Looked up by name instead of through zig, so the check does not depend on the undo bringing
    // back the same object.
    auto* restored = static_cast<Path*>(manager->findByName("Zack"));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->pointCount(), 5);

    // A line of one point has no ranking: OK keeps it.
    manager->clear();
    Path* single = addLine("Eins", points({ { 3, 3 } }));
    WinPathReduction lone;
    ASSERT_TRUE(lone.fillLines());
    // Both slots get counts for which the empty ranking has no entry; neither they nor OK may
    // touch the line.
    lone.slotNumChangedSpin(0);
    lone.slotNumChanged(1);
    lone.slotAccept();
    EXPECT_EQ(single->pointCount(), 1);
}

TEST(PathFilterTest, MarksOutliersAgainstTheScoresAroundThem)
{
    struct Case {
        const char* what;
        std::vector<P2D> line;
        double sensitivity;
        std::vector<bool> marks;
    };
    // Three points are too few to judge: even at full sensitivity a point 50 off the chord stays.
    // In the spike case the marks are not symmetric. Points 3 and 5 lie equally far, about 8.3,
    // from the chords between their neighbours, yet point 5 alone is marked beside the spike.
    const Case cases[] = {
        { "three points", points({ { 0, 0 }, { 5, 50 }, { 10, 0 } }), 1.0, { false, false, false } },
        // Point 1's window holds only the last point (score 0); point 2's score is 0.0001/10 < 4 x 0.1.
        { "four points", points({ { 0, 0 }, { 10, 1 }, { 20, 0 }, { 30, 0 } }), 0.0, { false, true, false, false } },
        // The spike and the point after it: that one lies far from the chord from the spike on.
        { "a spike on a straight line",
            points({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 }, { 40, 30 }, { 50, 0 }, { 60, 0 }, { 70, 0 }, { 80, 0 },
                { 90, 0 } }),
            0.0, { false, false, false, false, true, true, false, false, false, false } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathFilter::outlierMarks(c.line, c.sensitivity), c.marks) << c.what;

    // 100 % removes what 0 % removes and more.
    const auto wavy = points(
        { { 0, 0 }, { 10, 1 }, { 20, -1 }, { 30, 1 }, { 40, 2.5 }, { 50, 1 }, { 60, -1 }, { 70, 1 }, { 80, 0 } });
    const auto low = PathFilter::outlierMarks(wavy, 0.0);
    const auto high = PathFilter::outlierMarks(wavy, 1.0);
    // Reads as "marked at low implies marked at high". The count below adds that high marks more,
    // which equal lists would not satisfy.
    for (std::size_t i = 0; i < wavy.size(); ++i)
        EXPECT_TRUE(!low[i] || high[i]) << i;
    EXPECT_LT(std::count(low.begin(), low.end(), true), std::count(high.begin(), high.end(), true));
}

TEST(PathFilterTest, MeasuresCorners)
{
    // Angles are measured between the two legs at the middle point: straight on is 180 degrees,
    // straight back is 0.
    EXPECT_NEAR(PathFilter::cornerAngle(P2D(0, 0), P2D(1, 0), P2D(2, 0)), M_PI, 1e-7);
    EXPECT_NEAR(PathFilter::cornerAngle(P2D(0, 0), P2D(1, 0), P2D(0, 0)), 0, 1e-7);
    EXPECT_NEAR(PathFilter::cornerAngle(P2D(0, 0), P2D(1, 0), P2D(1, 1)), M_PI / 2, 1e-7);
    // The first leg has no length, so there is no angle to measure and a fixed right angle comes
    // back. The literal cannot be swapped for M_PI / 2: it ends after 14 decimals, and
    // EXPECT_DOUBLE_EQ allows a difference of just 4 ULPs.
    EXPECT_DOUBLE_EQ(PathFilter::cornerAngle(P2D(1, 0), P2D(1, 0), P2D(0, 5)), 1.57079632679485);
}

TEST_F(PathToolsTest, RoundingInsertsPointsBesideTheSharpestCornerUntilNoneIsSharper)
{
    // 0 degrees changes nothing.
    Path* zig = addLine("Zack", points({ { 0, 0 }, { 5, 10 }, { 10, 0 }, { 15, 10 }, { 20, 0 } }));
    EXPECT_EQ(PathFilter::roundCorners(*zig, 0), 0);
    EXPECT_EQ(zig->pointCount(), 5);

    const double theta = M_PI / 2;
    // The corners of this line measure about 53 degrees, so a limit of 90 has work to do. The
    // return value is the number of points added, which the next check ties to the line itself.
    const int inserted = PathFilter::roundCorners(*zig, theta);
    EXPECT_GT(inserted, 0);
    EXPECT_EQ(zig->pointCount(), 5 + inserted);
    EXPECT_GE(sharpestCorner(*zig), theta - 0.001);
    EXPECT_FALSE(zig->anyPointHasTime()) << "inserted points carry no time";

    // The new point goes on the side of the longer segment, a third of it away along the chord.
    struct Case {
        const char* what;
        std::vector<P2D> line;
        // Relative to the scene origin, like the line; "along the chord" means parallel to the
        // chord between the corner's two neighbours, starting from the corner.
        P2D inserted;
        // The index of the new point in the result: 1 puts it before the corner, 2 behind it.
        int at;
    };
    // In the first case the incoming segment is 30 long and the outgoing 4.2, so the point goes 30
    // / 3 = 10 back from the corner against the direction (27, 3), to about (20.06, -1.10). In the
    // last case both are 10 long (6 and 8 are the legs of the second), and the tie goes to the
    // outgoing side.
    const Case cases[] = {
        { "incoming longer: before", points({ { 0, 0 }, { 30, 0 }, { 27, 3 } }),
            P2D(30, 0) + V2D(27, 3).getNormalized() * -10, 1 },
        { "outgoing longer: after", points({ { 0, 0 }, { 10, 0 }, { 0, 0.5 } }),
            P2D(10, 0) + V2D(0, 1) * (std::hypot(10, 0.5) / 3), 2 },
        { "equal: after", points({ { 0, 0 }, { 10, 0 }, { 4, 8 } }),
            P2D(10, 0) + V2D(4, 8).getNormalized() * (10.0 / 3), 2 },
    };
    for (const Case& c : cases) {
        manager->clear();
        Path* corner = addLine("Ecke", c.line);
        // The cap of 1 stops after the first insertion, so its place can be checked before further
        // passes add more.
        PathFilter::roundCorners(*corner, M_PI / 2, 1);
        ASSERT_EQ(corner->pointCount(), 4) << c.what;
        const P2D p = relative(*corner)[static_cast<std::size_t>(c.at)];
        EXPECT_NEAR(p.x, c.inserted.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.inserted.y, 1e-3) << c.what;
    }
}

TEST_F(PathToolsTest, RoundingEndsAtCornersItCannotOpen)
{
    // Two points in one place measure 90 degrees forever; above 90 the passes used to run on.
    Path* twin = addLine("Doppel", points({ { 0, 0 }, { 10, 0 }, { 10, 0 }, { 20, 5 } }));
    EXPECT_EQ(PathFilter::roundCorners(*twin, 170 * M_PI / 180), 0);
    EXPECT_EQ(twin->pointCount(), 4);
    // The cap ends the passes also where the corners keep coming.
    Path* zig = addLine("Zack", points({ { 0, 0 }, { 10, 10 }, { 20, 0 }, { 30, 10 }, { 40, 0 } }));
    EXPECT_EQ(PathFilter::roundCorners(*zig, 175 * M_PI / 180, 7), 7);
}

TEST_F(PathToolsTest, FilterDialogRunsTheShownTabAsOneUndoStep)
{
    WinPathFilter empty;
    EXPECT_FALSE(empty.fillLines());
    empty.slotAccept();
    EXPECT_EQ(stack->count(), 0) << "OK without a line does nothing";

    // Ten points with one spike: filtering has something to remove and rounding has sharp corners
    // to open.
    Path* spike = addLine("Spitze",
        points({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 }, { 40, 30 }, { 50, 0 }, { 60, 0 }, { 70, 0 }, { 80, 0 },
            { 90, 0 } }));
    struct Case {
        int tab;
        int sliderValue;
        QString undoText;
        bool fewer;
    };
    // Each case gets a new dialog on the same line, restored by the undo at the end of the round.
    // The text of the undo step tells which of the two tools ran.
    for (const Case& c : { Case { 0, 0, "Linie filtern", true }, Case { 1, 120, "Linie abrunden", false } }) {
        WinPathFilter dialog;
        EXPECT_EQ(dialog.tabWidget->currentIndex(), 0);
        EXPECT_EQ(dialog.spinEpsilon->value(), 50);
        ASSERT_TRUE(dialog.fillLines());
        // The tab that is in front at OK decides what is done; the slider of the other tab is left
        // at its starting value.
        dialog.tabWidget->setCurrentIndex(c.tab);
        (c.tab == 0 ? dialog.sliderEpsilon : dialog.sliderRunden)->setValue(c.sliderValue);
        dialog.slotAccept();
        ASSERT_EQ(stack->count(), 1);
        EXPECT_EQ(stack->undoStack()->undoText(), c.undoText);
        auto* line = static_cast<Path*>(manager->findByName("Spitze"));
        EXPECT_EQ(line->pointCount() < 10, c.fewer) << c.undoText.toStdString();
        // Together with the check above this means fewer than 10 points after filtering and more
        // than 10 after rounding.
        EXPECT_NE(line->pointCount(), 10) << c.undoText.toStdString();
        stack->undo();
        line = static_cast<Path*>(manager->findByName("Spitze"));
        EXPECT_EQ(line->pointCount(), 10);
        stack->clear();
    }
    (void)spike;
}

TEST_F(PathToolsTest, SplitAtGapsMakesPiecesAtTheTopLevel)
{
    struct Case {
        const char* what;
        std::vector<P2D> line;
        std::vector<std::vector<P2D>> pieces;
    };
    // The threshold is 100. The step from 20 to 200 is a gap of 180 and cuts the line; a step of
    // exactly 100 is none. A part with a single point is left out, and a line without a gap yields
    // no piece at all, not a copy of itself.
    const Case cases[] = {
        { "gap between 2 and 3", points({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 200, 0 }, { 210, 0 } }),
            { points({ { 0, 0 }, { 10, 0 }, { 20, 0 } }), points({ { 200, 0 }, { 210, 0 } }) } },
        { "gap after the first point", points({ { 0, 0 }, { 200, 0 }, { 210, 0 }, { 220, 0 } }),
            { points({ { 200, 0 }, { 210, 0 }, { 220, 0 } }) } },
        { "gap before the last point", points({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 200, 0 } }),
            { points({ { 0, 0 }, { 10, 0 }, { 20, 0 } }) } },
        { "a distance equal to the threshold", points({ { 0, 0 }, { 100, 0 }, { 110, 0 } }), {} },
        { "no gap", points({ { 0, 0 }, { 10, 0 } }), {} },
    };
    for (const Case& c : cases) {
        manager->clear();
        stack->clear();
        // The line sits in a folder so that pieces put beside it, instead of at the top level,
        // would be noticed.
        auto* folder = new ObjectContainer;
        folder->setName("Ordner");
        manager->addObject(folder);
        Path* tour = addLine("Tour", c.line, folder);
        tour->setSelected(true);
        WinPathSplit dialog;
        dialog.lineEditThreshold->setText("100");
        dialog.slotAccept();
        // One undo step is recorded even in the cases that yield no piece.
        EXPECT_EQ(stack->count(), 1) << c.what;
        EXPECT_EQ(stack->undoStack()->undoText(), "Linie aufgeteilt");
        ASSERT_EQ(manager->topLevelCount(), 1 + static_cast<int>(c.pieces.size())) << c.what;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            // The folder holds index 0, so the pieces begin at 1.
            auto* piece = static_cast<Path*>(manager->topLevelAt(static_cast<int>(i) + 1));
            // Numbered from 1 over the pieces made: where the first point is dropped as a single
            // one, the piece after it is still Tour_1.
            EXPECT_EQ(piece->name(), QString("Tour_%1").arg(i + 1)) << c.what;
            EXPECT_EQ(relative(*piece), c.pieces[i]) << c.what;
            EXPECT_NE(piece->id, tour->id);
        }
        EXPECT_EQ(tour->pointCount(), static_cast<int>(c.line.size())) << "the line stays";
        stack->undo();
        EXPECT_EQ(manager->topLevelCount(), 1) << c.what;
    }
    // A newly built dialog shows the value of an earlier one, so the threshold outlives the
    // dialog.
    EXPECT_EQ(WinPathSplit().lineEditThreshold->text(), "100") << "the last threshold is shown";
}

TEST_F(PathToolsTest, SplitNeedsExactlyOneSelectedLine)
{
    Path* a = addLine("A", points({ { 0, 0 }, { 500, 0 }, { 510, 0 }, { 520, 0 } }));
    Path* area = addLine("F", points({ { 0, 0 }, { 500, 0 }, { 510, 0 }, { 520, 0 } }), nullptr, Path::areaType);
    // Round 0 selects nothing, round 1 the line and an area, round 2 just the area. Both objects
    // contain a step of 500, so any split carried out by mistake would add to the top level.
    for (int selection = 0; selection < 3; ++selection) {
        manager->setAllSelected(false);
        if (selection == 1) {
            a->setSelected(true);
            area->setSelected(true);
        } else if (selection == 2) {
            area->setSelected(true);
        }
        WinPathSplit dialog;
        dialog.lineEditThreshold->setText("7");
        dialog.slotAccept();
        EXPECT_EQ(stack->count(), 0) << selection;
        EXPECT_EQ(manager->topLevelCount(), 2) << selection;
    }
    // The threshold is shared between dialogs and may hold what an earlier test left, so the check
    // is merely that the refused 7 was not taken over.
    EXPECT_NE(WinPathSplit::threshold(), 7) << "unchanged without a line";
    // Text that is no number counts as 0: every pair of distinct positions is a gap.
    manager->setAllSelected(false);
    a->setSelected(true);
    WinPathSplit dialog;
    dialog.lineEditThreshold->setText("viel");
    dialog.slotAccept();
    EXPECT_EQ(WinPathSplit::threshold(), 0);
    // The steps of 500, 10 and 10 are all above 0, so each of the four points stands alone and no
    // piece is made.
    EXPECT_EQ(manager->topLevelCount(), 2) << "only single points between the gaps";
    EXPECT_EQ(WinPathSplit().lineEditThreshold->text(), "0");
}

} // namespace
