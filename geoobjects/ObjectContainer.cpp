#include "geoobjects/ObjectContainer.h"

#include "engine3d/core/DrawableObject.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "geoobjects/ObjectMapIndex.h"

ObjectContainer::ObjectContainer(int flag_)
    : flag(flag_)
{
    setType(GEO_CONTAINER);
}

ObjectContainer::ObjectContainer(const ObjectContainer& other)
    : KtGeoObject(other)
    , flag(other.flag)
{
}

ObjectContainer::~ObjectContainer()
{
    deleteChildren();
}

void ObjectContainer::noteChildrenChanged() const
{
    // A change of the children of a container outside the tree (one a reader fills before it adds
    // it, one being deleted) leaves the tree's generation: the keys counted stay current.
    if (!ObjectKeyIndex::instance().holdsNot(*this))
        ObjectMapIndex::noteTreeChanged();
}

KtGeoObject* ObjectContainer::clone() const
{
    auto* copy = new ObjectContainer(*this);
    copy->id = copy->generateIdOtherThan(id);
    return copy;
}

void ObjectContainer::setModified(bool value)
{
    KtGeoObject::setModified(value);
    if (!value)
        for (KtGeoObject* child : childList)
            child->setModified(false);
}

void ObjectContainer::setLink(const QString& link)
{
    objLink = link;
}

void ObjectContainer::setName(const QString& name)
{
    objName = name;
}

void ObjectContainer::updateCoordinates()
{
    for (KtGeoObject* child : childList)
        child->updateCoordinates();
}

KtGeoObject* ObjectContainer::childAt(int index) const
{
    return index >= 0 && index < childList.size() ? childList.at(index) : nullptr;
}

int ObjectContainer::indexOfChild(const KtGeoObject* object) const
{
    if (!object)
        return -1;
    return childList.indexOf(const_cast<KtGeoObject*>(object));
}

void ObjectContainer::appendChild(KtGeoObject* object)
{
    if (!object)
        return;
    object->setParent(this);
    GeoObjectManager* manager = GeoObjectManager::instance();
    object->addToScene(manager->dispManager2D(), manager->dispManager3D());
    childList.append(object);
    noteChildrenChanged();
}

void ObjectContainer::insertChild(int index, KtGeoObject* object)
{
    if (!object)
        return;
    if (index >= childList.size()) {
        appendChild(object);
        return;
    }
    object->setParent(this);
    childList.insert(index < 0 ? 0 : index, object);
    noteChildrenChanged();
    GeoObjectManager* manager = GeoObjectManager::instance();
    object->addToScene(manager->dispManager2D(), manager->dispManager3D());
}

void ObjectContainer::insertChildren(int index, const QList<KtGeoObject*>& objects)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    QList<KtGeoObject*> placed;
    placed.reserve(objects.size());
    for (KtGeoObject* object : objects) {
        if (!object)
            continue;
        object->setParent(this);
        object->addToScene(manager->dispManager2D(), manager->dispManager3D());
        placed.append(object);
    }
    const int at = qBound(0, index, childList.size());
    childList = childList.mid(0, at) + placed + childList.mid(at);
    noteChildrenChanged();
}

KtGeoObject* ObjectContainer::takeChild(KtGeoObject* object)
{
    if (!object)
        return nullptr;
    // A child of this container is searched from both ends of its list only: k objects taken one
    // after the other from the front or the back cost O(k), not a walk of every subtree.
    if (object->parent() == this) {
        for (int front = 0, back = childList.size() - 1; front <= back; ++front, --back) {
            const int at = childList.at(front) == object ? front : childList.at(back) == object ? back : -1;
            if (at < 0)
                continue;
            childList.removeAt(at);
            noteChildrenChanged();
            object->removeFromScene();
            return object;
        }
    }
    for (int i = 0; i < childList.size(); ++i) {
        KtGeoObject* child = childList.at(i);
        if (child == object) {
            childList.removeAt(i);
            noteChildrenChanged();
            object->removeFromScene();
            return object;
        }
        if (child->type() == GEO_CONTAINER) {
            if (KtGeoObject* found = static_cast<ObjectContainer*>(child)->takeChild(object))
                return found;
        }
    }
    return nullptr;
}

void ObjectContainer::takeChildren(const QSet<KtGeoObject*>& objects, QList<KtGeoObject*>& taken)
{
    QList<KtGeoObject*> kept;
    kept.reserve(childList.size());
    for (KtGeoObject* child : childList) {
        if (objects.contains(child))
            taken.append(child);
        else
            kept.append(child);
    }
    if (kept.size() == childList.size())
        return;
    childList = kept;
    noteChildrenChanged();
}

void ObjectContainer::deleteChildren()
{
    const QList<KtGeoObject*> list = childList;
    childList.clear();
    noteChildrenChanged();
    for (KtGeoObject* child : list) {
        child->removeFromScene();
        delete child;
    }
}

int ObjectContainer::objectCount() const
{
    int n = 0;
    for (const KtGeoObject* child : childList) {
        ++n;
        if (child->type() == GEO_CONTAINER)
            n += static_cast<const ObjectContainer*>(child)->objectCount();
    }
    return n;
}

KtGeoObject* ObjectContainer::objectAt(int index, int& counter) const
{
    for (KtGeoObject* child : childList) {
        ++counter;
        if (counter == index)
            return child;
        if (child->type() == GEO_CONTAINER)
            if (KtGeoObject* found = static_cast<const ObjectContainer*>(child)->objectAt(index, counter))
                return found;
    }
    return nullptr;
}

KtGeoObject* ObjectContainer::findObject(const KtGUID& id_) const
{
    for (KtGeoObject* child : childList) {
        if (child->id == id_)
            return child;
        if (child->type() == GEO_CONTAINER)
            if (KtGeoObject* found = static_cast<const ObjectContainer*>(child)->findObject(id_))
                return found;
    }
    return nullptr;
}

KtGeoObject* ObjectContainer::findByName(const QString& name_) const
{
    for (KtGeoObject* child : childList) {
        if (child->name() == name_)
            return child;
        if (child->type() == GEO_CONTAINER)
            if (KtGeoObject* found = static_cast<const ObjectContainer*>(child)->findByName(name_))
                return found;
    }
    return nullptr;
}

KtGeoObject* ObjectContainer::findByDrawable(const DrawableObject* drawable) const
{
    for (KtGeoObject* child : childList) {
        if (drawable && (child->drawable2D() == drawable || child->drawable3D() == drawable))
            return child;
        if (child->type() == GEO_CONTAINER)
            if (KtGeoObject* found = static_cast<const ObjectContainer*>(child)->findByDrawable(drawable))
                return found;
    }
    return nullptr;
}

bool ObjectContainer::isNameUnique(const QString& name_) const
{
    return findByName(name_) == nullptr;
}

bool ObjectContainer::isIdUnique(const KtGUID& id_) const
{
    return findObject(id_) == nullptr;
}

void ObjectContainer::selectedObjects(QList<KtGeoObject*>& result) const
{
    for (KtGeoObject* child : childList) {
        if (child->isSelected())
            result.append(child);
        if (child->type() == GEO_CONTAINER)
            static_cast<const ObjectContainer*>(child)->selectedObjects(result);
    }
}

void ObjectContainer::allObjects(QList<KtGeoObject*>& result, int& counter) const
{
    for (KtGeoObject* child : childList) {
        result.append(child);
        child->setPriority(counter++);
        if (child->type() == GEO_CONTAINER)
            static_cast<const ObjectContainer*>(child)->allObjects(result, counter);
    }
}

void ObjectContainer::renumberPriorities(int& counter) const
{
    for (KtGeoObject* child : childList) {
        if (child->type() == GEO_CONTAINER)
            static_cast<const ObjectContainer*>(child)->renumberPriorities(counter);
        else
            child->setPriority(counter++);
    }
}

void ObjectContainer::setAllSelected(bool selected) const
{
    for (KtGeoObject* child : childList) {
        child->setSelected(selected);
        if (child->type() == GEO_CONTAINER)
            static_cast<const ObjectContainer*>(child)->setAllSelected(selected);
    }
}

void ObjectContainer::setPickable3D(bool pickable) const
{
    for (KtGeoObject* child : childList) {
        if (DrawableObject* d = child->drawable3D())
            d->setPickable(pickable);
        if (child->type() == GEO_CONTAINER)
            static_cast<const ObjectContainer*>(child)->setPickable3D(pickable);
    }
}
