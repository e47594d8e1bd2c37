/*
 * Reuses living objects while states are restored, so an object moves to its new place instead of
 * being made anew. The constructor gathers the identifiers that the states carry and the container
 * children that bear them. After that take() hands objects out by identifier, leave() parks or
 * deletes what drops out of a list, and the destructor deletes what is still parked. Restores can
 * nest: the running one is a pointer shared by the whole process, and each instance puts back the
 * one it found.
 */
#include "geoobjects/RestoreObjects.h"

#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectKeyIndex.h"

namespace {

// Top of a stack linked through outer, so nested restores must end in the reverse order of their
// creation.
RestoreObjects* runningRestore = nullptr;

ObjectContainer* containerToRestore(KtGeoObject* object)
{
    return object && object->type() == GEO_CONTAINER ? static_cast<ObjectContainer*>(object) : nullptr;
}

void noteCarriedStates(const StateList& states, QSet<quint64>& carried)
{
    for (const std::unique_ptr<KtGeoObjectState>& state : states) {
        if (!state)
            continue;
        carried.insert(state->id.toUInt64());
        if (const auto* container = dynamic_cast<const ObjectContainerState*>(state.get()))
            noteCarriedStates(container->children, carried);
    }
}

// The children at any depth that a state carries, the first of each identifier depth-first.
void noteCarriedChildren(KtGeoObject* object, const QSet<quint64>& carried, QHash<quint64, KtGeoObject*>& found)
{
    ObjectContainer* container = containerToRestore(object);
    if (!container)
        return;
    for (KtGeoObject* child : container->children()) {
        const quint64 id = child->id.toUInt64();
        if (carried.contains(id) && !found.contains(id))
            found.insert(id, child);
        // Goes below children that are not carried as well, since a carried object may stand
        // deeper inside them.
        noteCarriedChildren(child, carried, found);
    }
}

} // namespace

RestoreObjects::RestoreObjects(
    const QList<KtGeoObject*>& objects, const StateList& states, std::function<void(KtGeoObject*)> leaving)
    : leavingHook(std::move(leaving))
    , outer(runningRestore)
{
    // Has to be filled before the search below, which records only children whose identifier is in
    // it.
    noteCarriedStates(states, carried);
    // Only what a state carries can be taken.
    for (KtGeoObject* object : objects)
        noteCarriedChildren(object, carried, inContainers);
    runningRestore = this;
}

RestoreObjects::~RestoreObjects()
{
    // Parked objects keep the counting of the list they left.
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const QList<KtGeoObject*> left = parked.values();
    parked.clear();
    for (KtGeoObject* object : left)
        deleteObject(object, keys.isCurrent() && !keys.holdsNot(*object));
    runningRestore = outer;
}

RestoreObjects* RestoreObjects::current()
{
    return runningRestore;
}

void RestoreObjects::keep(const QList<KtGeoObject*>& kept)
{
    // Must come before take(), which could otherwise pull such an object out of its container.
    for (KtGeoObject* object : kept)
        forget(object);
}

// The result has one entry per identifier, in the same order. A lookup removes the object from its
// table, so a repeated identifier does not yield it twice: for 7, 9, 7 with only a parked 7 known,
// the result is the object, null, null.
QList<KtGeoObject*> RestoreObjects::take(const std::vector<quint64>& ids, bool intoCountedList)
{
    QList<KtGeoObject*> result;
    result.reserve(static_cast<int>(ids.size()));
    // Per container the children that leave it, for one pass over its list.
    QHash<ObjectContainer*, QSet<KtGeoObject*>> leavingFrom;
    QList<ObjectContainer*> containers;
    QSet<KtGeoObject*> wereParked;
    for (const quint64 id : ids) {
        KtGeoObject* object = parked.take(id);
        if (object) {
            // park() has already called the hook and removed it from the scene, so neither is
            // repeated for it.
            wereParked.insert(object);
        } else {
            object = inContainers.take(id);
            ObjectContainer* parent = object ? object->parent() : nullptr;
            if (parent) {
                QSet<KtGeoObject*>& set = leavingFrom[parent];
                // An empty set means the parent is met for the first time, which keeps each
                // container in the list once.
                if (set.isEmpty())
                    containers.append(parent);
                set.insert(object);
            } else {
                object = nullptr;
            }
        }
        result.append(object);
    }
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const bool keysCurrent = keys.isCurrent();
    QSet<KtGeoObject*> taken;
    for (ObjectContainer* container : containers) {
        QList<KtGeoObject*> out;
        container->takeChildren(leavingFrom.value(container), out);
        for (KtGeoObject* object : out) {
            // Records what the container really gave up; the check further down drops requested
            // objects that are missing here.
            taken.insert(object);
            if (leavingHook)
                leavingHook(object);
            object->removeFromScene();
        }
    }
    // They change places in the tree; their keys stay counted.
    keys.noteReordered(keysCurrent);
    for (KtGeoObject*& object : result) {
        if (!object)
            continue;
        // Not where its parent says: left where it is (a new object takes the state).
        if (!wereParked.contains(object) && !taken.contains(object)) {
            object = nullptr;
            continue;
        }
        if (!intoCountedList)
            keys.noteRemoved(object, keys.isCurrent() && !keys.holdsNot(*object));
    }
    return result;
}

void RestoreObjects::leave(KtGeoObject* object, bool counted)
{
    if (!object)
        return;
    // A second object with the identifier of a parked one is deleted, because inserting it would
    // overwrite the only pointer to the first.
    if (carried.contains(object->id.toUInt64()) && !parked.contains(object->id.toUInt64())) {
        park(object);
        return;
    }
    deleteObject(object, counted);
}

void RestoreObjects::park(KtGeoObject* object)
{
    forget(object);
    if (leavingHook)
        leavingHook(object);
    object->removeFromScene();
    parked.insert(object->id.toUInt64(), object);
}

void RestoreObjects::forget(KtGeoObject* object)
{
    // The pointer is compared too: another object with the same identifier may hold the entry and
    // must stay takeable.
    const auto found = inContainers.find(object->id.toUInt64());
    if (found != inContainers.end() && found.value() == object)
        inContainers.erase(found);
}

void RestoreObjects::rescue(ObjectContainer* container)
{
    // Collected first and taken out in one call, so the child list does not change while it is
    // walked.
    QSet<KtGeoObject*> carriedChildren;
    for (KtGeoObject* child : container->children())
        if (carried.contains(child->id.toUInt64()) && !parked.contains(child->id.toUInt64()))
            carriedChildren.insert(child);
    QList<KtGeoObject*> out;
    if (!carriedChildren.isEmpty())
        container->takeChildren(carriedChildren, out);
    for (KtGeoObject* child : out)
        park(child);
    // The children still here go with the container, so their entries must not outlive them.
    // Parked children are not searched: they keep their subtrees, whose carried objects stay
    // takeable.
    for (KtGeoObject* child : container->children()) {
        forget(child);
        if (ObjectContainer* inner = containerToRestore(child))
            rescue(inner);
    }
}

void RestoreObjects::deleteObject(KtGeoObject* object, bool counted)
{
    // The objects below it that a state carries go on to be taken; the rest go with it.
    if (ObjectContainer* container = containerToRestore(object))
        rescue(container);
    // The table entry, the hook, the scene and the key counts all need the object alive, so the
    // delete comes last.
    forget(object);
    if (leavingHook)
        leavingHook(object);
    object->removeFromScene();
    ObjectKeyIndex::instance().noteRemoved(object, counted);
    delete object;
}
