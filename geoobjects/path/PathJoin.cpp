// Joining two paths at their end points, and paths made of a range of another's points.
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The current point of a path of n points is its first (0) or last (n - 1) point; a path without
// points has -1, its last.
bool atEnd(int current, int n)
{
    return current == 0 || current == n - 1;
}

} // namespace

bool Path::join(Path* other)
{
    if (!other || other == this || !atEnd(other->currentPoint, other->pointCount())
        || !atEnd(currentPoint, pointCount()))
        return false;
    const int n = other->pointCount();
    int junction = currentPoint;
    const bool thisFirst = currentPoint == 0;
    const bool otherFirst = other->currentPoint == 0;
    auto copyOf = [other](int i) {
        return new LinkedPathPoint(static_cast<const PathPoint&>(*other->points[static_cast<std::size_t>(i)]));
    };
    if (thisFirst) {
        // Put at the front in one insertion, in the order that inserting them one by one at the front
        // gives: the far end of the other path comes first.
        std::vector<LinkedPathPoint*> front;
        front.reserve(static_cast<std::size_t>(std::max(n - 1, 0)));
        if (otherFirst) {
            for (int i = n - 1; i >= 1; --i)
                front.push_back(copyOf(i));
            junction = n - 1;
        } else {
            for (int i = 0; i <= n - 2; ++i)
                front.push_back(copyOf(i));
            if (n > 0)
                junction = n - 1;
        }
        points.insert(points.begin(), front.begin(), front.end());
        ObjectMapIndex::noteLineChanged();
    } else {
        // Appended with the update left to the end of the join, and told to the point listeners once
        // it is done: each of them (the line page's lengths, the point table) walks the whole line,
        // which made joining long lines quadratic.
        if (otherFirst) {
            for (int i = 1; i < n; ++i)
                appendPoint(*other->points[static_cast<std::size_t>(i)], true);
        } else {
            for (int i = n - 2; i >= 0; --i)
                appendPoint(*other->points[static_cast<std::size_t>(i)], true);
        }
    }
    setSelected(true);
    selectPoint(junction, true);
    setModified(true);
    updateGeometry(false);
    if (!thisFirst && n > 1)
        notifyPointChanged(-1);
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (KtGeoObject* taken = manager->takeObject(other))
        delete taken;
    emit manager->sigObjectListChanged();
    emit manager->sigSelectionChanged();
    return true;
}

bool Path::joinUndoable(Path* other)
{
    setEditKind(noEditKind);
    // A join that will be refused leaves no undo step behind.
    if (!other || other == this || !atEnd(other->currentPoint, other->pointCount())
        || !atEnd(currentPoint, pointCount()))
        return false;
    if (QtUndoStack* stack = QtUndoStack::instance()) {
        auto* command = new CmdGomChanged(QCoreApplication::translate("Objektfenster", "Linie zusammengefügt"));
        command->setObjectList(GeoObjectManager::instance()->snapshot());
        stack->push(command);
    }
    return join(other);
}

Path* Path::createSubPath(int first, int last) const
{
    auto* part = new Path;
    part->copyFrom(*this, first, last);
    part->id = generateId();
    part->newQuadtree();
    part->clearSegments();
    part->updateDrawables();
    return part;
}
