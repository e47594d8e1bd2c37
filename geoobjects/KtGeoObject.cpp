#include "geoobjects/KtGeoObject.h"

#include "engine3d/core/DrawableObject.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGUIDGenerator.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/xml/XML_File.h"

KtGeoObject::KtGeoObject()
    : objName(QStringLiteral("Object"))
{
    id = generateId();
}

KtGeoObject::KtGeoObject(const KtGeoObject& other)
{
    *this = other;
}

KtGeoObject::~KtGeoObject() = default;

KtGeoObject& KtGeoObject::operator=(const KtGeoObject& other)
{
    if (this == &other)
        return *this;
    copyBaseFields(other);
    offset.reset(other.offset ? new V2D(*other.offset) : nullptr);
    return *this;
}

void KtGeoObject::copyBaseFields(const KtGeoObject& other)
{
    parentContainer = other.parentContainer;
    objName = other.objName;
    objRemark = other.objRemark;
    objLink = other.objLink;
    objPriority = other.objPriority;
    modified = other.modified;
    objType = other.objType;
    id = other.id;
    locked = other.locked;
    offsetShown = other.offsetShown;
    offsetFade = other.offsetFade;
}

void KtGeoObject::setModified(bool value)
{
    if (!modified && value)
        markDocumentModified();
    if (value)
        onModified();
    modified = value;
}

void KtGeoObject::markDocumentModified()
{
    GeoObjectManager::instance()->setModified(true);
}

KtGUID KtGeoObject::generateId() const
{
    return KtGUIDGenerator::instance()->generate(objType);
}

KtGUID KtGeoObject::generateIdOtherThan(const KtGUID& taken) const
{
    KtGUID fresh;
    do
        fresh = generateId();
    while (fresh == taken);
    return fresh;
}

void KtGeoObject::setType(int type)
{
    // An object being made is not in the tree yet: the import of many lines does not make the key
    // index count the whole tree again for each.
    if (type != objType && !ObjectKeyIndex::instance().holdsNot(*this))
        ObjectMapIndex::noteTreeChanged();
    objType = type;
}

void KtGeoObject::setPriority(int value)
{
    if (value != objPriority)
        GeoObjectManager::notePriorityChanged();
    if (DrawableObject* d = drawable2D())
        d->setPriority(value);
    if (DrawableObject* d = drawable3D())
        d->setPriority(value);
    objPriority = value;
}

void KtGeoObject::setVisible(bool visible)
{
    if (DrawableObject* d = drawable2D())
        d->setVisible(visible);
    if (DrawableObject* d = drawable3D())
        d->setVisible(visible);
}

bool KtGeoObject::isVisible() const
{
    const DrawableObject* d = drawable2D();
    return d && d->isVisible();
}

void KtGeoObject::setDisplayOffset(const V2D& value)
{
    offset = std::make_unique<V2D>(value);
}

bool KtGeoObject::advanceDisplayOffset(V2D& out)
{
    out = V2D(0, 0);
    bool applied = false;
    GeoObjectManager* manager = GeoObjectManager::instance();
    // The next frame is asked for only while the fade moves: a sign that stays moved apart is
    // drawn where it is without the view being painted again and again.
    if (offsetFade > 0.0f) {
        if (offset) {
            out = V2D(offset->x * offsetFade, offset->y * offsetFade);
            applied = true;
        }
        if (!offsetShown) {
            manager->setRedraw2D(true);
            offsetFade -= 0.2f;
            if (offsetFade <= 0.0f) {
                offsetFade = 0.0f;
                manager->setFadingCount(manager->fadingCount() - 1);
                if (manager->fadingCount() <= 0)
                    manager->setDisplayOffsetsActive(false);
            }
        }
    }
    if (offsetShown && offsetFade < 1.0f) {
        offsetFade += 0.2f;
        if (offsetFade > 1.0f)
            offsetFade = 1.0f;
        manager->setRedraw2D(true);
    }
    return applied;
}

void KtGeoObject::writeXML(XML_File& element) const
{
    element.writeString("Name", objName);
    element.writeString("Remark", objRemark);
    element.writeString("Link", objLink);
    element.writeInt("Priority", objPriority);
    element.writeInt64("ID", static_cast<qint64>(id.toUInt64()));
    element.writeBool("Locked", locked);
}

bool KtGeoObject::readXML(XML_File& element)
{
    objName = element.readString("Name", objName);
    objRemark = element.readString("Remark", objRemark);
    objLink = element.readFilePath("Link", objLink);
    objPriority = element.readInt("Priority", objPriority);
    id = KtGUID::fromUInt64(static_cast<quint64>(element.readInt64("ID", static_cast<qint64>(id.toUInt64()))));
    locked = element.readBool("Locked", false);
    return true;
}
