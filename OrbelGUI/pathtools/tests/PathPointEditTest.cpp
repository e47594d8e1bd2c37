/*
 * Fills the point table from a line of five points and checks its columns, its locking, typed
 * coordinates and the selection. Cell edits and row selections go from the table into the path and
 * raise sigUpdateView; changes of the path come back through slotUpdatePath, either over the
 * connection made in SetUp or called directly. The tests call setPath first, since it fills the
 * cells they read and edit.
 */
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "geoobjects/path/Path.h"

#include <QSignalSpy>
#include <QTableWidget>

namespace {

// A line of five points at x = 0, 100, ... 400 m from the scene origin.
class PathPointEditTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        tour = new Path(Path::lineType);
        tour->setName("Tour");
        manager->addObject(tour);
        for (int i = 0; i < 5; ++i) {
            PathPoint p;
            p.setPosition(at(100 * i, 0));
            tour->appendPoint(p, true);
        }
        tour->updateGeometry(false);
        // Point changes reported by the manager reach the table this way. Qt drops the connection
        // by itself when the editor is destroyed.
        QObject::connect(manager, &GeoObjectManager::sigPathPointChanged, &editor, &WinPathPointEdit::slotUpdatePath);
    }
    // A cell without an item gives a text of its own, so a comparison fails with a readable
    // message instead of following a null pointer.
    QString cell(int row, int column) const
    {
        QTableWidgetItem* item = editor.tableWidget->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    QStringList headers() const
    {
        QStringList result;
        for (int c = 0; c < editor.tableWidget->columnCount(); ++c)
            result << editor.tableWidget->horizontalHeaderItem(c)->text();
        return result;
    }

    Path* tour = nullptr;
    WinPathPointEdit editor;
};

TEST_F(PathPointEditTest, ColumnsFollowTheValuesThePointsHave)
{
    editor.setPath(tour, false);
    EXPECT_EQ(editor.windowTitle(), "Linienpunkte editieren");
    CoordManager* coords = CoordManager::instance();
    // The labels are asked from the coordinate manager, so the expectation holds for whichever
    // coordinate system is set.
    EXPECT_EQ(headers(), (QStringList { coords->firstAxisLabel(), coords->secondAxisLabel() }));
    ASSERT_EQ(editor.tableWidget->rowCount(), 5);
    QString first, second;
    const P2D geo = tour->pointAt(3)->geoPosition();
    coords->formatPosition(geo.x, geo.y, first, second, false);
    EXPECT_EQ(cell(3, 0), first);
    EXPECT_EQ(cell(3, 1), second);

    // One point with a time and another with a pulse are enough to bring in both columns; the
    // points without a value show "---" there.
    tour->pointAt(1)->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    tour->pointAt(2)->setPulse(131);
    editor.setPath(tour, false);
    EXPECT_EQ(editor.tableWidget->columnCount(), 2) << "the shown path again: nothing rebuilt";
    // The second argument forces the rebuild that the call before it skipped for the path already
    // shown.
    editor.setPath(tour, true);
    EXPECT_EQ(headers().mid(2), (QStringList { "Zeit", "Puls" }));
    EXPECT_EQ(cell(1, 2), tour->pointAt(1)->dateTime().toString(Qt::TextDate));
    EXPECT_EQ(cell(0, 2), "---");
    EXPECT_EQ(cell(2, 3), "131");
    EXPECT_EQ(cell(4, 3), "---");
    // Compared as a whole: the pulse cell can be selected but is neither enabled nor editable.
    EXPECT_EQ(editor.tableWidget->item(2, 3)->flags(), Qt::ItemIsSelectable);
}

TEST_F(PathPointEditTest, LockedCoordinatesAreNotEditableUntilUnlocked)
{
    tour->setLocked(true);
    editor.setPath(tour, false);
    EXPECT_EQ(editor.tableWidget->item(0, 0)->flags(), Qt::ItemIsSelectable);
    tour->setLocked(false);
    // Changes the flags of the cells already there, so setPath need not be called again after
    // unlocking.
    editor.updateLockState();
    EXPECT_EQ(editor.tableWidget->item(0, 1)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(editor.tableWidget->rowCount(), 5);
}

TEST_F(PathPointEditTest, TypedCoordinatesMovePointsAsMergedUndoSteps)
{
    editor.setPath(tour, false);
    QSignalSpy views(&editor, &WinPathPointEdit::sigUpdateView);
    const QString before = cell(1, 0);
    // Setting the text of an item sets off the same change signal as typing. Text that is no
    // coordinate is replaced by the point's own value and leaves no undo step and no view update.
    editor.tableWidget->item(1, 0)->setText("keine Zahl");
    EXPECT_EQ(cell(1, 0), before) << "the row is restored";
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(views.count(), 0);

    // Two edits of point 1, one of point 2, one more of point 1.
    CoordManager* coords = CoordManager::instance();
    // Writes the two cells one after the other, so each call makes two separate edits and the
    // point briefly has one new and one old coordinate.
    const auto moveTo = [&](int row, const P2D& map) {
        QString first, second;
        const P2D geo = coords->mapToGeo(map);
        coords->formatPosition(geo.x, geo.y, first, second, false);
        editor.tableWidget->item(row, 0)->setText(first);
        editor.tableWidget->item(row, 1)->setText(second);
    };
    moveTo(1, at(120, 50));
    // The position went through formatted text and back, hence the tolerance of one metre.
    EXPECT_NEAR(tour->pointPosition(1).x, at(120, 50).x, 1.0);
    EXPECT_NEAR(tour->pointPosition(1).y, at(120, 50).y, 1.0);
    EXPECT_EQ(stack->count(), 1) << "both cells of one point: one step";
    moveTo(2, at(200, 40));
    moveTo(1, at(110, 30));
    // Edits merge only with the step directly before them: point 1, point 2 and point 1 again give
    // three steps, not two.
    EXPECT_EQ(stack->count(), 3);
    EXPECT_TRUE(stack->undoStack()->undoText().endsWith(": Punktposition verändert"));
    EXPECT_GE(views.count(), 4);
}

TEST_F(PathPointEditTest, SelectionGoesBothWays)
{
    editor.setPath(tour, false);
    QSignalSpy views(&editor, &WinPathPointEdit::sigUpdateView);
    editor.tableWidget->setRangeSelected(QTableWidgetSelectionRange(2, 0, 4, 1), true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tour->isPointSelected(i), i >= 2) << i;
    // The path now holds the new selection as well, and its echo must not break up the range the
    // user marked.
    EXPECT_EQ(editor.tableWidget->selectedRanges().size(), 1) << "the table keeps the user's selection";
    EXPECT_GE(views.count(), 1);

    // A point selected on the map marks its row.
    tour->selectPoint(0, true);
    editor.slotUpdatePath(0);
    EXPECT_TRUE(editor.tableWidget->item(0, 0)->isSelected());
    EXPECT_FALSE(editor.tableWidget->item(3, 0)->isSelected());

    // Points removed elsewhere: the table is trimmed.
    tour->removePoint(4);
    tour->removePoint(3);
    editor.slotUpdatePath(-1);
    EXPECT_EQ(editor.tableWidget->rowCount(), 3);

    // The shown path deleted: the table stays and is inert.
    editor.slotDeletingPath(tour);
    EXPECT_EQ(editor.path(), nullptr);
    editor.slotUpdatePath(-1);
    // An edit without a path must find its way out before any point is touched.
    editor.tableWidget->item(0, 0)->setText("x");
    EXPECT_EQ(editor.tableWidget->rowCount(), 3);
}

} // namespace
