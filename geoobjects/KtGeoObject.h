#pragma once

#include "geometry/base/V2D.h"
#include "geoobjects/KtGUID.h"
#include "geoobjects/ObjectKeyFields.h"

#include <QMetaType>
#include <QString>

#include <memory>

class DispManager;
class DrawableObject;
class ObjectContainer;
class XML_File;

// The kinds of geo objects, stored as "GeoObjectType".
enum GeoObjectType { GEO_POI = 0, GEO_PATH = 1, GEO_CONTAINER = 2 };

// Base of every object the user places on the map: point objects, paths and containers. Holds the
// place in the object tree, the texts, the identifier, the flags and the display-offset animation
// of the 2D signs.
class KtGeoObject {
public:
    // The edit kind of an object whose last change is not to be merged with the next.
    static constexpr int noEditKind = 13;

    KtGeoObject();
    virtual ~KtGeoObject();

    // Returns a new, independent copy with a fresh identifier.
    virtual KtGeoObject* clone() const = 0;
    virtual void setModified(bool modified);
    virtual void setLink(const QString& link) = 0;
    virtual void changeLink(const QString& link) = 0;
    virtual void setName(const QString& name) = 0;
    virtual void changeName(const QString& name) = 0;
    virtual void setSelected(bool selected) = 0;
    virtual bool isSelected() const = 0;
    virtual DrawableObject* drawable2D() const = 0;
    virtual DrawableObject* drawable3D() const = 0;
    // Kinds call the base first and then write or read their own values in the same element.
    virtual void writeXML(XML_File& element) const;
    virtual bool readXML(XML_File& element);
    // Must tolerate being called for an object that is already registered or already removed.
    virtual void addToScene(DispManager* dispManager2D, DispManager* dispManager3D) = 0;
    virtual void removeFromScene() = 0;
    virtual void onModified() { }
    virtual void updateCoordinates() { }

    KtGeoObject& operator=(const KtGeoObject& other);

    QString name() const { return objName; }
    QString remark() const { return objRemark; }
    QString link() const { return objLink; }
    void setRemark(const QString& remark) { objRemark = remark; }

    int type() const { return objType; }
    // A changed type changes what the map index holds (ObjectMapIndex).
    void setType(int type);

    int priority() const { return objPriority; }
    void setPriority(int priority);

    void setVisible(bool visible);
    bool isVisible() const;

    bool isLocked() const { return locked; }
    void setLocked(bool value) { locked = value; }

    bool isModified() const { return modified; }
    void markDocumentModified();

    ObjectContainer* parent() const { return parentContainer; }
    void setParent(ObjectContainer* container) { parentContainer = container; }

    int editKind() const { return lastEditKind; }
    void setEditKind(int kind) { lastEditKind = kind; }

    KtGUID generateId() const;
    // A new identifier other than the one given: a clone never bears its original's, which objects
    // made in one millisecond would share once in 32768 times.
    KtGUID generateIdOtherThan(const KtGUID& taken) const;

    const V2D* displayOffset() const { return offset.get(); }
    void setDisplayOffset(const V2D& value);
    float displayOffsetFade() const { return offsetFade; }
    void setDisplayOffsetFade(float fade) { offsetFade = fade; }
    bool isDisplayOffsetShown() const { return offsetShown; }
    void setDisplayOffsetShown(bool shown) { offsetShown = shown; }
    // One step of the display-offset animation; true when out holds an applied offset.
    bool advanceDisplayOffset(V2D& out);

    // Public as designed: the manager, the commands and the file formats read and assign it.
    // A change tells the manager's key index while the object is in the tree.
    ObjectId id;

protected:
    KtGeoObject(const KtGeoObject& other);
    void copyBaseFields(const KtGeoObject& other);

    // A change tells the manager's key index while the object is in the tree.
    ObjectName objName;
    QString objRemark;
    QString objLink;

private:
    friend class ObjectKeyIndex; // stamps the key fields it counts

    ObjectContainer* parentContainer = nullptr;
    int objType = 0;
    bool locked = false;
    int objPriority = 0;
    int lastEditKind = noEditKind;
    std::unique_ptr<V2D> offset;
    float offsetFade = 0.0f;
    bool offsetShown = false;
    bool modified = false;
};

Q_DECLARE_METATYPE(KtGeoObject*)
