// The object list in XML: one flat list of "KtGeoObject" elements, depth first, in which every
// container stands between an opening and a closing marker.
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

#include <QHash>
#include <QSet>

namespace {

const QString listName = QStringLiteral("KtGeoObjects");
const QString elementName = QStringLiteral("KtGeoObject");
const QString typeKey = QStringLiteral("GeoObjectType");
const QString flagKey = QStringLiteral("ContainerFlag");
const QString countKey = QStringLiteral("count");

int elementCountOf(const QList<KtGeoObject*>& objects)
{
    int n = 0;
    for (const KtGeoObject* object : objects)
        n += object->type() == GEO_CONTAINER ? 2 + static_cast<const ObjectContainer*>(object)->elementCount() : 1;
    return n;
}

void writeObject(XML_File& list, const KtGeoObject& object, int& counter)
{
    if (object.type() == GEO_CONTAINER) {
        static_cast<const ObjectContainer&>(object).writeChildren(list, counter);
        return;
    }
    XML_File element = list.addListElement(elementName, counter);
    element.writeInt(typeKey, object.type());
    object.writeXML(element);
    ++counter;
}

void writeList(XML_File& element, const QList<KtGeoObject*>& objects)
{
    element.setChecking(false);
    XML_File list = element.addElement(listName);
    list.writeInt(countKey, elementCountOf(objects));
    int counter = 0;
    for (const KtGeoObject* object : objects)
        writeObject(list, *object, counter);
}

// A point or path read from its element; null (nothing kept) when its own read fails.
KtGeoObject* readLeaf(int type, XML_File& element)
{
    std::unique_ptr<KtGeoObject> object;
    if (type == GEO_POI)
        object = std::make_unique<POI>();
    else
        object = std::make_unique<Path>();
    const int notes = ObjectReadNotes::beginObject();
    const bool read = object->readXML(element);
    ObjectReadNotes::endObject(notes, *object);
    return read ? object.release() : nullptr;
}

// Every path of the objects and of the containers below them.
void collectPaths(const QList<KtGeoObject*>& objects, std::vector<Path*>& paths)
{
    for (KtGeoObject* object : objects) {
        if (object->type() == GEO_PATH)
            paths.push_back(static_cast<Path*>(object));
        else if (object->type() == GEO_CONTAINER)
            collectPaths(static_cast<ObjectContainer*>(object)->children(), paths);
    }
}

// Draws a new identifier for every object of the subtree whose identifier the tree or an object of
// the subtree read before it already bears (a project added to the open one, the same file read twice, a
// damaged file), and notes the change by the identifier it was read with. The file's links to an
// identifier go to the first of its objects read with it (`readWith`: the identifiers the file's
// objects were read with so far): a later object of the file read with the same one is renamed
// without taking them.
void giveUniqueIds(KtGeoObject* object, const GeoObjectManager& manager, QSet<quint64>& taken, QSet<quint64>& readWith,
    QHash<quint64, quint64>& renamed)
{
    const quint64 stored = object->id.toUInt64();
    if (taken.contains(stored) || manager.uniqueId(object->id) != object->id) {
        KtGUID fresh;
        do
            fresh = manager.uniqueId(object->generateId());
        while (taken.contains(fresh.toUInt64()));
        object->id = fresh;
        if (!readWith.contains(stored))
            renamed.insert(stored, fresh.toUInt64());
    }
    readWith.insert(stored);
    taken.insert(object->id.toUInt64());
    if (object->type() == GEO_CONTAINER)
        for (KtGeoObject* child : static_cast<ObjectContainer*>(object)->children())
            giveUniqueIds(child, manager, taken, readWith, renamed);
}

} // namespace

int ObjectContainer::elementCount() const
{
    return elementCountOf(childList);
}

void ObjectContainer::writeChildren(XML_File& list, int& counter) const
{
    XML_File opening = list.addListElement(elementName, counter);
    opening.writeInt(typeKey, GEO_CONTAINER);
    KtGeoObject::writeXML(opening);
    opening.writeInt(flagKey, openingMarker);
    ++counter;
    for (const KtGeoObject* child : childList)
        writeObject(list, *child, counter);
    XML_File closing = list.addListElement(elementName, counter);
    closing.writeInt(typeKey, GEO_CONTAINER);
    KtGeoObject::writeXML(closing);
    closing.writeInt(flagKey, closingMarker);
    ++counter;
}

bool ObjectContainer::readChildren(XML_File& list, int& index, int count)
{
    XML_File marker = list.listElement(elementName, index);
    KtGeoObject::readXML(marker);
    flag = marker.readInt(flagKey, openingMarker);
    if (flag == closingMarker)
        return false;
    setModified(false);
    while (index < count) {
        ++index;
        if (index >= count)
            break;
        XML_File element = list.listElement(elementName, index);
        const int type = element.readInt(typeKey, GEO_POI);
        if (type == GEO_CONTAINER) {
            auto child = std::make_unique<ObjectContainer>(openingMarker);
            if (!child->readChildren(list, index, count))
                break; // that element closed this container
            appendChild(child.release());
        } else if (type == GEO_POI || type == GEO_PATH) {
            if (KtGeoObject* child = readLeaf(type, element))
                appendChild(child);
        }
    }
    return true;
}

int GeoObjectManager::elementCount() const
{
    return elementCountOf(objects);
}

void GeoObjectManager::writeAllObjects(XML_File& element) const
{
    writeList(element, objects);
}

void GeoObjectManager::writeObjects(XML_File& element, const QList<KtGeoObject*>& list) const
{
    writeList(element, list);
}

bool GeoObjectManager::readObjects(XML_File& element)
{
    XML_File list = element.element(listName);
    if (!list.isValid())
        return false;
    const int count = list.readInt(countKey, 0);
    bool result = true;
    QList<KtGeoObject*> read;
    QSet<quint64> taken;
    QSet<quint64> readWith;
    QHash<quint64, quint64> renamed;
    for (int index = 0; index < count; ++index) {
        XML_File e = list.listElement(elementName, index);
        if (!e.isValid()) {
            result = false;
            break;
        }
        const int type = e.readInt(typeKey, GEO_POI);
        KtGeoObject* object = nullptr;
        if (type == GEO_CONTAINER) {
            auto container = std::make_unique<ObjectContainer>(ObjectContainer::openingMarker);
            if (container->readChildren(list, index, count))
                object = container.release();
        } else if (type == GEO_POI || type == GEO_PATH) {
            object = readLeaf(type, e);
        }
        if (object) {
            giveUniqueIds(object, *this, taken, readWith, renamed);
            addObject(object);
            taken.clear(); // the tree's counted identifiers hold them from here on
            read.append(object);
        }
    }
    // Links of path points to point objects are registered once every object is in, for the paths
    // inside containers as for the others. A link names the object of its own file: where that one
    // got a new identifier, the link follows it, not an older object of the tree that bears the old.
    std::vector<Path*> paths;
    collectPaths(read, paths);
    for (Path* path : paths) {
        if (!renamed.isEmpty())
            for (int i = 0; i < path->pointCount(); ++i) {
                LinkedPathPoint* point = path->linkedPointAt(i);
                const auto to = point->isLinked() ? renamed.constFind(point->linkID()) : renamed.constEnd();
                if (to != renamed.constEnd())
                    point->setLinkID(to.value());
            }
        path->registerLinks();
    }
    emit sigObjectListChanged();
    return result;
}
