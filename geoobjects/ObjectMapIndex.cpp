/*
 * Answers map queries in two steps: a uniform grid gives candidates, and an exact test settles
 * each one. A query first calls the refresh of its kind, which calls refresh() before it compares
 * its own generation, so the object lists are current before a grid is built over them. Grid ids
 * are places in the vectors filled by the same rebuild, so a grid and its vector must be made
 * again together. Hits are gathered as indexes and sorted before they become pointers. The line
 * and sign queries share one vector of marks, and a fresh stamp per query keeps them apart.
 */
#include "geoobjects/ObjectMapIndex.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The grids find a superset of the answer; the exact test of each candidate follows. Boxes are
// widened by more than the 1e-6 that BBox2D's tests allow.
constexpr double kObjectMapIndexReach = 1e-5;

// The negated comparisons make a box with a NaN bound count as empty too. A box of zero width or
// height, with min equal to max, is not empty.
bool isEmptyBox(const BBox2D& box)
{
    return !(box.min.x <= box.max.x) || !(box.min.y <= box.max.y);
}

// Descends into a container at the place where it stands among its siblings, which makes the order
// depth-first. An object's place in its vector becomes its id, so the visiting order here decides
// the order of all answers. Objects of other types are passed over.
void collectObjects(const QList<KtGeoObject*>& list, std::vector<POI*>& points, std::vector<Path*>& lines)
{
    for (KtGeoObject* object : list) {
        if (object->type() == GEO_POI)
            points.push_back(static_cast<POI*>(object));
        else if (object->type() == GEO_PATH)
            lines.push_back(static_cast<Path*>(object));
        else if (object->type() == GEO_CONTAINER)
            collectObjects(static_cast<ObjectContainer*>(object)->children(), points, lines);
    }
}

// The objects of the ids found, in the order of their ids (the depth-first order of the tree).
template<class T>
void appendObjectsInIdOrder(std::vector<int>& ids, const std::vector<T*>& objects, std::vector<T*>& found)
{
    // Cells yield ids in cell order, so they need sorting. Duplicates are not removed here: the
    // callers hand over each id once.
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        found.push_back(objects[static_cast<size_t>(id)]);
}

} // namespace

// Files the entries by a counting sort: one pass counts the entries of each cell, a running sum
// turns the counts into start places, and a second pass writes the ids. Cell c then owns
// cellEntries from cellStart[c] up to, not including, cellStart[c + 1].
void ObjectMapIndex::Grid::build(const std::vector<Entry>& entries)
{
    cellStart.clear();
    cellEntries.clear();
    // Zero columns mark the empty grid; visit() returns at once on it.
    columns = rows = 0;
    if (entries.empty())
        return;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    double widths = 0, heights = 0;
    for (const Entry& e : entries) {
        minX = std::fmin(minX, e.minX);
        minY = std::fmin(minY, e.minY);
        maxX = std::fmax(maxX, e.maxX);
        maxY = std::fmax(maxY, e.maxY);
        widths += e.maxX - e.minX;
        heights += e.maxY - e.minY;
    }
    const double n = static_cast<double>(entries.size());
    // The floor keeps perWidth and perHeight finite when all entries share one x or one y, as a
    // single point does.
    const double width = std::fmax(maxX - minX, 1e-9);
    const double height = std::fmax(maxY - minY, 1e-9);
    // About one entry a cell, and cells no smaller than the average entry, so that an entry meets
    // a few cells only.
    double side = std::sqrt(width * height / n);
    // For 100 points over 10 by 10 the side is sqrt(100 / 100) = 1, giving 10 by 10 cells. Were
    // the entries 2 wide on average, the side would rise to 2 and the grid shrink to 5 by 5.
    side = std::fmax(side, std::fmax(widths / n, heights / n));
    // Bounds the cell count of a long thin extent: 100 points 1 wide and almost 0 high would
    // otherwise ask for hundreds of thousands of columns.
    side = std::fmax(side, std::fmax(width, height) / 4096);
    columns = std::max(1, std::min(4096, static_cast<int>(std::ceil(width / side))));
    rows = std::max(1, std::min(4096, static_cast<int>(std::ceil(height / side))));
    originX = minX;
    originY = minY;
    // Derived from the rounded count, not from side, so that the cells span the extent exactly:
    // width 10 with side 3 gives 4 columns of 2.5.
    perWidth = columns / width;
    perHeight = rows / height;

    // Each count goes one slot beyond its cell, so that the running sum leaves the starts in
    // place. Counts of 2, 0 and 3 become 0, 2, 2, 5.
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (const Entry& e : entries)
        for (int y = cellY(e.minY); y <= cellY(e.maxY); ++y)
            for (int x = cellX(e.minX); x <= cellX(e.maxX); ++x)
                ++cellStart[static_cast<size_t>(y) * columns + x + 1];
    for (size_t c = 1; c < cellStart.size(); ++c)
        cellStart[c] += cellStart[c - 1];
    cellEntries.resize(static_cast<size_t>(cellStart.back()));
    // The next free place of each cell. It is a copy because cellStart must keep the starts for
    // visit(). The loops below must cover the same cells as the counting loops, or ids would land
    // in a neighbour's range.
    std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
    for (const Entry& e : entries)
        for (int y = cellY(e.minY); y <= cellY(e.maxY); ++y)
            for (int x = cellX(e.minX); x <= cellX(e.maxX); ++x)
                cellEntries[static_cast<size_t>(fill[static_cast<size_t>(y) * columns + x]++)] = e.id;
}

// Clamps to the edge columns, so a coordinate outside the extent still gets a valid cell, and NaN
// gets column 0. The range is checked before the cast because converting a double that does not
// fit an int is undefined. With 10 columns over 0 to 10, x = 10 gives c = 10 and so column 9.
int ObjectMapIndex::Grid::cellX(double x) const
{
    const double c = (x - originX) * perWidth;
    return !(c > 0.0) ? 0 : c >= columns - 1 ? columns - 1 : static_cast<int>(c);
}

int ObjectMapIndex::Grid::cellY(double y) const
{
    const double c = (y - originY) * perHeight;
    return !(c > 0.0) ? 0 : c >= rows - 1 ? rows - 1 : static_cast<int>(c);
}

// A box wholly outside the extent is clamped to edge cells and still yields their entries, so the
// visitor must test each one itself.
template<typename Visit>
void ObjectMapIndex::Grid::visit(double minX, double minY, double maxX, double maxY, Visit&& visitEntry) const
{
    if (columns == 0)
        return;
    for (int y = cellY(minY); y <= cellY(maxY); ++y) {
        const size_t row = static_cast<size_t>(y) * columns;
        for (int x = cellX(minX); x <= cellX(maxX); ++x)
            for (int i = cellStart[row + x]; i < cellStart[row + x + 1]; ++i)
                visitEntry(cellEntries[static_cast<size_t>(i)]);
    }
}

// Grows the marks but does not shrink them, so one vector serves queries over different kinds. New
// slots hold 0, which is not handed out as a stamp.
unsigned ObjectMapIndex::nextStamp(std::vector<unsigned>& stamps, size_t size)
{
    if (stamps.size() < size)
        stamps.resize(size, 0);
    // When the counter wraps, old marks could equal a coming stamp and hide entries from a query,
    // so all are wiped and counting restarts at 1.
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    return stamp;
}

void ObjectMapIndex::refresh()
{
    if (treeBuilt == treeGeneration)
        return;
    pointObjects.clear();
    lines.clear();
    collectObjects(GeoObjectManager::instance()->topLevelObjects(), pointObjects, lines);
    treeBuilt = treeGeneration;
    // The generations start at 1, so 0 makes every grid stale. This is needed because their ids
    // refer to the vectors just replaced.
    pointsBuilt = signsBuilt = linesBuilt = 0;
}

void ObjectMapIndex::refreshPoints()
{
    // Must precede the comparison, since it may reset pointsBuilt.
    refresh();
    if (pointsBuilt == pointGeneration)
        return;
    std::vector<Grid::Entry> entries;
    entries.reserve(pointObjects.size());
    for (size_t i = 0; i < pointObjects.size(); ++i) {
        const P2D at = pointObjects[i]->mapPosition();
        // A box of no size falls in exactly one cell, which is why pointObjectsIn needs no marks
        // against duplicates.
        entries.push_back({ at.x, at.y, at.x, at.y, static_cast<int>(i) });
    }
    pointGrid.build(entries);
    pointsBuilt = pointGeneration;
}

void ObjectMapIndex::refreshSigns()
{
    refresh();
    if (signsBuilt == signGeneration)
        return;
    signPoints.clear();
    std::vector<Grid::Entry> entries;
    for (size_t i = 0; i < pointObjects.size(); ++i) {
        const POIDrawable2D* sign = pointObjects[i]->poiDrawable2D();
        if (!sign || isEmptyBox(sign->signBox()))
            continue;
        const BBox2D box = sign->signBox();
        // The id is the place in signPoints, not in pointObjects. If only points 1 and 3 have
        // signs, signPoints is {1, 3} and the grid holds ids 0 and 1.
        entries.push_back({ box.min.x, box.min.y, box.max.x, box.max.y, static_cast<int>(signPoints.size()) });
        signPoints.push_back(static_cast<int>(i));
    }
    signGrid.build(entries);
    signsBuilt = signGeneration;
}

void ObjectMapIndex::runsOf(const Path& line, int lineId, std::vector<Run>& runs, std::vector<Grid::Entry>* boxes)
{
    const int n = line.pointCount();
    // The box takes runs.size() as its id before the run is appended, so the id is the place the
    // run is about to get.
    auto add = [&](const Run& run, double minX, double minY, double maxX, double maxY) {
        if (boxes)
            boxes->push_back({ minX, minY, maxX, maxY, static_cast<int>(runs.size()) });
        runs.push_back(run);
    };
    // A line of 40 points has segments 1 to 39 and gives the runs 1 to 16, 17 to 32 and 33 to 39.
    // Fewer than two points give no run here.
    for (int first = 1; first < n; first += segmentsPerRun) {
        const int last = std::min(n - 1, first + segmentsPerRun - 1);
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        // Starts one point early because segment first begins at point first - 1.
        for (int i = first - 1; i <= last; ++i) {
            const P2D p = line.pointPosition(i);
            minX = std::fmin(minX, p.x);
            minY = std::fmin(minY, p.y);
            maxX = std::fmax(maxX, p.x);
            maxY = std::fmax(maxY, p.y);
        }
        add({ lineId, first, last, false }, minX, minY, maxX, maxY);
    }
    // An area of a single point still gets this run, from the point to itself.
    if (line.drawType() == Path::areaType && n > 0) {
        const P2D a = line.pointPosition(n - 1), b = line.pointPosition(0);
        add({ lineId, 0, 0, true }, std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y));
    }
}

void ObjectMapIndex::refreshLines()
{
    refresh();
    if (linesBuilt == lineGeneration)
        return;
    runs.clear();
    std::vector<Grid::Entry> entries;
    for (size_t i = 0; i < lines.size(); ++i)
        runsOf(*lines[i], static_cast<int>(i), runs, &entries);
    lineGrid.build(entries);
    linesBuilt = lineGeneration;
}

// Stops at the first segment that crosses. A closing run has first and last at 0 and must not
// reach the loop, which would ask for point -1.
bool ObjectMapIndex::runCrosses(const Path& line, const Run& run, const BBox2D& box)
{
    // The segments as Path::intersects clips them: from point i to point i - 1, and the closing
    // segment from the last point to the first.
    if (run.closing) {
        P2D a = line.pointPosition(line.pointCount() - 1);
        P2D b = line.pointPosition(0);
        return box.clip(a, b) != 0;
    }
    for (int i = run.first; i <= run.last; ++i) {
        P2D a = line.pointPosition(i);
        P2D b = line.pointPosition(i - 1);
        if (box.clip(a, b))
            return true;
    }
    return false;
}

void ObjectMapIndex::pointObjectsIn(const BBox2D& box, std::vector<POI*>& found)
{
    found.clear();
    refreshPoints();
    std::vector<int> hits;
    const double r = kObjectMapIndexReach;
    pointGrid.visit(box.min.x - r, box.min.y - r, box.max.x + r, box.max.y + r, [&](int id) {
        if (box.contains(pointObjects[static_cast<size_t>(id)]->mapPosition()))
            hits.push_back(id);
    });
    appendObjectsInIdOrder(hits, pointObjects, found);
}

void ObjectMapIndex::linesCrossing(const BBox2D& box, std::vector<Path*>& found)
{
    found.clear();
    refreshLines();
    // One mark per line, not per run, so a line is reported once however many of its runs cross.
    const unsigned mark = nextStamp(seen, lines.size());
    std::vector<int> hits;
    const double r = kObjectMapIndexReach;
    lineGrid.visit(box.min.x - r, box.min.y - r, box.max.x + r, box.max.y + r, [&](int id) {
        const Run& run = runs[static_cast<size_t>(id)];
        unsigned& lineSeen = seen[static_cast<size_t>(run.line)];
        // The mark is checked first to spare the clipping. It is set only on a crossing, since a
        // later run may cross where this one misses.
        if (lineSeen == mark || !runCrosses(*lines[static_cast<size_t>(run.line)], run, box))
            return;
        lineSeen = mark;
        hits.push_back(run.line);
    });
    appendObjectsInIdOrder(hits, lines, found);
}

void ObjectMapIndex::signsMeeting(const BBox2D& box, std::vector<POI*>& found)
{
    found.clear();
    refreshSigns();
    const unsigned mark = nextStamp(seen, signPoints.size());
    std::vector<int> hits;
    const double r = kObjectMapIndexReach;
    signGrid.visit(box.min.x - r, box.min.y - r, box.max.x + r, box.max.y + r, [&](int id) {
        unsigned& signSeen = seen[static_cast<size_t>(id)];
        if (signSeen == mark)
            return;
        // Marked before the test, unlike in linesCrossing: sign and box are the same at each
        // meeting, so a second test could not answer differently.
        signSeen = mark;
        const int point = signPoints[static_cast<size_t>(id)];
        if (!pointObjects[static_cast<size_t>(point)]->poiDrawable2D()->signBox().isDisjoint(box))
            hits.push_back(point);
    });
    appendObjectsInIdOrder(hits, pointObjects, found);
}

void ObjectMapIndex::signsCrossedBy(const Path& line, std::vector<POI*>& found)
{
    found.clear();
    refreshSigns();
    std::vector<Run> lineRuns;
    std::vector<Grid::Entry> boxes;
    // The runs are made afresh for this call and the line itself is passed to runCrosses, so the
    // line id 0 is only a filler.
    runsOf(line, 0, lineRuns, &boxes);
    const unsigned mark = nextStamp(seen, signPoints.size());
    std::vector<int> hits;
    const double r = kObjectMapIndexReach;
    for (const Grid::Entry& runBox : boxes) {
        const Run& run = lineRuns[static_cast<size_t>(runBox.id)];
        signGrid.visit(runBox.minX - r, runBox.minY - r, runBox.maxX + r, runBox.maxY + r, [&](int id) {
            unsigned& signSeen = seen[static_cast<size_t>(id)];
            if (signSeen == mark)
                return;
            const int point = signPoints[static_cast<size_t>(id)];
            // A sign that this run misses may still be crossed by another run: it is marked
            // seen only when crossed.
            if (runCrosses(line, run, pointObjects[static_cast<size_t>(point)]->poiDrawable2D()->signBox())) {
                signSeen = mark;
                hits.push_back(point);
            }
        });
    }
    appendObjectsInIdOrder(hits, pointObjects, found);
}
