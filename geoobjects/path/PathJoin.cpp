// Joining two paths at their end points, and paths made of a range of another's points.
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"

#include <QCoreApplication>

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
    if (!other || other == this || !atEnd(other->currentPoint, other->pointCount()) ||
        !atEnd(currentPoint, pointCount()))
        return false;
    const int n = other->pointCount();
    int junction = currentPoint;
    const bool thisFirst = currentPoint == 0;
    const bool otherFirst = other->currentPoint == 0;
    auto copyOf = [other](int i) { return new LinkedPathPoint(static_cast<const PathPoint&>(*other->points[static_cast<std::size_t>(i)])); };
    if (thisFirst) {
        // Inserted at the front one by one, so the far end of the other path comes first.
        if (otherFirst) {
            for (int i = 1; i < n; ++i)
                points.insert(points.begin(), copyOf(i));
            ObjectMapIndex::noteLineChanged();
            junction = n - 1;
        } else {
            for (int i = n - 2; i >= 0; --i)
                points.insert(points.begin(), copyOf(i));
            ObjectMapIndex::noteLineChanged();
            if (n > 0)
                junction = n - 1;
        }
    } else {
        if (otherFirst) {
            for (int i = 1; i < n; ++i)
                appendPoint(*other->points[static_cast<std::size_t>(i)], false);
        } else {
            for (int i = n - 2; i >= 0; --i)
                appendPoint(*other->points[static_cast<std::size_t>(i)], false);
        }
    }
    setSelected(true);
    selectPoint(junction, true);
    setModified(true);
    updateGeometry(false);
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
    if (!other || other == this || !atEnd(other->currentPoint, other->pointCount()) ||
        !atEnd(currentPoint, pointCount()))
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
