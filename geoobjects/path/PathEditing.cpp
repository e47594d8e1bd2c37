// Editing a path's points and bridge sections without undo.
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"

#include <algorithm>

namespace {

// True for the points that bound a section. A joint counts because it closes one section and opens
// the next; an inner point does not.
bool isSectionEnd(int mode)
{
    return mode == PathPoint::BridgeJoint || mode == PathPoint::BridgeStart || mode == PathPoint::BridgeEnd;
}

} // namespace

// The geometry is rebuilt before the notification, so that receivers meet the new state. The -1
// stands for a change not tied to a single point.
void Path::finishEdit()
{
    setModified(true);
    updateGeometry(false);
    notifyPointChanged(-1);
}

// Expects place within 0 to pointCount(), which the callers check. Stores a copy, so the caller
// keeps its point, and overwrites the copied bridge mode with the one that fits the new
// neighbours. Geometry and notification are left to the caller.
int Path::insertAt(int place, const PathPoint& point)
{
    // Between two points of a section the new point becomes an inner point of it.
    int mode = PathPoint::NoBridge;
    if (place > 0 && place < pointCount() && points[static_cast<std::size_t>(place - 1)]->bridgeMode() != 0
        && points[static_cast<std::size_t>(place)]->bridgeMode() != 0)
        mode = PathPoint::BridgeInner;
    auto* inserted = new LinkedPathPoint(point);
    inserted->setBridgeMode(mode);
    points.insert(points.begin() + place, inserted);
    ObjectMapIndex::noteLineChanged();
    return place;
}

int Path::insertPoint(int index, const PathPoint& point)
{
    if (index < 0 || index > pointCount())
        return -1;
    insertAt(index, point);
    // The current point keeps its identity, not its index: with point 3 current, an insertion at 2
    // makes it point 4.
    if (currentPoint >= index)
        selectPoint(currentPoint + 1, true);
    finishEdit();
    return index;
}

// An index of -1 inserts before the first point. Returns the new point's index, or -1 when the
// index is out of range.
int Path::insertPointAfter(int index, const PathPoint& point)
{
    if (index < -1 || index >= pointCount())
        return -1;
    insertAt(index + 1, point);
    if (currentPoint > index)
        selectPoint(currentPoint + 1, true);
    finishEdit();
    return index + 1;
}

void Path::removePoint(int index)
{
    if (!pointAt(index))
        return;
    // Must come before the erase, since the section is found by walking from this index. Removing
    // an inner point leaves the rest of its section as it is.
    if (isSectionEnd(points[static_cast<std::size_t>(index)]->bridgeMode()))
        unmarkSectionAt(index);
    delete points[static_cast<std::size_t>(index)];
    points.erase(points.begin() + index);
    ObjectMapIndex::noteLineChanged();
    setModified(true);
    updateGeometry(false);
    // Adjusted only after the erase, as the new indices refer to the shortened list: with point 5
    // current, removing 2 makes it 4.
    if (index == currentPoint)
        selectPoint(-1, true);
    else if (index < currentPoint)
        selectPoint(currentPoint - 1, true);
    notifyPointChanged(-1);
}

void Path::removeSelectedPoints()
{
    // The selection is recorded up front because erasing shifts the indices that isPointSelected()
    // is asked about.
    std::vector<bool> selected(points.size());
    for (int i = 0; i < pointCount(); ++i)
        selected[static_cast<std::size_t>(i)] = isPointSelected(i);
    int firstRemoved = -1;
    // k is the index before any removal, live the same point's index now. With 1 and 3 of five
    // points selected, the point at 1 goes first, and old point 3 is then erased at live 2.
    int live = 0;
    for (std::size_t k = 0; k < selected.size(); ++k) {
        if (!selected[k]) {
            ++live;
            continue;
        }
        if (firstRemoved < 0)
            firstRemoved = static_cast<int>(k);
        dissolveSectionAt(live);
        delete points[static_cast<std::size_t>(live)];
        points.erase(points.begin() + live);
        ObjectMapIndex::noteLineChanged();
    }
    if (firstRemoved < 0)
        return;
    setModified(true);
    updateGeometry(false);
    // Selects the point before the first removed one; if point 0 was removed, this passes -1.
    selectPoint(firstRemoved - 1, true);
    notifyPointChanged(-1);
}

void Path::removeAllPoints()
{
    // Runs from the back so that the indices still to be visited stay valid.
    for (int i = pointCount() - 1; i >= 0; --i) {
        dissolveSectionAt(i);
        delete points[static_cast<std::size_t>(i)];
        points.erase(points.begin() + i);
        ObjectMapIndex::noteLineChanged();
    }
    finishEdit();
}

// On success takes ownership of the point passed in: it is copied, then deleted. With a bad index
// or a null point nothing is deleted and the caller still owns it.
void Path::replacePoint(int index, PathPoint* point)
{
    if (!pointAt(index) || !point)
        return;
    auto* replacement = new LinkedPathPoint(*point);
    delete point;
    replacement->removeHeight();
    delete points[static_cast<std::size_t>(index)];
    points[static_cast<std::size_t>(index)] = replacement;
    ObjectMapIndex::noteLineChanged();
    finishEdit();
}

void Path::movePoint(int index, const P2D& mapPosition)
{
    PathPoint* point = pointAt(index);
    if (!point)
        return;
    point->setPosition(mapPosition);
    setModified(true);
    updateGeometry(false);
    notifyPointChanged(index);
}

void Path::moveSelectedPoints(const V2D& offset)
{
    int moved = 0;
    int lastMoved = -2;
    for (int i = 0; i < pointCount(); ++i) {
        if (!isPointSelected(i))
            continue;
        LinkedPathPoint* p = points[static_cast<std::size_t>(i)];
        p->setPosition(p->position() + offset);
        // Only a start, end or joint triggers new bridge heights; moving an inner point does not.
        if (p->bridgeMode() != PathPoint::NoBridge && p->bridgeMode() != PathPoint::BridgeInner)
            updateBridgeHeightsAround(i);
        ++moved;
        lastMoved = i;
    }
    setModified(true);
    updateGeometry(false);
    // One moved point is reported by its index, several as -1 and none as -2.
    notifyPointChanged(moved == 1 ? lastMoved : moved > 1 ? -1 : -2);
}

void Path::reverse()
{
    std::reverse(points.begin(), points.end());
    ObjectMapIndex::noteLineChanged();
    // Start and end swap roles when the order turns round; joints and inner points read the same
    // both ways.
    for (LinkedPathPoint* p : points) {
        if (p->bridgeMode() == PathPoint::BridgeStart)
            p->setBridgeMode(PathPoint::BridgeEnd);
        else if (p->bridgeMode() == PathPoint::BridgeEnd)
            p->setBridgeMode(PathPoint::BridgeStart);
    }
    // Mirrors the index so that the same point stays current: of five points, 1 becomes 3. A value
    // of -1 stays.
    if (currentPoint >= 0)
        currentPoint = pointCount() - 1 - currentPoint;
    setModified(true);
    updateGeometry(false);
}

void Path::clearHeights()
{
    for (LinkedPathPoint* p : points)
        p->removeHeight();
    notifyPointChanged(-1);
}

// The section runs from the first selected point to the end of the next selected stretch, so
// selecting just 1 and 4 takes in 2 and 3 as well. Every check precedes the first change, so a
// refusal leaves the path untouched.
bool Path::markSelectedSection()
{
    const int n = pointCount();
    int start = -1;
    int end = -1;
    for (int i = 0; i + 1 < n; ++i) {
        if (start < 0) {
            if (isPointSelected(i))
                start = i;
        } else if (isPointSelected(i) && !isPointSelected(i + 1)) {
            end = i;
            break;
        }
    }
    // The loop stops one short of the last point because it looks at i + 1, so a selection
    // reaching the last point is closed here. A single selected point never gets an end and is
    // refused.
    if (end < 0 && start >= 0 && n > 0 && isPointSelected(n - 1))
        end = n - 1;
    if (start < 0 || end < 0)
        return false;
    auto mode = [this](int i) { return points[static_cast<std::size_t>(i)]->bridgeMode(); };
    // A new section may begin where another ends, or end where another begins; that shared point
    // becomes a joint. Any other overlap is refused.
    if (mode(start) != PathPoint::NoBridge && mode(start) != PathPoint::BridgeEnd)
        return false;
    if (mode(end) != PathPoint::NoBridge && mode(end) != PathPoint::BridgeStart)
        return false;
    for (int i = start + 1; i < end; ++i)
        if (mode(i) != PathPoint::NoBridge)
            return false;
    points[static_cast<std::size_t>(start)]->setBridgeMode(
        mode(start) == PathPoint::BridgeEnd ? PathPoint::BridgeJoint : PathPoint::BridgeStart);
    points[static_cast<std::size_t>(end)]->setBridgeMode(
        mode(end) == PathPoint::BridgeStart ? PathPoint::BridgeJoint : PathPoint::BridgeEnd);
    for (int i = start + 1; i < end; ++i)
        points[static_cast<std::size_t>(i)]->setBridgeMode(PathPoint::BridgeInner);
    computeBridgeHeights(start, end);
    updateGeometry(false);
    return true;
}

// Returns false only when no point is selected; true does not mean that a section was removed.
bool Path::unmarkSelectedSections()
{
    bool any = false;
    for (int i = 0; i < pointCount() && !any; ++i)
        any = isPointSelected(i);
    if (!any)
        return false;
    // The mode is read afresh for each point, because unmarking one clears others: with a whole
    // section selected, the first call frees it and its remaining points are skipped.
    for (int i = 0; i < pointCount(); ++i)
        if (isPointSelected(i) && points[static_cast<std::size_t>(i)]->bridgeMode() != PathPoint::NoBridge)
            unmarkSectionAt(i);
    updateGeometry(false);
    return true;
}

// Acts on joints only and leaves the point's own mode alone; the callers here delete it straight
// afterwards. Clears the inner points on both sides.
void Path::dissolveSectionAt(int index)
{
    const PathPoint* point = pointAt(index);
    if (!point || point->bridgeMode() != PathPoint::BridgeJoint)
        return;
    auto mode = [this](int i) { return points[static_cast<std::size_t>(i)]->bridgeMode(); };
    auto setMode = [this](int i, int m) { points[static_cast<std::size_t>(i)]->setBridgeMode(m); };
    const int n = pointCount();
    int j = index + 1;
    for (; j < n && mode(j) == PathPoint::BridgeInner; ++j)
        setMode(j, PathPoint::NoBridge);
    // The walk stopped at the first point that is not inner. A joint there is cleared only if no
    // point follows it or the next one is outside a section.
    if (j < n && mode(j) == PathPoint::BridgeJoint && (j + 1 >= n || mode(j + 1) == PathPoint::NoBridge))
        setMode(j, PathPoint::NoBridge);
    j = index - 1;
    for (; j >= 0 && mode(j) == PathPoint::BridgeInner; --j)
        setMode(j, PathPoint::NoBridge);
    if (j >= 0 && mode(j) == PathPoint::BridgeJoint && (j - 1 < 0 || mode(j - 1) == PathPoint::NoBridge))
        setMode(j, PathPoint::NoBridge);
}

// Dissolves the section around a point, or both sections at a joint. Call it only for a point that
// belongs to a section: the walks do not stop at unmarked points, so from one they would run on
// and clear neighbouring sections.
void Path::unmarkSectionAt(int index)
{
    PathPoint* point = pointAt(index);
    if (!point)
        return;
    const int own = point->bridgeMode();
    // A start has no part of its section before it, and an end none after it, so each skips that
    // walk.
    if (own != PathPoint::BridgeStart) {
        for (int j = index - 1; j >= 0; --j) {
            PathPoint* p = points[static_cast<std::size_t>(j)];
            const int mode = p->bridgeMode();
            if (mode == PathPoint::BridgeInner) {
                p->setBridgeMode(PathPoint::NoBridge);
            } else if (mode == PathPoint::BridgeStart) {
                p->setBridgeMode(PathPoint::NoBridge);
                break;
            } else if (mode == PathPoint::BridgeJoint) {
                // The joint's other section survives, so it becomes a plain end here and a plain
                // start in the forward walk. With start, inner, joint, inner, end at 0 to 4,
                // unmarking 1 clears 0 and 1 and turns 2 into a start.
                p->setBridgeMode(PathPoint::BridgeEnd);
                break;
            }
        }
    }
    if (own != PathPoint::BridgeEnd) {
        for (int j = index + 1; j < pointCount(); ++j) {
            PathPoint* p = points[static_cast<std::size_t>(j)];
            const int mode = p->bridgeMode();
            if (mode == PathPoint::BridgeInner) {
                p->setBridgeMode(PathPoint::NoBridge);
            } else if (mode == PathPoint::BridgeEnd) {
                p->setBridgeMode(PathPoint::NoBridge);
                break;
            } else if (mode == PathPoint::BridgeJoint) {
                p->setBridgeMode(PathPoint::BridgeStart);
                break;
            }
        }
    }
    point->setBridgeMode(PathPoint::NoBridge);
}
