#pragma once

#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/KtGUID.h"
#include "geoobjects/ObjectContainerState.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DispManager;
class DrawableObject;
class KtGeoObject;
class ObjectContainer;
class ObjectMapIndex;
class Path;
class XML_File;

Q_DECLARE_OPAQUE_POINTER(Path*)

// Owner of the open project's geo objects: the ordered top-level list (containers hold the rest),
// unique names and identifiers in the whole tree, depth-first numbering and lookups, tree-wide
// operations, the document's modified flag and the change signals. It hears of every terrain tile
// the 3D view draws, for the paths that drape over the terrain. GUI thread only.
class GeoObjectManager : public QObject, public TileDrawnListener {
    Q_OBJECT

public:
    static GeoObjectManager* instance();
    ~GeoObjectManager() override;

    void setDispManager2D(DispManager* manager) { dispManager2DPtr = manager; }
    void setDispManager3D(DispManager* manager) { dispManager3DPtr = manager; }
    DispManager* dispManager2D() const { return dispManager2DPtr; }
    DispManager* dispManager3D() const { return dispManager3DPtr; }
    // The terrain of the 3D view (not owned); null while there is none.
    void setTerrainMediator(TerrainQuery* terrain) { terrainMediatorPtr = terrain; }
    TerrainQuery* terrainMediator() const { return terrainMediatorPtr; }

    // Queries.
    int topLevelCount() const { return objects.size(); }
    KtGeoObject* topLevelAt(int index) const;
    QList<KtGeoObject*> topLevelObjects() const { return objects; }
    int indexOf(const KtGeoObject* object) const;
    int indexInContainer(const KtGeoObject* object, const ObjectContainer* container) const;
    int objectCount() const;
    KtGeoObject* objectAt(int index) const;
    KtGeoObject* findObject(const KtGUID& id) const;
    KtGeoObject* findByName(const QString& name) const;
    KtGeoObject* findByDrawable(const DrawableObject* drawable) const;
    QList<KtGeoObject*> selectedObjects() const;
    // Every object depth-first, containers included; numbers their priorities from 1 on the way.
    QList<KtGeoObject*> allObjects();
    // The numbering of allObjects, made only when the tree or a priority changed since the last
    // one (otherwise it would give every object the priority it has).
    void ensureAllObjectsNumbered();
    // Where the objects lie on the 2D map (box queries of the 2D map window).
    ObjectMapIndex& mapIndex();
    // Counts a change of an object's priority (KtGeoObject::setPriority).
    static void notePriorityChanged() { ++priorityGeneration; }
    bool isNameUnique(const QString& name) const;
    bool isIdUnique(const KtGUID& id) const;

    // Changes of the list.
    bool addObject(KtGeoObject* object, ObjectContainer* parent = nullptr);
    bool addObjectNamed(KtGeoObject* object, const QString& name, ObjectContainer* parent = nullptr);
    bool insertObject(KtGeoObject* object, int index, ObjectContainer* parent = nullptr);
    // Inserts the objects in their order at index, as insertObject does each, with one renumbering
    // of the priorities for all: a move of k objects costs O(n + k), not O(n) per object. False
    // when there is none.
    bool insertObjects(const QList<KtGeoObject*>& objects, int index, ObjectContainer* parent = nullptr);
    KtGeoObject* takeObject(KtGeoObject* object);
    // Takes the objects as takeObject takes each (not deleted), with one pass over every list that
    // holds some: taking k of n objects costs O(n + k). The number taken.
    int takeObjects(const QList<KtGeoObject*>& objects);
    // Moves the objects of the tree in their order to index of the parent's list (the top-level
    // list when null; a container of the tree, not one of them nor below them), the index counted
    // in the list without them. Their names and identifiers stay as they are: a move of k of n
    // objects costs O(n + k), no look-up of their keys. The number moved.
    int moveObjects(const QList<KtGeoObject*>& objects, int index, ObjectContainer* parent = nullptr);
    KtGeoObject* takeObjectByName(const QString& name);
    void deleteAll();
    void clear();

    QString makeUniqueName(const QString& name) const;
    KtGUID uniqueId(const KtGUID& id) const;

    // Tree-wide operations.
    void setAllSelected(bool selected);
    void setPickable3D(bool pickable);
    void updateCoordinates();
    void renumberPriorities();
    // Every path of the tree, depth-first, rebuilds its segment index when it is stale; true when
    // any did. The frame driver calls it once a frame while the 3D view shows and repaints that
    // view on true.
    bool updatePaths();
    // The points of the paths whose segment index updatePaths would build: a measure of its work.
    std::size_t pathPointsToIndex();
    // The paths of the tree, depth-first; listed again only after the tree changed, so that the
    // calls once a frame and once a drawn terrain tile do not walk every object of a large
    // project (250,000 placemarks kept a core busy).
    const std::vector<Path*>& pathsOfTree();
    // Every path of the tree, depth-first, takes note of a terrain tile drawn in this frame.
    void updatePathTiles(std::uint32_t tileKey, std::int32_t tileIndex);
    void tileDrawn(std::int32_t quadId, std::uint32_t tileHandle) override;

    // The object list in XML: a "KtGeoObjects" element with "count" and one "KtGeoObject" list
    // element per object and per container marker, depth first. Writing reports nothing (the
    // element's views keep their errors). elementCount is the number of "KtGeoObject" elements the
    // top-level list writes.
    int elementCount() const;
    void writeAllObjects(XML_File& element) const;
    void writeObjects(XML_File& element, const QList<KtGeoObject*>& objects) const;
    // Adds the objects of the list after those already there (names and identifiers made unique) and
    // announces the list once. False without a "KtGeoObjects" element (nothing changed) and when a
    // list element is missing (the objects read up to there are kept); an object whose own element
    // cannot be read is left out.
    bool readObjects(XML_File& element);

    // Snapshots of the top-level list for the undo of list changes: the states of the top-level
    // objects (containers with their subtrees), and the list made equal to such states again
    // (announced when something changed). The states stay with the caller.
    StateList snapshot() const;
    void restoreSnapshot(const StateList& states);

    // The document's modified flag; clearing it clears every object's own flag.
    void setModified(bool modified);
    void clearModified() { setModified(false); }
    bool isModified() const { return modified; }

    // The 2D view repaints while this is set.
    bool needsRedraw2D() const { return repaint2DRequested; }
    void setRedraw2D(bool value) { repaint2DRequested = value; }
    // The 3D view repaints on the next frame when this is set; the frame driver clears it.
    bool needsRedraw3D() const { return redraw3D; }
    void setRedraw3D(bool value) { redraw3D = value; }
    bool displayOffsetsActive() const { return offsetsActive; }
    void setDisplayOffsetsActive(bool value) { offsetsActive = value; }
    int fadingCount() const { return fading; }
    void setFadingCount(int count) { fading = count; }

    void emitPathPointChanged(int index) { emit sigPathPointChanged(index); }
    void emitDeletingPath(Path* path) { emit sigDeletingPath(path); }

signals:
    void sigUpdateItems();
    void sigObjectListChanged();
    void sigSelectionChanged();
    void sigUndoOccured(KtGUID id);
    void sigFocusOnObject(KtGeoObject* object);
    void sigPathPointChanged(int index);
    void sigDeletingPath(Path* path);
    void sigDeletingGeoObj(KtGeoObject* object);

public slots:
    void sendSigObjectListChanged() { emit sigObjectListChanged(); }
    void sendSigSelectionChanged() { emit sigSelectionChanged(); }
    void sendSigUndoOccured(KtGUID id) { emit sigUndoOccured(id); }
    void slotFocusOnObject(KtGeoObject* object) { emit sigFocusOnObject(object); }

private:
    GeoObjectManager();
    void placeObject(KtGeoObject* object, const QString& name, ObjectContainer* parent);
    // Takes the objects out of their lists as takeObjects does; leaving: they leave the tree (their
    // keys no longer count), else they come back to it (moveObjects). The objects taken.
    QList<KtGeoObject*> detachObjects(const QList<KtGeoObject*>& objects, bool leaving);

    DispManager* dispManager2DPtr = nullptr;
    DispManager* dispManager3DPtr = nullptr;
    QList<KtGeoObject*> objects;
    std::unique_ptr<ObjectMapIndex> index;
    // The tree and priority generations at the end of the last allObjects.
    std::uint64_t numberedTree = 0;
    std::uint64_t numberedPriorities = 0;
    static inline std::uint64_t priorityGeneration = 1;
    std::vector<Path*> paths; // pathsOfTree, of the tree generation listedPathsTree
    bool pathsListed = false;
    std::uint64_t listedPathsTree = 0;
    TerrainQuery* terrainMediatorPtr = nullptr; // not owned
    bool modified = false;
    bool repaint2DRequested = false; // asks the frame driver for a repaint of the 2D view
    bool redraw3D = false;
    bool offsetsActive = false;
    int fading = 0;
};
