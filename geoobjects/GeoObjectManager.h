#pragma once

#include "geoobjects/KtGUID.h"

#include <QList>
#include <QObject>
#include <QString>

class DispManager;
class DrawableObject;
class KtGeoObject;
class ObjectContainer;
class Path;
class QuadTreeMediator;

Q_DECLARE_OPAQUE_POINTER(Path*)

// Owner of the open project's geo objects: the ordered top-level list (containers hold the rest),
// unique names and identifiers in the whole tree, depth-first numbering and lookups, tree-wide
// operations, the document's modified flag and the change signals. GUI thread only.
class GeoObjectManager : public QObject {
    Q_OBJECT

public:
    static GeoObjectManager* instance();
    ~GeoObjectManager() override;

    void setDispManager2D(DispManager* manager) { dispManager2DPtr = manager; }
    void setDispManager3D(DispManager* manager) { dispManager3DPtr = manager; }
    DispManager* dispManager2D() const { return dispManager2DPtr; }
    DispManager* dispManager3D() const { return dispManager3DPtr; }
    void setTerrainMediator(QuadTreeMediator* mediator) { terrainMediatorPtr = mediator; }
    QuadTreeMediator* terrainMediator() const { return terrainMediatorPtr; }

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
    bool isNameUnique(const QString& name) const;
    bool isIdUnique(const KtGUID& id) const;

    // Changes of the list.
    bool addObject(KtGeoObject* object, ObjectContainer* parent = nullptr);
    bool addObjectNamed(KtGeoObject* object, const QString& name, ObjectContainer* parent = nullptr);
    bool insertObject(KtGeoObject* object, int index, ObjectContainer* parent = nullptr);
    KtGeoObject* takeObject(KtGeoObject* object);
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

    // The document's modified flag; clearing it clears every object's own flag.
    void setModified(bool modified);
    void clearModified() { setModified(false); }
    bool isModified() const { return modified; }

    // The 2D view repaints while this is set.
    bool needsRedraw2D() const { return redraw2D; }
    void setRedraw2D(bool value) { redraw2D = value; }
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

    DispManager* dispManager2DPtr = nullptr;
    DispManager* dispManager3DPtr = nullptr;
    QList<KtGeoObject*> objects;
    QuadTreeMediator* terrainMediatorPtr = nullptr;
    bool modified = false;
    bool redraw2D = false;
    bool offsetsActive = false;
    int fading = 0;
};
