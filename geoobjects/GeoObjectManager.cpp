/*
 * Keeps the tree of geo objects and changes it in a fixed sequence. An object gets its scene,
 * name, identifier and parent, enters a list, and then the change is noted in ObjectMapIndex and
 * reported to ObjectKeyIndex. Whether the counted keys were current is asked before the change is
 * noted and handed on with the report. The numbering and the list of paths remember the tree
 * generation they were made for and are made again on use once it differs. Taking hands the
 * objects back to the caller, while deleteAll destroys them.
 */
#include "geoobjects/GeoObjectManager.h"

#include "engine3d/core/DrawableObject.h"
#include "geoobjects/KtGUIDGenerator.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/path/Path.h"

#include <QSet>

namespace {

ObjectContainer* asContainer(KtGeoObject* object)
{
    // The type is checked before the cast, so null and objects of other types give null and
    // callers can test and descend in one condition.
    return object && object->type() == GEO_CONTAINER ? static_cast<ObjectContainer*>(object) : nullptr;
}

// Calls visit for every object of the list and of the containers below it.
template<class Visit> void visitTree(const QList<KtGeoObject*>& list, const Visit& visit)
{
    // A container is visited before its children, which gives depth-first order. The visitor must
    // leave the lists alone while they are iterated.
    for (KtGeoObject* object : list) {
        visit(object);
        if (ObjectContainer* c = asContainer(object))
            visitTree(c->children(), visit);
    }
}

// The index of the object in the list, -1 when absent. Searched from both ends at once: objects taken
// one after the other from the front or the back of a long list (an import taken back, the undo
// of one) are each found in a few steps.
int indexNearAnEnd(const QList<KtGeoObject*>& list, const KtGeoObject* object)
{
    // With five objects and the wanted one at 3, the first step compares 0 and 4 and the second
    // finds it at back 3. An odd list ends with front equal to back on the middle object; an empty
    // one starts with back -1 and skips the loop.
    for (int front = 0, back = list.size() - 1; front <= back; ++front, --back) {
        if (list.at(front) == object)
            return front;
        if (list.at(back) == object)
            return back;
    }
    return -1;
}

} // namespace

GeoObjectManager::GeoObjectManager()
{
    // Queued connections look up argument types by name at run time, and signals such as
    // sigUndoOccured and sigDeletingGeoObj carry these two.
    qRegisterMetaType<KtGUID>("KtGUID");
    qRegisterMetaType<KtGeoObject*>("KtGeoObject*");
}

GeoObjectManager* GeoObjectManager::instance()
{
    // The static is a pointer, so program exit does not run the destructor, and with it deleteAll,
    // by itself.
    static GeoObjectManager* manager = new GeoObjectManager;
    return manager;
}

GeoObjectManager::~GeoObjectManager()
{
    deleteAll();
}

KtGeoObject* GeoObjectManager::topLevelAt(int index) const
{
    return index >= 0 && index < objects.size() ? objects.at(index) : nullptr;
}

int GeoObjectManager::indexOf(const KtGeoObject* object) const
{
    // The cast only satisfies the list's element type; pointers are compared and the object is not
    // touched. An object inside a container gives -1.
    return objects.indexOf(const_cast<KtGeoObject*>(object));
}

int GeoObjectManager::indexInContainer(const KtGeoObject* object, const ObjectContainer* container) const
{
    if (!container || container->type() != GEO_CONTAINER)
        return -1;
    return container->indexOfChild(object);
}

int GeoObjectManager::objectCount() const
{
    int n = 0;
    for (KtGeoObject* object : objects) {
        ++n;
        if (ObjectContainer* c = asContainer(object))
            n += c->objectCount();
    }
    return n;
}

KtGeoObject* GeoObjectManager::objectAt(int index) const
{
    // Starts at -1 because each object is counted before it is compared, so the first one has
    // index 0 and a negative index matches nothing here. A container takes its own index before
    // its children are searched.
    int counter = -1;
    for (KtGeoObject* object : objects) {
        ++counter;
        if (counter == index)
            return object;
        if (ObjectContainer* c = asContainer(object))
            if (KtGeoObject* found = c->objectAt(index, counter))
                return found;
    }
    return nullptr;
}

KtGeoObject* GeoObjectManager::findObject(const KtGUID& id) const
{
    // From the counted identifiers while they are those of the tree: the links of a project's paths
    // are found in O(1) each as it loads (bench/point_imports reads them back).
    KtGeoObject* counted = nullptr;
    // Stale counts are not rebuilt here, the tree is walked instead. A miss in current counts also
    // falls through to the walk, which has the last word.
    const ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    if (keys.isCurrent() && keys.objectWithId(id.toUInt64(), counted))
        return counted;
    for (KtGeoObject* object : objects) {
        if (object->id == id)
            return object;
        if (ObjectContainer* c = asContainer(object))
            if (KtGeoObject* found = c->findObject(id))
                return found;
    }
    return nullptr;
}

KtGeoObject* GeoObjectManager::findByName(const QString& name) const
{
    for (KtGeoObject* object : objects) {
        if (object->name() == name)
            return object;
        if (ObjectContainer* c = asContainer(object))
            if (KtGeoObject* found = c->findByName(name))
                return found;
    }
    return nullptr;
}

KtGeoObject* GeoObjectManager::findByDrawable(const DrawableObject* drawable) const
{
    // Without this test a null drawable would match the first object that has no 2D or 3D
    // drawable.
    if (!drawable)
        return nullptr;
    for (KtGeoObject* object : objects) {
        if (object->drawable2D() == drawable || object->drawable3D() == drawable)
            return object;
        if (ObjectContainer* c = asContainer(object))
            if (KtGeoObject* found = c->findByDrawable(drawable))
                return found;
    }
    return nullptr;
}

QList<KtGeoObject*> GeoObjectManager::selectedObjects() const
{
    QList<KtGeoObject*> result;
    for (KtGeoObject* object : objects) {
        if (object->isSelected())
            result.append(object);
        if (ObjectContainer* c = asContainer(object))
            c->selectedObjects(result);
    }
    return result;
}

QList<KtGeoObject*> GeoObjectManager::allObjects()
{
    QList<KtGeoObject*> result;
    int counter = 1;
    for (KtGeoObject* object : objects) {
        result.append(object);
        object->setPriority(counter++);
        if (ObjectContainer* c = asContainer(object))
            c->allObjects(result, counter);
    }
    // Stored after the loop, because the setPriority calls above can advance the priority
    // generation themselves; a value taken earlier would make the next ensureAllObjectsNumbered
    // number everything again.
    numberedTree = ObjectMapIndex::treeGenerationNow();
    numberedPriorities = priorityGeneration;
    return result;
}

void GeoObjectManager::ensureAllObjectsNumbered()
{
    // priorityGeneration begins at 1 and numberedPriorities at 0, so the first call numbers the
    // objects whatever the tree generation is.
    if (numberedTree != ObjectMapIndex::treeGenerationNow() || numberedPriorities != priorityGeneration)
        allObjects();
}

ObjectMapIndex& GeoObjectManager::mapIndex()
{
    if (!index)
        index = std::make_unique<ObjectMapIndex>();
    return *index;
}

bool GeoObjectManager::isNameUnique(const QString& name) const
{
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    // sync is given the top-level list to bring the counts in line with the tree before they are
    // asked; without it the answer could be that of an earlier tree.
    keys.sync(objects);
    return !keys.hasName(name);
}

bool GeoObjectManager::isIdUnique(const KtGUID& id) const
{
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    keys.sync(objects);
    return !keys.hasId(id.toUInt64());
}

QString GeoObjectManager::makeUniqueName(const QString& name) const
{
    if (objects.isEmpty())
        return name;
    // From the counted names of the tree: an import of n objects costs O(n), not a walk of the tree
    // for every object (bench/placemark_import).
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    keys.sync(objects);
    return keys.uniqueName(name);
}

KtGUID GeoObjectManager::uniqueId(const KtGUID& id) const
{
    // A clash is drawn again until the identifier is unique.
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    keys.sync(objects);
    // Nothing is counted in this loop, so the result is not reserved: it stays unique only until
    // another object is given the same value, and the caller has to report the object with
    // noteAdded.
    KtGUID candidate = id;
    while (keys.hasId(candidate.toUInt64()))
        candidate = KtGUIDGenerator::instance()->generate(0);
    return candidate;
}

void GeoObjectManager::placeObject(KtGeoObject* object, const QString& name, ObjectContainer* parent)
{
    // Runs before the object is in a list or counted, so that its own name and identifier are no
    // clash. An object that is already in the tree would clash with itself. Putting it into a list
    // is left to the caller.
    object->addToScene(dispManager2DPtr, dispManager3DPtr);
    object->setName(makeUniqueName(name));
    object->id = uniqueId(object->id);
    object->setParent(parent);
}

bool GeoObjectManager::addObject(KtGeoObject* object, ObjectContainer* parent)
{
    if (!object)
        return false;
    return addObjectNamed(object, object->name(), parent);
}

// Emits no signal, so a caller adding many objects can announce the list once with
// sendSigObjectListChanged.
bool GeoObjectManager::addObjectNamed(KtGeoObject* object, const QString& name, ObjectContainer* parent)
{
    if (!object)
        return false;
    placeObject(object, name, parent);
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    // Asked before the tree changes, since afterwards the counts are behind by this very object.
    // noteAdded needs to know whether they were right until then.
    const bool keysCurrent = keys.isCurrent();
    if (parent)
        parent->appendChild(object);
    else
        objects.append(object);
    // Priorities are not renumbered on an append; ensureAllObjectsNumbered sees the changed tree
    // and does it when the numbers are needed.
    ObjectMapIndex::noteTreeChanged();
    keys.noteAdded(object, keysCurrent);
    modified = true;
    return true;
}

bool GeoObjectManager::insertObject(KtGeoObject* object, int index, ObjectContainer* parent)
{
    if (!object)
        return false;
    placeObject(object, object->name(), parent);
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const bool keysCurrent = keys.isCurrent();
    // In a top-level list of three, index 7 appends and index -2 inserts at 0. For a parent the
    // index is passed on unchanged.
    if (parent)
        parent->insertChild(index, object);
    else if (index >= objects.size())
        objects.append(object);
    else
        objects.insert(index < 0 ? 0 : index, object);
    ObjectMapIndex::noteTreeChanged();
    keys.noteAdded(object, keysCurrent);
    renumberPriorities();
    modified = true;
    return true;
}

bool GeoObjectManager::insertObjects(const QList<KtGeoObject*>& list, int index, ObjectContainer* parent)
{
    QList<KtGeoObject*> placed;
    placed.reserve(list.size());
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    for (KtGeoObject* object : list) {
        if (!object)
            continue;
        // Each named against the tree and those placed before it.
        placeObject(object, object->name(), parent);
        // Each object is counted before it stands in any list, so the next placeObject finds its
        // name and identifier among the counted ones.
        const bool keysCurrent = keys.isCurrent();
        ObjectMapIndex::noteTreeChanged();
        keys.noteAdded(object, keysCurrent);
        placed.append(object);
    }
    if (placed.isEmpty())
        return false;
    if (parent) {
        parent->insertChildren(index, placed);
    } else {
        // The list is put together once instead of shifting its tail for every object. With five
        // objects, two placed ones and index 2, it becomes the first two, the placed two and the
        // last three.
        const int at = qBound(0, index, objects.size());
        objects = objects.mid(0, at) + placed + objects.mid(at);
    }
    const bool keysCurrent = keys.isCurrent();
    // Noted again because the lists change only here. The keys were already counted in the loop,
    // so this is reported as a reordering and not as further additions.
    ObjectMapIndex::noteTreeChanged();
    keys.noteReordered(keysCurrent);
    renumberPriorities();
    modified = true;
    return true;
}

KtGeoObject* GeoObjectManager::takeObject(KtGeoObject* object)
{
    if (!object)
        return nullptr;
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    bool found = false;
    // Inside a container: from the container it names, without a search of the other containers.
    if (object->parent()) {
        // The signal follows takeChild here, so listeners find the object already out of its
        // container, whereas a top-level object is announced while still in its list.
        const bool keysCurrent = keys.isCurrent();
        if (object->parent()->takeChild(object)) {
            ObjectMapIndex::noteTreeChanged();
            keys.noteRemoved(object, keysCurrent);
            emit sigDeletingGeoObj(object);
            found = true;
        }
    }
    // An object is in one place of the tree: when it is in the top-level list, the walk below would
    // reach it there after containers that do not hold it.
    const int at = found ? -1 : indexNearAnEnd(objects, object);
    if (at >= 0) {
        // The index was found before the signal, so a listener must not change the top-level list.
        emit sigDeletingGeoObj(object);
        const bool keysCurrent = keys.isCurrent();
        objects.removeAt(at);
        ObjectMapIndex::noteTreeChanged();
        keys.noteRemoved(object, keysCurrent);
        found = true;
    }
    // Reached only when the object was neither in the container it names nor at top level.
    for (int i = 0; i < objects.size() && !found; ++i) {
        if (ObjectContainer* c = asContainer(objects.at(i))) {
            const bool keysCurrent = keys.isCurrent();
            if (c->takeChild(object)) {
                ObjectMapIndex::noteTreeChanged();
                keys.noteRemoved(object, keysCurrent);
                emit sigDeletingGeoObj(object);
                found = true;
            }
        }
    }
    // Null means that the object was nowhere in the tree, and its scene state is untouched.
    // Otherwise the object now belongs to the caller.
    if (!found)
        return nullptr;
    object->removeFromScene();
    modified = true;
    return object;
}

int GeoObjectManager::takeObjects(const QList<KtGeoObject*>& list)
{
    return detachObjects(list, true).size();
}

QList<KtGeoObject*> GeoObjectManager::detachObjects(const QList<KtGeoObject*>& list, bool leaving)
{
    // One pass over each list that holds some of them: the top-level list and their containers'.
    QSet<KtGeoObject*> wanted;
    // The set drops duplicates of the list, and objects leave it once taken, so what remains at
    // the end was not found.
    wanted.reserve(list.size());
    QSet<ObjectContainer*> containers;
    bool inTopLevel = false;
    for (KtGeoObject* object : list) {
        if (!object)
            continue;
        wanted.insert(object);
        if (object->parent())
            containers.insert(object->parent());
        else
            inTopLevel = true;
    }
    QList<KtGeoObject*> taken;
    if (wanted.isEmpty())
        return taken;
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const bool keysCurrent = keys.isCurrent();
    if (inTopLevel) {
        // The member list is replaced after the loop, so listeners to the signal still see every
        // top-level object.
        QList<KtGeoObject*> kept;
        kept.reserve(objects.size());
        for (KtGeoObject* object : objects) {
            if (wanted.contains(object)) {
                emit sigDeletingGeoObj(object);
                taken.append(object);
            } else {
                kept.append(object);
            }
        }
        objects = kept;
    }
    // The set of containers has no fixed order, so neither has the result across containers;
    // moveObjects therefore sorts by its own argument. A container and a child of it that are both
    // listed are taken separately.
    for (ObjectContainer* container : containers)
        container->takeChildren(wanted, taken);
    ObjectMapIndex::noteTreeChanged();
    for (KtGeoObject* object : taken) {
        // Top-level objects have no parent and were announced in the loop above. For the others
        // this test needs the parent pointer to be still set after takeChildren.
        if (object->parent())
            emit sigDeletingGeoObj(object);
        if (leaving)
            keys.noteRemoved(object, keysCurrent);
        object->removeFromScene();
        wanted.remove(object);
    }
    // A moved object stays in the tree: its keys stay counted.
    if (!leaving)
        keys.noteReordered(keysCurrent);
    // Those not where their parent says (none in a sound tree) are searched one by one.
    for (KtGeoObject* object : list)
        if (object && wanted.contains(object) && takeObject(object)) {
            // Removing it from the set keeps a second entry of the same object from being searched
            // again.
            wanted.remove(object);
            // takeObject has reported the object as removed from the tree, so a move has to count
            // its keys again.
            if (!leaving)
                keys.noteAdded(object, keys.isCurrent());
            taken.append(object);
        }
    if (!taken.isEmpty())
        modified = true;
    return taken;
}

int GeoObjectManager::moveObjects(const QList<KtGeoObject*>& list, int index, ObjectContainer* parent)
{
    const QList<KtGeoObject*> detached = detachObjects(list, false);
    if (detached.isEmpty())
        return 0;
    // In the order asked for.
    QSet<KtGeoObject*> taken(detached.begin(), detached.end());
    QList<KtGeoObject*> placed;
    placed.reserve(detached.size());
    // remove succeeds once per object, so a duplicate in the list is placed once, at its first
    // position.
    for (KtGeoObject* object : list)
        if (object && taken.remove(object))
            placed.append(object);
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const bool keysCurrent = keys.isCurrent();
    if (parent) {
        parent->insertChildren(index, placed);
    } else {
        // detachObjects took the objects out of the scene, so they enter it again. The parent must
        // be cleared because takeObject and detachObjects look for an object where its parent
        // says. placeObject is not used, as it would choose names and identifiers anew.
        for (KtGeoObject* object : placed) {
            object->addToScene(dispManager2DPtr, dispManager3DPtr);
            object->setParent(nullptr);
        }
        // Moving A to index 2 in A B C D leaves B C D after detaching and gives B C A D.
        const int at = qBound(0, index, objects.size());
        objects = objects.mid(0, at) + placed + objects.mid(at);
        ObjectMapIndex::noteTreeChanged();
    }
    keys.noteReordered(keysCurrent);
    renumberPriorities();
    modified = true;
    return placed.size();
}

KtGeoObject* GeoObjectManager::takeObjectByName(const QString& name)
{
    KtGeoObject* object = findByName(name);
    return object ? takeObject(object) : nullptr;
}

void GeoObjectManager::deleteAll()
{
    // The list is emptied before the first object goes, so anything that asks the manager during
    // removeFromScene or a destructor meets an empty tree and not a half-deleted one.
    // sigDeletingGeoObj is not emitted.
    const QList<KtGeoObject*> list = objects;
    objects.clear();
    ObjectMapIndex::noteTreeChanged();
    ObjectKeyIndex::instance().clear();
    for (KtGeoObject* object : list) {
        object->removeFromScene();
        delete object;
    }
}

void GeoObjectManager::clear()
{
    deleteAll();
    // The flag is reset and the list announced here and not in deleteAll, which the destructor
    // also uses.
    modified = false;
    emit sigObjectListChanged();
}

void GeoObjectManager::setAllSelected(bool selected)
{
    // Containers are marked like other objects, then pass the value down. No signal is sent;
    // sendSigSelectionChanged is there for that.
    for (KtGeoObject* object : objects) {
        object->setSelected(selected);
        if (ObjectContainer* c = asContainer(object))
            c->setAllSelected(selected);
    }
}

void GeoObjectManager::setPickable3D(bool pickable)
{
    for (KtGeoObject* object : objects) {
        // An object may have no 3D drawable, and a container is still descended into when it has
        // none.
        if (DrawableObject* d = object->drawable3D())
            d->setPickable(pickable);
        if (ObjectContainer* c = asContainer(object))
            c->setPickable3D(pickable);
    }
}

void GeoObjectManager::updateCoordinates()
{
    // This loop does not descend: a container is reached through its own updateCoordinates.
    for (KtGeoObject* object : objects)
        object->updateCoordinates();
}

void GeoObjectManager::renumberPriorities()
{
    // With A, a container and B at top level, A gets 1 and the container is handed the counter at
    // 2. allObjects instead gives the container itself 2 and hands it the counter at 3.
    int counter = 1;
    for (KtGeoObject* object : objects) {
        if (ObjectContainer* c = asContainer(object))
            c->renumberPriorities(counter);
        else
            object->setPriority(counter++);
    }
}

void GeoObjectManager::setModified(bool value)
{
    modified = value;
    // Only clearing reaches the objects; setting the document's flag leaves theirs as they are.
    if (!value)
        for (KtGeoObject* object : objects)
            object->setModified(false);
}

const std::vector<Path*>& GeoObjectManager::pathsOfTree()
{
    // pathsListed forces the first listing whatever the generation is. The returned reference and
    // its pointers hold only until the tree changes, so callers should ask again and not keep
    // them.
    if (!pathsListed || listedPathsTree != ObjectMapIndex::treeGenerationNow()) {
        paths.clear();
        visitTree(objects, [this](KtGeoObject* object) {
            if (object->type() == GEO_PATH)
                paths.push_back(static_cast<Path*>(object));
        });
        pathsListed = true;
        listedPathsTree = ObjectMapIndex::treeGenerationNow();
    }
    return paths;
}

bool GeoObjectManager::updatePaths()
{
    bool rebuilt = false;
    // buildSegments stands left of the or so that it runs for every path; with the operands
    // swapped, the paths after the first rebuilt one would be skipped.
    for (Path* path : pathsOfTree())
        rebuilt = path->buildSegments() || rebuilt;
    return rebuilt;
}

std::size_t GeoObjectManager::pathPointsToIndex()
{
    std::size_t count = 0;
    // Paths in segment state 1 add nothing, others add all their points: with 100 points in state
    // 1 and 250 in another state the result is 250.
    for (const Path* path : pathsOfTree())
        if (path->segmentState() != 1)
            count += static_cast<std::size_t>(path->pointCount());
    return count;
}

void GeoObjectManager::updatePathTiles(std::uint32_t tileKey, std::int32_t tileIndex)
{
    for (Path* path : pathsOfTree())
        path->queueTerrainTile(tileKey, tileIndex);
}

void GeoObjectManager::tileDrawn(std::int32_t quadId, std::uint32_t tileHandle)
{
    // The two values change signedness on the way: a quadId of -1 arrives as key 4294967295.
    updatePathTiles(static_cast<std::uint32_t>(quadId), static_cast<std::int32_t>(tileHandle));
}
