#pragma once

#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectContainerState.h"

#include <QList>
#include <QSet>

// A folder of the object tree: owns an ordered list of child objects (points, paths, containers).
// Has no drawables and is never selected itself.
class ObjectContainer : public KtGeoObject {
public:
    // Container flag of an opening marker (every container made by the system) and of a closing one.
    static constexpr int openingMarker = 1;
    static constexpr int closingMarker = 2;

    explicit ObjectContainer(int flag = openingMarker);
    // Copies the base part and the flag, not the children.
    ObjectContainer(const ObjectContainer& other);
    ~ObjectContainer() override;

    ObjectContainer& operator=(const ObjectContainer&) = delete;

    KtGeoObject* clone() const override;
    void setModified(bool modified) override;
    void setLink(const QString& link) override;
    // Undoable: a run of relinks (renames) of the container makes one undo step that restores the
    // container with its subtree.
    void changeLink(const QString& link) override;
    void setName(const QString& name) override;
    void changeName(const QString& name) override;
    void setSelected(bool) override { }
    bool isSelected() const override { return false; }
    DrawableObject* drawable2D() const override { return nullptr; }
    DrawableObject* drawable3D() const override { return nullptr; }
    void addToScene(DispManager*, DispManager*) override { }
    void removeFromScene() override { }
    void updateCoordinates() override;

    int containerFlag() const { return flag; }
    void setContainerFlag(int value) { flag = value; }

    int childCount() const { return childList.size(); }
    KtGeoObject* childAt(int index) const;
    int indexOfChild(const KtGeoObject* object) const;
    QList<KtGeoObject*> children() const { return childList; }
    void appendChild(KtGeoObject* object);
    void insertChild(int index, KtGeoObject* object);
    // Inserts the objects in their order at index (appended when index is past the end).
    void insertChildren(int index, const QList<KtGeoObject*>& objects);
    // Takes the object out of the subtree (not deleted, parent unchanged); null when absent.
    KtGeoObject* takeChild(KtGeoObject* object);
    // Takes the children among the objects out of the list in one pass (not deleted, parent
    // unchanged, still in the scene) and appends them to taken.
    void takeChildren(const QSet<KtGeoObject*>& objects, QList<KtGeoObject*>& taken);
    void deleteChildren();

    // Recursive versions of the manager's tree operations, depth-first.
    int objectCount() const;
    KtGeoObject* objectAt(int index, int& counter) const;
    KtGeoObject* findObject(const KtGUID& id) const;
    KtGeoObject* findByName(const QString& name) const;
    KtGeoObject* findByDrawable(const DrawableObject* drawable) const;
    bool isNameUnique(const QString& name) const;
    bool isIdUnique(const KtGUID& id) const;
    void selectedObjects(QList<KtGeoObject*>& result) const;
    void allObjects(QList<KtGeoObject*>& result, int& counter) const;
    void renumberPriorities(int& counter) const;
    void setAllSelected(bool selected) const;
    void setPickable3D(bool pickable) const;

    // The object list in XML: the number of "KtGeoObject" elements the subtree writes, without the
    // container's own two markers.
    int elementCount() const;
    // Writes the opening marker, the subtree and the closing marker as list elements "KtGeoObject"
    // of the list element, numbered on from counter.
    virtual void writeChildren(XML_File& list, int& counter) const;
    // Reads the marker at index and the subtree after it; index ends at the last element consumed
    // (the closing marker, or the list's last element when that is missing). False when the element
    // at index is a closing marker.
    virtual bool readChildren(XML_File& list, int& index, int count);

    // Snapshots: the container with its subtree. applyState makes the subtree equal to the state's,
    // without making names or identifiers unique and without signals; true when the subtree changed.
    ObjectContainerState captureState() const;
    bool applyState(const ObjectContainerState& state);

private:
    // Changes the tree's generation unless the container is known to stand outside the tree.
    void noteChildrenChanged() const;

    int flag;
    QList<KtGeoObject*> childList;
};
