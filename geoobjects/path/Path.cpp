/*
 * Holds an ordered list of points that it owns and keeps four things in step with it: the vertices
 * of the 2D drawable, the lists of the 3D drawable, the quadtree of segments and the interpolated
 * bridge heights. Larger edits change the points first and then call updateGeometry; a single
 * appended point takes a shorter route in appendPoint. Lists are marked through listsStale and
 * segments through markSegmentsStale. Selection is spread over a flag on each point and
 * currentPoint, which counts as selected too. Point changes are announced through
 * GeoObjectManager, where -1 stands for no single point.
 */
#include "geoobjects/path/Path.h"

#include "app/config/ConfigManager.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/ElevationModel.h"
#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/LineSegment2D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadtree.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// Starts as an empty line with the default name and reads no colours from the configuration,
// unlike the constructor that takes a type.
Path::Path()
{
    init();
}

Path::Path(int drawType)
{
    // Has to come first: it creates the drawables that applySettings writes to. It also sets the
    // line type and name, which are replaced right after.
    init();
    drawTypeValue = drawType;
    objName = defaultName(drawType);
    applySettings(drawType);
}

Path::Path(const Path& other)
    : KtGeoObject()
{
    // For an empty source the last index is -1, so the copy loop does not run.
    copyFrom(other, 0, other.pointCount() - 1);
}

Path::~Path()
{
    // Announced first, while the points and drawables still exist and a listener can read them.
    GeoObjectManager::instance()->emitDeletingPath(this);
    // Each drawable has to leave its display manager before it is destroyed, or the manager would
    // be left with a dangling pointer.
    removeFromScene();
    // The drawables go before the points they look at.
    drawable2DPtr.reset();
    drawable3DPtr.reset();
    deletePoints();
    routingPoints.clear();
    routingParameters.clear();
    linkedPoints.clear();
}

QString Path::defaultName(int drawType)
{
    switch (drawType) {
    case lineType:
        return QCoreApplication::translate("Path", "Linie");
    case areaType:
        return QCoreApplication::translate("Path", "Fläche");
    case routingType:
        return QCoreApplication::translate("Path", "Routing");
    default:
        return QCoreApplication::translate("Path", "undefiniert");
    }
}

// Gives the path its starting state with new drawables and a new tree. It does not empty the
// points or the routing data, so copyFrom, which calls it on a path in use, deletes those
// beforehand.
void Path::init()
{
    drawTypeValue = lineType;
    currentPoint = -1;
    setType(GEO_PATH);
    drawable2DPtr = std::make_unique<PathDrawable2D>(this);
    drawable3DPtr = std::make_unique<PathDrawable3D>(this);
    objName = defaultName(drawTypeValue);
    markerShown = false;
    newQuadtree();
    listsStale = false;
    selectedCount = 0;
}

void Path::newQuadtree()
{
    // The queue and the closing point belong to the old tree's index.
    tileQueue.clear();
    closingPoint.reset();
    tree = std::make_unique<PathQuadtree>();
    segmentStateValue = 0;
    // Without a terrain the tree gets no box or level limit here. The tree must already exist at
    // this point, because setupQuadtree begins by clearing it.
    if (const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator()) {
        const BBox3D model = terrain->modelBoundingBox();
        setupQuadtree(
            BBox2D(P2D(model.min.x, model.min.y), P2D(model.max.x, model.max.y)), terrain->deepestLevel() + 1);
    }
}

// Looks up one set of five configuration keys by type and sends the values through the normal
// setters, which also mark the path modified. For areas the width factor comes from the key
// AREAPOINTSIZE.
void Path::applySettings(int drawType)
{
    const ConfigManager* config = ConfigManager::instance();
    const char* keys[5] = {}; // line colour, point colour, marking colour, width factor, alpha
    switch (drawType) {
    case lineType:
        keys[0] = "PATHCOLOR1", keys[1] = "PATHCOLOR2", keys[2] = "PATHCOLOR3", keys[3] = "PATHWIDTH",
        keys[4] = "PATHALPHA";
        break;
    case areaType:
        keys[0] = "AREACOLOR", keys[1] = "AREAPOINTCOLOR", keys[2] = "AREAMARKERCOLOR", keys[3] = "AREAPOINTSIZE",
        keys[4] = "AREAALPHA";
        break;
    case routingType:
        keys[0] = "ROUTINGPATHCOLOR1", keys[1] = "ROUTINGPATHCOLOR2", keys[2] = "ROUTINGPATHCOLOR3",
        keys[3] = "ROUTINGPATHWIDTH", keys[4] = "ROUTINGPATHALPHA";
        break;
    default:
        // An unknown type leaves the keys null, so the path keeps its present style instead of
        // looking them up.
        return;
    }
    setPathColor(2, config->colorValue(keys[0]));
    setPointColor(2, config->colorValue(keys[1]));
    setMarkingColor(2, config->colorValue(keys[2]));
    setWidthFactor(config->doubleValue(keys[3], 1.0));
    setAlpha(2, config->doubleValue(keys[4], 1.0));
}

// Replaces this path by the points first to last of the other, both included, along with its style
// and routing data. The range is cut to what exists: -3 to 10 of a path with 5 points copies
// points 0 to 4, and a range that ends before it starts copies none.
void Path::copyFrom(const Path& other, int first, int last)
{
    // Copying a path onto itself would delete the points it is about to read.
    if (&other == this)
        return;
    deletePoints();
    routingParameters.clear();
    routingPoints.clear();
    init();
    KtGeoObject::operator=(other);
    drawTypeValue = other.drawTypeValue;
    ObjectMapIndex::noteLineChanged();
    currentPoint = other.currentPoint;
    markerShown = false;
    drawable2DPtr = other.drawable2DPtr ? std::make_unique<PathDrawable2D>(*other.drawable2DPtr) : nullptr;
    drawable3DPtr = other.drawable3DPtr ? std::make_unique<PathDrawable3D>(*other.drawable3DPtr) : nullptr;
    // After the drawables are copied, so that the factor also reaches the style of the new 3D
    // drawable.
    setWidthFactor(other.width);
    const int from = std::max(first, 0);
    const int to = std::min(last, other.pointCount() - 1);
    // Deferred appending skips the notification, segment and bridge height work per point;
    // updateGeometry below does what is needed once for all of them.
    for (int i = from; i <= to; ++i)
        appendPoint(*other.points[static_cast<std::size_t>(i)], true);
    routingParameters = other.routingParameters;
    routingPoints = other.routingPoints;
    // Binds the copied drawables to this path and its own points instead of the source's.
    updateDrawables();
    setModified(true);
    updateGeometry(false);
}

// The copy constructor brings points, style and routing data, and the copy then gets an identifier
// other than the source's. An area is finished at that stage; the other types get a fresh tree and
// start without segments. The caller receives a newly allocated object.
KtGeoObject* Path::clone() const
{
    auto* copy = new Path(*this);
    copy->id = copy->generateIdOtherThan(id);
    if (copy->drawTypeValue == areaType)
        return copy;
    copy->newQuadtree();
    copy->listsStale = false;
    copy->clearSegments();
    copy->updateDrawables();
    return copy;
}

void Path::setLink(const QString& link)
{
    objLink = link;
}

void Path::setName(const QString& name)
{
    objName = name;
}

void Path::setSelected(bool selected)
{
    if (drawable2DPtr)
        drawable2DPtr->setSelected(selected);
    if (drawable3DPtr)
        drawable3DPtr->style().setSelected(selected);
}

// True only when both drawables exist and both are selected, so a path that lacks one never
// reports itself selected.
bool Path::isSelected() const
{
    return drawable2DPtr && drawable3DPtr && drawable2DPtr->isSelected() && drawable3DPtr->style().isSelected();
}

DrawableObject* Path::drawable2D() const
{
    return drawable2DPtr.get();
}

DrawableObject* Path::drawable3D() const
{
    return drawable3DPtr.get();
}

// The two scenes are independent: a null manager just leaves that drawable out.
void Path::addToScene(DispManager* dispManager2D, DispManager* dispManager3D)
{
    if (drawable2DPtr && dispManager2D)
        dispManager2D->addDrawable(drawable2DPtr.get());
    if (drawable3DPtr && dispManager3D)
        dispManager3D->addDrawable(drawable3DPtr.get());
}

// Asks each drawable for its own manager, so the caller need not know which scenes the path is in;
// a drawable in none is skipped.
void Path::removeFromScene()
{
    for (DrawableObject* d : { drawable2D(), drawable3D() })
        if (d && d->displayManager())
            d->displayManager()->removeDrawable(d);
}

void Path::updateCoordinates()
{
    // The value passed is the point's own, so the setter is called for its other effects on the
    // point. Segments are built only after every point has gone through it.
    for (LinkedPathPoint* p : points)
        p->setGeoPosition(p->geoPosition());
    buildSegments();
}

// Tests the edges one by one and stops at the first that meets the region. A line with a single
// point has no edge and yields false.
bool Path::intersects(const BBox2D& region) const
{
    const int n = pointCount();
    for (int i = 1; i < n; ++i) {
        P2D a = points[static_cast<std::size_t>(i)]->position();
        P2D b = points[static_cast<std::size_t>(i - 1)]->position();
        if (region.clip(a, b))
            return true;
    }
    // An area also has the edge from its last point back to its first, which the list does not
    // contain.
    if (drawTypeValue == areaType && n > 0) {
        P2D a = points.back()->position();
        P2D b = points.front()->position();
        if (region.clip(a, b))
            return true;
    }
    return false;
}

// Changes the type alone: name and colours stay, and the place in the object tree is not touched.
// For a path in the tree changeDrawType takes care of that.
void Path::setDrawType(int drawType)
{
    drawTypeValue = drawType;
    ObjectMapIndex::noteLineChanged();
    setModified(true);
}

// Takes the path out of the scenes and the tree, changes the type and puts it back at the same
// index under the same container, so that it is inserted with the new type already set.
void Path::changeDrawType(int drawType)
{
    if (drawType == drawTypeValue)
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    ObjectContainer* container = parent();
    // Has to be read before takeObject, since the path has no position to ask for once it is out.
    const int index = container ? container->indexOfChild(this) : manager->indexOf(this);
    removeFromScene();
    // A path outside the object tree only changes its type: putting it back would add it to the tree.
    const bool inTree = manager->takeObject(this) != nullptr;
    setDrawType(drawType);
    if (inTree)
        manager->insertObject(this, index, container);
    setModified(true);
    updateGeometry(false);
}

// Selector 0 reads the 2D drawable, any other value the 3D one. The setters differ: 0 writes only
// the 2D drawable, 1 only the 3D one, and 2 both. ok turns false when the drawable is absent, and
// black is returned.
RGBAColor Path::pathColor(int selector, bool& ok) const
{
    if (selector == 0) {
        ok = drawable2DPtr != nullptr;
        return ok ? drawable2DPtr->pathColor() : RGBAColor(0, 0, 0, 1);
    }
    ok = drawable3DPtr != nullptr;
    return ok ? drawable3DPtr->style().pathColor() : RGBAColor(0, 0, 0, 1);
}

RGBAColor Path::pointColor(int selector, bool& ok) const
{
    if (selector == 0) {
        ok = drawable2DPtr != nullptr;
        return ok ? drawable2DPtr->pointColor() : RGBAColor(0, 0, 0, 1);
    }
    ok = drawable3DPtr != nullptr;
    return ok ? drawable3DPtr->style().pointColor() : RGBAColor(0, 0, 0, 1);
}

RGBAColor Path::markingColor(int selector, bool& ok) const
{
    if (selector == 0) {
        ok = drawable2DPtr != nullptr;
        return ok ? drawable2DPtr->markingColor() : RGBAColor(0, 0, 0, 1);
    }
    ok = drawable3DPtr != nullptr;
    return ok ? drawable3DPtr->style().markingColor() : RGBAColor(0, 0, 0, 1);
}

// Follows the selector rule of pathColor. The fallback 0.0 is also a possible alpha, so only ok
// tells a missing drawable from a fully transparent one.
double Path::alpha(int selector, bool& ok) const
{
    if (selector == 0) {
        ok = drawable2DPtr != nullptr;
        return ok ? drawable2DPtr->alpha() : 0.0;
    }
    ok = drawable3DPtr != nullptr;
    return ok ? drawable3DPtr->style().alpha() : 0.0;
}

void Path::setPathColor(int selector, const RGBAColor& color)
{
    if (selector != 1 && drawable2DPtr)
        drawable2DPtr->setPathColor(color);
    if (selector != 0 && drawable3DPtr)
        drawable3DPtr->style().setPathColor(color);
    setModified(true);
    // Colours go into the lists, so the lists have to be made again before the change shows in
    // them.
    listsStale = true;
}

void Path::setPointColor(int selector, const RGBAColor& color)
{
    if (selector != 1 && drawable2DPtr)
        drawable2DPtr->setPointColor(color);
    if (selector != 0 && drawable3DPtr)
        drawable3DPtr->style().setPointColor(color);
    setModified(true);
    listsStale = true;
}

void Path::setMarkingColor(int selector, const RGBAColor& color)
{
    if (selector != 1 && drawable2DPtr)
        drawable2DPtr->setMarkingColor(color);
    if (selector != 0 && drawable3DPtr)
        drawable3DPtr->style().setMarkingColor(color);
    setModified(true);
}

void Path::setAlpha(int selector, double value)
{
    // Narrowed once so that both drawables get the same value; 0.1 reaches each as about
    // 0.100000001.
    const float narrowed = static_cast<float>(value);
    if (selector != 1 && drawable2DPtr)
        drawable2DPtr->setAlpha(narrowed);
    if (selector != 0 && drawable3DPtr)
        drawable3DPtr->style().setAlpha(narrowed);
    setModified(true);
    listsStale = true;
}

// The path keeps the factor as a double, which copyFrom hands on without loss, while the 3D style
// receives a float. The 2D drawable is not told.
void Path::setWidthFactor(double factor)
{
    width = factor;
    listsStale = true;
    if (drawable3DPtr)
        drawable3DPtr->style().setWidthFactor(static_cast<float>(factor));
}

PathPoint* Path::pointAt(int index) const
{
    return linkedPointAt(index);
}

LinkedPathPoint* Path::linkedPointAt(int index) const
{
    if (index < 0 || index >= pointCount())
        return nullptr;
    return points[static_cast<std::size_t>(index)];
}

P2D Path::pointPosition(int index) const
{
    // at throws std::out_of_range for a bad index, a negative one included since it turns into a
    // huge unsigned value. pointAt returns null instead.
    return points.at(static_cast<std::size_t>(index))->position();
}

// Makes the point current and, with clearFirst, the only one selected. An index outside the path
// leaves no current point but is still announced. With clearFirst listeners hear twice: -1 from
// the clearing, then the index.
void Path::selectPoint(int index, bool clearFirst)
{
    if (clearFirst)
        clearPointSelection();
    PathPoint* point = pointAt(index);
    currentPoint = point ? index : -1;
    if (point)
        point->setSelected(true);
    notifyPointChanged(index);
}

void Path::togglePointSelection(int index)
{
    PathPoint* point = pointAt(index);
    if (!point)
        return;
    // The current point counts as selected even if its own flag is unset, so toggling it always
    // deselects it.
    if (isPointSelected(index)) {
        point->setSelected(false);
        if (index == currentPoint) {
            currentPoint = -1;
            // The lowest selected index takes over as current. With 2, 5 and 7 selected and 5
            // current, toggling 5 makes 2 current. The flag of the toggled point is cleared before
            // this search, or it could be found again.
            for (int i = 0; i < pointCount(); ++i)
                if (points[static_cast<std::size_t>(i)]->isSelected()) {
                    currentPoint = i;
                    break;
                }
        }
    } else {
        point->setSelected(true);
        currentPoint = index;
    }
    notifyPointChanged(index);
}

// Equal ends replace the selection by that one point; a real range is added to what is already
// selected. The ends may come in either order: 8 and 3 select points 3 to 8 and make 8 current.
void Path::selectPointRange(int from, int to)
{
    if (from == to) {
        selectPoint(from, true);
        return;
    }
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (int i = std::max(low, 0); i <= high && i < pointCount(); ++i)
        points[static_cast<std::size_t>(i)]->setSelected(true);
    currentPoint = high < pointCount() ? high : -1;
    notifyPointChanged(-1);
}

void Path::selectAllPoints()
{
    for (LinkedPathPoint* p : points)
        p->setSelected(true);
    // An existing current point stays where it is; only without one does the first point take
    // over.
    if (currentPoint == -1 && !points.empty())
        currentPoint = 0;
    setModified(true);
    updateGeometry(false);
}

void Path::clearPointSelection()
{
    currentPoint = -1;
    for (LinkedPathPoint* p : points)
        p->setSelected(false);
    notifyPointChanged(-1);
}

// False for an index outside the path, even if currentPoint should hold the same number.
bool Path::isPointSelected(int index) const
{
    const PathPoint* point = pointAt(index);
    return point && (index == currentPoint || point->isSelected());
}

// Counts the flags of the points and, unlike isPointSelected, does not add a current point whose
// flag is unset.
int Path::selectedPointCount()
{
    if (isModified())
        selectedCount = static_cast<int>(
            std::count_if(points.begin(), points.end(), [](const LinkedPathPoint* p) { return p->isSelected(); }));
    return selectedCount;
}

void Path::notifyPointChanged(int index)
{
    // Set before the signal goes out, so that a listener already finds the flag raised.
    pointsChangedFlag = true;
    GeoObjectManager::instance()->emitPathPointChanged(index);
}

bool Path::isNearPoint(int index, const P2D& position) const
{
    return drawable2DPtr && drawable2DPtr->isNearPoint(position, index);
}

// Finds the nearest point by a full pass, the first one on a tie, and then accepts it only within
// a tolerance that grows with the height of the camera above the map.
int Path::pointNear(const P2D& position, int radius) const
{
    int nearest = -1;
    double smallest = 0;
    for (int i = 0; i < pointCount(); ++i) {
        const double d = distance(points[static_cast<std::size_t>(i)]->position(), position);
        if (nearest < 0 || d < smallest) {
            nearest = i;
            smallest = d;
        }
    }
    if (nearest < 0)
        return -1;
    // Without a 2D display the height stays 0, and then only a point exactly at the position is
    // accepted.
    double cameraHeight = 0;
    if (drawable2DPtr && drawable2DPtr->displayManager())
        cameraHeight = static_cast<float>(drawable2DPtr->displayManager()->camera().getPosition().z);
    // A camera height of 600 and a radius of 5 give 600 / 60 * 5 = 50 map units; fractions are cut
    // off.
    const int tolerance = static_cast<int>(cameraHeight / 60 * radius);
    return tolerance < smallest ? -1 : nearest;
}

namespace {

template<class Test> bool anyPoint(const std::vector<LinkedPathPoint*>& points, Test test)
{
    return std::any_of(points.begin(), points.end(), test);
}

} // namespace

// True for a path without points, whereas the anyPoint tests are false for one.
bool Path::allPointsHaveTime() const
{
    return std::all_of(points.begin(), points.end(), [](const LinkedPathPoint* p) { return p->hasDateTime(); });
}

bool Path::anyPointHasTime() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasDateTime(); });
}

bool Path::anyPointHasHeight() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasHeight(); });
}

bool Path::anyPointHasInclination() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasInclination(); });
}

bool Path::anyPointHasSpeed() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasSpeed(); });
}

bool Path::anyPointHasPulse() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasPulse(); });
}

bool Path::anyPointHasWatt() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasWatt(); });
}

bool Path::anyPointHasRpm() const
{
    return anyPoint(points, [](const LinkedPathPoint* p) { return p->hasRpm(); });
}

// Appends a copy of the point, owned by the path, and returns its index. With defer the drawable,
// segments and bridge heights stay behind, and the caller has to bring them up to date once after
// the last point, as copyFrom does with updateGeometry.
int Path::appendPoint(const PathPoint& point, bool defer)
{
    auto* appended = new LinkedPathPoint(point);
    points.push_back(appended);
    ObjectMapIndex::noteLineChanged();
    setModified(true);
    const int index = pointCount() - 1;
    if (defer)
        return index;
    notifyPointChanged(-1);
    if (pointCount() >= 3)
        extendSegmentsWith(appended);
    // What updateGeometry(false) does, without walking the points that were current before.
    if (drawable2DPtr) {
        const std::vector<PathPoint*>& shown = drawable2DPtr->vertices();
        const std::size_t before = points.size() - 1;
        // The size and the last pointer serve as a cheap check that the drawable shows exactly the
        // earlier points. If it does, one vertex is added; otherwise the whole list is set again.
        // Testing before == 0 first avoids back on an empty list.
        if (shown.size() == before && (before == 0 || shown.back() == points[before - 1]))
            drawable2DPtr->appendVertex(appended);
        else
            drawable2DPtr->setVertices(pointList());
    }
    markSegmentsStale();
    // index is also the number of points before this one. With 5 points and current heights both
    // are 5, so only the section closed by the new point needs work and the counter becomes 6.
    // After deferred appends or deletePoints the numbers differ and all sections are computed.
    if (bridgeHeightsCurrent == index) {
        computeBridgeHeightsOfLast();
        bridgeHeightsCurrent = pointCount();
    } else {
        updateAllBridgeHeights();
    }
    return index;
}

std::vector<P2D> Path::mapPositions() const
{
    std::vector<P2D> result;
    result.reserve(points.size());
    for (const LinkedPathPoint* p : points)
        result.push_back(p->position());
    return result;
}

double Path::length() const
{
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += distance(points[i - 1]->position(), points[i]->position());
    return sum;
}

// Asks for a valid date and time on each point, where allPointsHaveTime relies on hasDateTime. It
// is true for an empty path too.
bool Path::allPointsTimed() const
{
    for (const auto& point : points)
        if (!point->dateTime().isValid())
            return false;
    return true;
}

// Adds the closing edge, so two points count their distance twice, there and back.
double Path::perimeter() const
{
    if (points.size() < 2)
        return 0;
    return length() + distance(points.back()->position(), points.front()->position());
}

// A leg counts only if both its ends are selected, so a lone selected point adds nothing.
double Path::selectedLength() const
{
    double sum = 0;
    for (int i = 1; i < pointCount(); ++i)
        if (isPointSelected(i - 1) && isPointSelected(i))
            sum += distance(pointPosition(i - 1), pointPosition(i));
    return sum;
}

// Gives the results of length and selectedLength in one pass, carrying the selection of the
// previous point along. Points at 0, 10 and 30 on a straight line, the first two selected, give a
// total of 30 and 10 selected.
void Path::measureLengths(double& total, double& selected) const
{
    total = 0;
    selected = 0;
    bool previousSelected = !points.empty() && (currentPoint == 0 || points.front()->isSelected());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = distance(points[i - 1]->position(), points[i]->position());
        total += d;
        const bool thisSelected = static_cast<int>(i) == currentPoint || points[i]->isSelected();
        if (previousSelected && thisSelected)
            selected += d;
        previousSelected = thisSelected;
    }
}

double Path::area() const
{
    const std::size_t n = points.size();
    if (n < 2)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const P2D p = points[i]->position();
        const P2D q = points[i + 1]->position();
        // The signed trapezoid between an edge and the x axis. For a square of side 1000 with
        // corners (0,0), (1000,0), (1000,1000) and (0,1000) only the upper edge contributes,
        // 1000000, and the result is 1.
        sum += (q.y + p.y) * (p.x - q.x) * 0.5;
    }
    const P2D first = points.front()->position();
    const P2D last = points.back()->position();
    sum += (first.y + last.y) * (last.x - first.x) * 0.5;
    // The sign depends on the direction in which the points run, hence the absolute value. Loops
    // of a self-crossing outline that run in opposite directions cancel each other out.
    return std::fabs(sum) / 1000000.0;
}

BBox2D Path::boundingBox() const
{
    BBox2D box;
    for (const LinkedPathPoint* p : points)
        box.extend(p->position());
    return box;
}

// The pointers still belong to the path and are dangling after deletePoints.
std::vector<PathPoint*> Path::pointList() const
{
    return std::vector<PathPoint*>(points.begin(), points.end());
}

void Path::deletePoints()
{
    // The drawable holds pointers to the points and has to let go of them before they are deleted.
    if (drawable2DPtr)
        drawable2DPtr->setVertices({});
    for (LinkedPathPoint* p : points)
        delete p;
    points.clear();
    // No point count equals -1, so the next immediate append computes all bridge heights.
    bridgeHeightsCurrent = -1;
    ObjectMapIndex::noteLineChanged();
}

// With drawableOnly just the vertices of the 2D drawable are renewed; otherwise segments are
// marked stale and all bridge heights computed as well.
void Path::updateGeometry(bool drawableOnly)
{
    if (drawable2DPtr)
        drawable2DPtr->setVertices(pointList());
    if (drawableOnly)
        return;
    markSegmentsStale();
    updateAllBridgeHeights();
}

void Path::updateDrawables()
{
    if (drawable2DPtr) {
        drawable2DPtr->setPath(this);
        drawable2DPtr->setVertices(pointList());
    }
    if (drawable3DPtr)
        drawable3DPtr->setPath(this);
    markSegmentsStale();
}

// Without rebuild the segments are only marked stale; with it they are built before the call
// returns.
void Path::refresh3D(bool rebuild)
{
    if (drawable3DPtr)
        listsStale = true;
    markSegmentsStale();
    if (rebuild)
        buildSegments();
}

// Starts from the first point's entry for the level; null if there are no points or that point has
// no segment there.
PathSegment* Path::firstSegment(int level) const
{
    return points.empty() ? nullptr : points.front()->segmentAt(level);
}

void Path::clearSegments()
{
    // The queue holds tiles of the tree, which go now.
    tileQueue.clear();
    tree->clear();
    closingPoint.reset();
    // The tiles owned the segments, so the pointers kept in the points would dangle after the tree
    // is cleared.
    for (LinkedPathPoint* p : points)
        p->clearSegments();
    listsStale = true;
    segmentStateValue = 0;
}

void Path::setupQuadtree(const BBox2D& box, int maxLevel)
{
    // Segments filed under the old box and levels have to go before these change.
    clearSegments();
    tree->setBox(box);
    tree->setMaxLevel(maxLevel);
}

// Spreads the heights of a bridge evenly along the path between the terrain heights at its two
// ends. With 100 and 120 at the ends and a point 30 along a total of 100, that point gets 100 +
// 0.3 * 20 = 106. Points between them marked NoBridge keep their height but count towards the
// distance. An invalid range changes nothing.
void Path::computeBridgeHeights(int start, int end)
{
    if (start < 0 || end >= pointCount() || start > end)
        return;
    const ElevationModel* terrain = ElevationModel::instance();
    LinkedPathPoint* first = points[static_cast<std::size_t>(start)];
    LinkedPathPoint* last = points[static_cast<std::size_t>(end)];
    const double h0 = terrain->heightAt(first->position().x, first->position().y);
    const double h1 = terrain->heightAt(last->position().x, last->position().y);
    first->setBridgeHeight(h0);
    last->setBridgeHeight(h1);
    double total = 0;
    for (int k = start + 1; k <= end; ++k)
        total += distance(pointPosition(k - 1), pointPosition(k));
    double walked = 0;
    for (int k = start + 1; k <= end; ++k) {
        walked += distance(pointPosition(k - 1), pointPosition(k));
        LinkedPathPoint* p = points[static_cast<std::size_t>(k)];
        // A section whose ends coincide has no length: its points take the start's height.
        if (p->bridgeMode() != PathPoint::NoBridge)
            p->setBridgeHeight(total > 0 ? h0 + walked / total * (h1 - h0) : h0);
    }
    // The end point keeps the terrain height at its place, whatever its mode.
    last->setBridgeHeight(h1);
}

// One pass that remembers where a section opened. Start, inner, joint, inner, end at points 0 to 4
// gives the sections 0 to 2 and 2 to 4. An end with nothing open is ignored, and a further start
// replaces the open one.
void Path::updateAllBridgeHeights()
{
    int open = -1;
    for (int i = 0; i < pointCount(); ++i) {
        const int mode = points[static_cast<std::size_t>(i)]->bridgeMode();
        if (mode == PathPoint::BridgeStart) {
            open = i;
        } else if (mode == PathPoint::BridgeEnd || mode == PathPoint::BridgeJoint) {
            if (open >= 0)
                computeBridgeHeights(open, i);
            // A joint closes one section and opens the next at the same point; an end leaves none
            // open.
            open = mode == PathPoint::BridgeJoint ? i : -1;
        }
    }
    bridgeHeightsCurrent = pointCount();
}

void Path::computeBridgeHeightsOfLast()
{
    const int last = pointCount() - 1;
    const int mode = last >= 0 ? points[static_cast<std::size_t>(last)]->bridgeMode() : PathPoint::NoBridge;
    // Only an end or a joint closes a section. After a start or an inner point the section is
    // still open, so there is nothing to compute yet.
    if (mode != PathPoint::BridgeEnd && mode != PathPoint::BridgeJoint)
        return;
    // The section open at the last point, as updateAllBridgeHeights finds it: the nearest start or
    // joint before it, unless an end closed the section first.
    for (int i = last - 1; i >= 0; --i) {
        const int before = points[static_cast<std::size_t>(i)]->bridgeMode();
        if (before == PathPoint::BridgeEnd)
            return;
        if (before == PathPoint::BridgeStart || before == PathPoint::BridgeJoint) {
            computeBridgeHeights(i, last);
            return;
        }
    }
}

// Recomputes the stretches on either side of a bridge point after it changed. The walks pass over
// inner points and stop at the first point of another mode; a walk that runs off the path leaves
// its side untouched. The point itself is the end of one stretch and the start of the other.
void Path::updateBridgeHeightsAround(int index)
{
    const PathPoint* point = pointAt(index);
    if (!point || point->bridgeMode() == PathPoint::NoBridge)
        return;
    int j = index - 1;
    while (j >= 0 && points[static_cast<std::size_t>(j)]->bridgeMode() == PathPoint::BridgeInner)
        --j;
    int k = index + 1;
    while (k < pointCount() && points[static_cast<std::size_t>(k)]->bridgeMode() == PathPoint::BridgeInner)
        ++k;
    if (j >= 0)
        computeBridgeHeights(j, index);
    if (k < pointCount())
        computeBridgeHeights(index, k);
}

// The marker is not part of the points, so showing or hiding it makes only the lists stale and
// leaves segments and bridge heights alone.
void Path::setProfileMarkerVisible(bool visible)
{
    markerShown = visible;
    listsStale = true;
}

// Stores the place even while the marker is hidden, so it can be set before the marker is shown.
void Path::setProfileMarkerPosition(const P2D& mapPosition)
{
    markerPosition = mapPosition;
    listsStale = true;
}
