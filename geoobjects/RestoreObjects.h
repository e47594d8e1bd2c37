#pragma once

#include "geoobjects/ObjectContainerState.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QtGlobal>

#include <functional>
#include <vector>

class KtGeoObject;
class ObjectContainer;

// The objects that one restore of states (the undo of a change of the object list, or of a
// container with its subtree) may take for its states from wherever they stand now: those inside
// containers, found by identifier, and those that left their list while a state elsewhere carries
// them. An undo of a drop of 10^5 points into a folder so moves the points back out of it; before,
// the points were deleted with the folder's children and made anew from their states, their
// selection and everything not in a state lost. Each object is handed out once; what no state took
// is deleted at the end. GUI thread only.
class RestoreObjects {
public:
    // The objects below the given ones (the children of containers, at any depth) become takeable;
    // the states, at any depth, say which identifiers are carried. leaving, when set, hears of each
    // object that is taken out of its place or deleted, before it goes.
    RestoreObjects(const QList<KtGeoObject*>& objects, const StateList& states,
        std::function<void(KtGeoObject*)> leaving = nullptr);
    // Deletes the parked objects that no state took.
    ~RestoreObjects();
    RestoreObjects(const RestoreObjects&) = delete;
    RestoreObjects& operator=(const RestoreObjects&) = delete;

    // The restore that runs now, null when none does.
    static RestoreObjects* current();

    // The objects that stay in the list being restored: no other list takes them.
    void keep(const QList<KtGeoObject*>& kept);
    // The objects for the identifiers (null where there is none to take): parked ones, and ones
    // taken out of containers not restored yet (one pass over each such container). Each leaves
    // the scene and the key counts follow: into a list whose keys are not counted, the object's
    // keys are no longer counted either.
    QList<KtGeoObject*> take(const std::vector<quint64>& ids, bool intoCountedList);
    // An object that left its list: parked when a state elsewhere carries it, else deleted with the
    // objects of its subtree that no state carries (those are parked). counted: the list's keys
    // were counted, and the deleted objects are no longer.
    void leave(KtGeoObject* object, bool counted);

private:
    void park(KtGeoObject* object);
    void forget(KtGeoObject* object);
    // Parks the objects below the container that a state carries; the others are forgotten.
    void rescue(ObjectContainer* container);
    void deleteObject(KtGeoObject* object, bool counted);

    QSet<quint64> carried; // the identifiers of the states, at any depth
    QHash<quint64, KtGeoObject*> inContainers; // carried ones, the first of each depth-first
    QHash<quint64, KtGeoObject*> parked;
    std::function<void(KtGeoObject*)> leavingHook;
    RestoreObjects* outer = nullptr;
};
