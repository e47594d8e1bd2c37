/*
 * Keeps a point's map, geographic and scene positions in step, passes look properties on to its 2D
 * and 3D signs and carries moves over to linked paths. The position setters share one course:
 * derive the other two positions, refresh the signs, move the linked path points and mark the
 * point modified. Properties common to both signs run through applyToSigns and signValue, which
 * deal with a missing sign. Linked paths are held as ids and looked up in the GeoObjectManager at
 * each use, so a path that is gone is simply not found.
 */
#include "geoobjects/poi/POI.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "platform/paths/FilePath.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// A map position moves when it changes by more than 1 cm, a geographic one by more than 1e-6
// degrees; the thresholds are single-precision constants.
const double mapMoveThreshold = 0.01f;
// As a double this is slightly below 1e-6 (about 9.99999997e-7), so a change of 1e-6 degrees
// already counts as a move.
const double geoMoveThreshold = 1e-6f;

} // namespace

// Brings the fields to a common start before a constructor creates its signs. It drops existing
// signs, so it must run before they are made, not after.
void POI::initCommon()
{
    setType(GEO_POI);
    sign2D.reset();
    sign3D.reset();
    mapPos = P2D();
    scenePos = P3D();
    geoPos = P2D();
    pictureOffsetValue = P2D();
    // Derives map and scene position for longitude 0 and latitude 0. No sign exists yet, so the
    // refresh inside touches no drawable; the call also marks the new point modified.
    setGeoPosition(P2D(0, 0));
    auxInteger = 40;
    setEditKind(noEditKind);
    elevationValue = 0;
    elevationSet = false;
    time = QDateTime();
    linked.clear();
}

POI::POI()
{
    initCommon();
    sign2D = std::make_unique<POIDrawable2D>(this);
    sign3D = std::make_unique<POIDrawable3D>(this);
}

POI::POI(int drawType2D, int drawType3D)
{
    initCommon();
    if (drawType2D != noDrawType2D)
        sign2D = std::make_unique<POIDrawable2D>(this, drawType2D);
    if (drawType3D != noDrawType3D)
        sign3D = std::make_unique<POIDrawable3D>(this, drawType3D);
    // The name is derived from the draw types of the signs, so it can only be set once they exist.
    objName = defaultName();
}

POI::POI(const GpsWaypoint& waypoint)
{
    initCommon();
    sign2D = std::make_unique<POIDrawable2D>(this);
    sign3D = std::make_unique<POIDrawable3D>(this);
    // Setting a draw type renames the point to the default name of its types. The waypoint's own
    // name is therefore set at the very end.
    setDrawType2D(1);
    setDrawType3D(1);
    // Geographic positions carry the longitude in x and the latitude in y.
    setGeoPosition(P2D(waypoint.position.longitude, waypoint.position.latitude));
    if (waypoint.position.hasHeight)
        setElevation(waypoint.position.height);
    const QString signText = waypoint.hasDescription ? waypoint.description() : waypoint.name;
    sign2D->setText(signText);
    sign3D->setText(signText);
    setName(waypoint.name);
}

// The signs are copied as objects of their own and then bound to this point, since drawing reaches
// the position through the drawable's point. The linked ids stay empty: the copy has the same id
// as the original, and with links a move of the copy would drag the original's path points along.
POI::POI(const POI& other)
    : KtGeoObject(other)
{
    mapPos = other.mapPos;
    scenePos = other.scenePos;
    geoPos = other.geoPos;
    pictureOffsetValue = other.pictureOffsetValue;
    auxInteger = other.auxInteger;
    elevationValue = other.elevationValue;
    elevationSet = other.elevationSet;
    time = other.time;
    if (other.sign2D)
        sign2D = std::make_unique<POIDrawable2D>(*other.sign2D);
    if (other.sign3D)
        sign3D = std::make_unique<POIDrawable3D>(*other.sign3D);
    adoptDrawables();
}

POI::~POI()
{
    // Must come before the signs are deleted, because a display manager would otherwise still hold
    // pointers to them.
    removeFromScene();
    sign2D.reset();
    sign3D.reset();
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (std::uint64_t pathId : linked) {
        // The id may belong to a path that no longer exists or to another kind of object; both are
        // skipped.
        KtGeoObject* object = manager->findObject(KtGUID::fromUInt64(pathId));
        if (object && object->type() == GEO_PATH)
            static_cast<Path*>(object)->unlinkPoints(id);
    }
}

// The copy constructor takes over the id, so the clone gets a new one that differs from the
// original's. The caller receives an object made with new and without links to paths.
KtGeoObject* POI::clone() const
{
    auto* copy = new POI(*this);
    copy->id = copy->generateIdOtherThan(id);
    return copy;
}

void POI::adoptDrawables()
{
    if (sign2D)
        sign2D->setPOI(this);
    if (sign3D)
        sign3D->setPOI(this);
}

void POI::setLink(const QString& link)
{
    objLink = link;
}

void POI::setName(const QString& name)
{
    objName = name;
}

void POI::setSelected(bool selected)
{
    if (!selected)
        setEditKind(noEditKind);
    if (sign2D)
        sign2D->setSelected(selected);
    if (sign3D)
        sign3D->setSelected(selected);
}

// With both signs present the point counts as selected only while both are; a point without signs
// is never selected.
bool POI::isSelected() const
{
    if (sign2D && sign3D)
        return sign2D->isSelected() && sign3D->isSelected();
    if (sign2D)
        return sign2D->isSelected();
    if (sign3D)
        return sign3D->isSelected();
    return false;
}

DrawableObject* POI::drawable2D() const
{
    return sign2D.get();
}

DrawableObject* POI::drawable3D() const
{
    return sign3D.get();
}

// Either manager may be null; the sign meant for it is then left out.
void POI::addToScene(DispManager* dispManager2D, DispManager* dispManager3D)
{
    if (sign2D && dispManager2D)
        dispManager2D->addDrawable(sign2D.get());
    if (sign3D && dispManager3D)
        dispManager3D->addDrawable(sign3D.get());
}

void POI::addToSceneWithPriority(DispManager* dispManager2D, DispManager* dispManager3D, int priority2D, int priority3D)
{
    if (sign2D && dispManager2D)
        dispManager2D->addDrawableWithPriority(sign2D.get(), priority2D);
    if (sign3D && dispManager3D)
        dispManager3D->addDrawableWithPriority(sign3D.get(), priority3D);
}

// Each sign is taken out of the manager it reports itself, so a sign that is not on display is
// passed over and a second call does no harm.
void POI::removeFromScene()
{
    for (DrawableObject* d : { drawable2D(), drawable3D() })
        if (d && d->displayManager())
            d->displayManager()->removeDrawable(d);
}

// Without terrain the height is 0, which puts the point on the zero level of the scene.
double POI::sceneHeightAt(const P2D& mapPosition) const
{
    const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    return terrain ? terrain->terrainPointAt(mapPosition).z : 0.0;
}

// Brings the signs in line with scenePos and geoPos, so both must be final before the call. The 3D
// box shrinks to the single scene point, and the sign is flagged as outside when the geographic
// position lies beyond the scene area. The map index is told of the move even for a point without
// signs.
void POI::updateDrawablesPosition()
{
    ObjectMapIndex::notePointObjectMoved();
    if (sign3D) {
        sign3D->setBox(BBox3D(scenePos, scenePos));
        sign3D->setChanged(true);
        sign3D->setOutside(!CoordManager::instance()->geoToSceneInArea(geoPos));
    }
    if (sign2D)
        sign2D->setChanged(true);
}

void POI::setMapPosition(const P2D& position)
{
    // Compared before mapPos is overwritten. The leading :: is needed because the member function
    // distance hides the free one here. A step from (100, 100) to (100.005, 100) is stored, but is
    // too small to move linked paths.
    const bool moved = ::distance(mapPos, position) > mapMoveThreshold;
    const CoordManager* coords = CoordManager::instance();
    mapPos = position;
    // The chain runs from map to geographic to scene position, each step reading the result of the
    // one before.
    coords->mapToGeo(mapPos, geoPos);
    const P2D scene = coords->geoToSceneValue(geoPos);
    scenePos = P3D(scene.x, scene.y, sceneHeightAt(mapPos));
    updateDrawablesPosition();
    if (moved)
        updateLinkedPaths(true);
    setModified(true);
}

// Same course as setMapPosition, but starting from the geographic position and with the threshold
// in degrees. The map position has to be derived before the scene position, because the terrain
// height is looked up by map position.
void POI::setGeoPosition(const P2D& position)
{
    const bool moved = ::distance(geoPos, position) > geoMoveThreshold;
    const CoordManager* coords = CoordManager::instance();
    geoPos = position;
    coords->geoToMap(geoPos, mapPos);
    const P2D scene = coords->geoToSceneValue(geoPos);
    scenePos = P3D(scene.x, scene.y, sceneHeightAt(mapPos));
    updateDrawablesPosition();
    if (moved)
        updateLinkedPaths(true);
    setModified(true);
}

// Takes the height from the caller instead of the terrain, so a point can be placed above or below
// the ground. There is no threshold here: linked paths are updated on each call.
void POI::setLocalPosition(const P3D& position)
{
    const CoordManager* coords = CoordManager::instance();
    scenePos = position;
    coords->sceneToGeo(P2D(position.x, position.y), geoPos);
    coords->geoToMap(geoPos, mapPos);
    updateDrawablesPosition();
    updateLinkedPaths(true);
    setModified(true);
}

// The geographic position is the one kept, and the height is read from the terrain again. As it
// does not change, there is no distance to compare, and linked paths are updated in any case.
void POI::updateCoordinates()
{
    const CoordManager* coords = CoordManager::instance();
    coords->geoToMap(geoPos, mapPos);
    const P2D scene = coords->geoToSceneValue(geoPos);
    scenePos = P3D(scene.x, scene.y, sceneHeightAt(mapPos));
    updateDrawablesPosition();
    updateLinkedPaths(true);
    setModified(true);
}

// The flag tells an elevation of 0 apart from none at all. The value does not enter the scene
// position, whose height comes from the terrain or from setLocalPosition.
void POI::setElevation(double value)
{
    elevationValue = value;
    elevationSet = true;
}

void POI::clearElevation()
{
    elevationValue = 0;
    elevationSet = false;
}

int POI::drawType2D() const
{
    return sign2D ? sign2D->drawType() : noDrawType2D;
}

int POI::drawType3D() const
{
    return sign3D ? sign3D->drawType() : noDrawType3D;
}

bool POI::setDrawType2D(int drawType)
{
    if (!sign2D)
        return false;
    sign2D->setDrawType(drawType);
    objName = defaultName();
    setModified(true);
    return true;
}

bool POI::setDrawType3D(int drawType)
{
    if (!sign3D)
        return false;
    sign3D->setDrawType(drawType);
    objName = defaultName();
    setModified(true);
    return true;
}

bool POI::setDrawTypes(int type2D, int type3D)
{
    // Read while the point is still in the tree, since taking it out below gives up its place
    // there.
    const int formerPriority = priority();
    // Signs may be deleted below, so no display manager may go on holding them.
    removeFromScene();
    GeoObjectManager* manager = GeoObjectManager::instance();
    // A point outside the object tree is only retyped: putting it back would add it to the tree.
    const bool inTree = manager->takeObject(this) != nullptr;

    // The 2D sign is handled first, while the 3D sign still exists. A point changed from 3D only
    // to 2D only can thus pass on its text and colours before its 3D sign is deleted below.
    if (sign2D) {
        if (type2D == noDrawType2D)
            sign2D.reset();
        else
            setDrawType2D(type2D);
    } else if (type2D != noDrawType2D) {
        sign2D = std::make_unique<POIDrawable2D>(this, type2D);
        if (sign3D) {
            sign2D->setText(sign3D->text());
            sign2D->setTextColor(sign3D->textColor());
            sign2D->setFrameColor(sign3D->frameColor());
            sign2D->setBorderColor(sign3D->borderColor());
            sign2D->setBorderType(sign3D->borderType());
            sign2D->setBackAlpha(sign3D->backAlpha());
            sign2D->setArrowColor(sign3D->arrowColor());
            sign2D->setScaleFac(sign3D->scaleFac());
            sign2D->setPicFileName(sign3D->picFileName());
        }
    }

    if (sign3D) {
        if (type3D == noDrawType3D)
            sign3D.reset();
        else
            setDrawType3D(type3D);
    } else if (type3D != noDrawType3D) {
        sign3D = std::make_unique<POIDrawable3D>(this, type3D);
        // A newly made 3D sign has not been through updateDrawablesPosition, so its place is given
        // to it here.
        sign3D->setBox(BBox3D(scenePos, scenePos));
        sign3D->setChanged(true);
        if (sign2D) {
            sign3D->setText(sign2D->text());
            sign3D->setTextColor(sign2D->textColor());
            sign3D->setFrameColor(sign2D->frameColor());
            sign3D->setBorderColor(sign2D->borderColor());
            sign3D->setBorderType(sign2D->borderType());
            sign3D->setBackAlpha(sign2D->backAlpha());
            // The 2D sign keeps twice the size: a 2D factor of 3 becomes 1.5 in 3D.
            sign3D->setScaleFac(sign2D->scaleFac() / 2);
            sign3D->setPicFileName(sign2D->picFileName());
        }
    }

    if (!inTree)
        return true;
    // Refusal by the manager is the one way this method answers false.
    return manager->insertObject(this, formerPriority, nullptr);
}

// The 2D type decides the name, and the 3D type counts only when there is no 2D sign. Types 3 and
// 0 give "Beschriftung", 4 and 1 give "Textpunkt", and an unknown 2D type such as 7 gives
// "undefiniert". The German words are the source texts for the translation.
QString POI::defaultName(int type2D, int type3D)
{
    const char* name = "undefiniert";
    switch (type2D) {
    case 0:
        name = "Bildpunkt";
        break;
    case 1:
        name = "Textpunkt";
        break;
    case 2:
        name = "Markierung";
        break;
    case 3:
        name = "Beschriftung";
        break;
    case noDrawType2D:
        name = type3D == 0 ? "Bildpunkt" : type3D == 1 ? "Textpunkt" : "undefiniert";
        break;
    default:
        break;
    }
    return QCoreApplication::translate("POI", name);
}

QString POI::defaultName() const
{
    return defaultName(drawType2D(), drawType3D());
}

// Setting and answering are separate steps. With selector 2 and a point that has just a 2D sign,
// that sign is set and the answer is still false; with selector 0 the same point gives true.
template<class Set2D, class Set3D> bool POI::applyToSigns(int selector, Set2D set2D, Set3D set3D)
{
    if (selector != 1 && sign2D)
        set2D(*sign2D);
    if (selector != 0 && sign3D)
        set3D(*sign3D);
    if (selector == 0)
        return sign2D != nullptr;
    if (selector == 1)
        return sign3D != nullptr;
    return sign2D && sign3D;
}

// The function is used for both sign classes, so callers pass a lambda with an auto parameter that
// compiles for either.
template<class Set> bool POI::applyToSigns(int selector, Set set)
{
    return applyToSigns(selector, set, set);
}

// Only 1 reads the 3D sign. Selector 2, which makes a setter change both signs, reads the 2D sign
// here. ok is written in each case, so callers need not initialise it.
template<class T, class Get2D, class Get3D>
T POI::signValue(int selector, bool& ok, T fallback, Get2D get2D, Get3D get3D) const
{
    if (selector == 1) {
        ok = sign3D != nullptr;
        return ok ? get3D(*sign3D) : fallback;
    }
    ok = sign2D != nullptr;
    return ok ? get2D(*sign2D) : fallback;
}

template<class T, class Get> T POI::signValue(int selector, bool& ok, T fallback, Get get) const
{
    return signValue(selector, ok, fallback, get, get);
}

bool POI::setTextColor(int selector, const RGBAColor& color)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setTextColor(color); });
}

RGBAColor POI::textColor(int selector, bool& ok) const
{
    // Here only 0 selects the 2D sign.
    return signValue(selector == 0 ? 0 : 1, ok, RGBAColor(0, 0, 0, 1), [](const auto& d) { return d.textColor(); });
}

bool POI::setBorderColor(int selector, const RGBAColor& color)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setBorderColor(color); });
}

RGBAColor POI::borderColor(int selector, bool& ok) const
{
    return signValue(selector, ok, RGBAColor(0, 0, 0, 1), [](const auto& d) { return d.borderColor(); });
}

bool POI::setFrameColor(int selector, const RGBAColor& color)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setFrameColor(color); });
}

RGBAColor POI::frameColor(int selector, bool& ok) const
{
    return signValue(selector, ok, RGBAColor(0, 0, 0, 1), [](const auto& d) { return d.frameColor(); });
}

bool POI::setArrowColor(const RGBAColor& color)
{
    if (!sign3D)
        return false;
    sign3D->setArrowColor(color);
    setModified(true);
    return true;
}

RGBAColor POI::arrowColor(bool& ok) const
{
    ok = sign3D != nullptr;
    return ok ? sign3D->arrowColor() : RGBAColor(0, 0, 0, 1);
}

bool POI::setArrowType(int type)
{
    if (!sign3D)
        return false;
    sign3D->setArrowType(type);
    setModified(true);
    return true;
}

int POI::arrowType(bool& ok) const
{
    ok = sign3D != nullptr;
    return ok ? sign3D->arrowType() : 2;
}

bool POI::setBorderType(int selector, int type)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setBorderType(type); });
}

int POI::borderType(int selector, bool& ok) const
{
    return signValue(selector, ok, 0, [](const auto& d) { return d.borderType(); });
}

bool POI::setDistance(int selector, double value)
{
    setModified(true);
    // Narrowed once for both signs; 0.1 reaches them as about 0.1000000015.
    const float narrowed = static_cast<float>(value);
    return applyToSigns(selector, [&](auto& d) { d.setDistance(narrowed); });
}

double POI::distance(int selector, bool& ok) const
{
    return signValue(selector, ok, 0.0, [](const auto& d) { return d.distance(); });
}

bool POI::setBackAlpha(int selector, float alpha)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setBackAlpha(alpha); });
}

float POI::backAlpha(int selector, bool& ok) const
{
    return signValue(selector, ok, 0.0f, [](const auto& d) { return static_cast<float>(d.backAlpha()); });
}

// The two signs need different functions because the 2D sign stores the double: size 1.5 is kept
// as 3 in 2D and as 1.5 in 3D. scaleFactor halves the 2D value again, so both report 1.5.
bool POI::setScaleFactor(int selector, double size)
{
    setModified(true);
    return applyToSigns(
        selector, [&](POIDrawable2D& d) { d.setScaleFac(2 * size); },
        [&](POIDrawable3D& d) { d.setScaleFac(static_cast<float>(size)); });
}

double POI::scaleFactor(int selector, bool& ok) const
{
    return signValue(
        selector, ok, 0.0, [](const POIDrawable2D& d) { return d.scaleFac() / 2.0; },
        [](const POIDrawable3D& d) { return static_cast<double>(d.scaleFac()); });
}

bool POI::setHeight(int selector, float value)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setHeight(value); });
}

float POI::height(int selector, bool& ok) const
{
    return signValue(selector, ok, -1.0f, [](const auto& d) { return d.height(); });
}

bool POI::setText(int selector, const QString& value)
{
    setModified(true);
    return applyToSigns(selector, [&](auto& d) { d.setText(value); });
}

QString POI::text(int selector, bool& ok) const
{
    return signValue(selector, ok, QString(), [](const auto& d) { return d.text(); });
}

bool POI::setPicFileName(int selector, const QString& name)
{
    if (name.isEmpty())
        return false;
    // The file must open for reading; it is closed again at once.
    QFile file(QString::fromStdString(platform::resolveFilePath(name.toStdString())));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    file.close();
    setModified(true);
    // The signs get the name as it was given, not the resolved path that was used for the test.
    return applyToSigns(selector, [&](auto& d) { d.setPicFileName(name); });
}

QString POI::picFileName(int selector, bool& ok) const
{
    const QString name = signValue(selector, ok, QString(), [](const auto& d) { return d.picFileName(); });
    // Overrides the answer of signValue, so a sign that exists but has no picture also gives
    // false.
    ok = !name.isEmpty();
    return name.isNull() ? QStringLiteral("") : name;
}

// Selector 2 reaches both signs. The answer is dropped, since a missing sign has no name to
// replace.
void POI::setPicFileNameUnchecked(const QString& name)
{
    applyToSigns(2, [&](auto& d) { d.storePicFileName(name); });
}

bool POI::setMarkerType(int type)
{
    // Markers are 2D signs of draw type 2; for any other sign the call changes nothing.
    if (!sign2D || sign2D->drawType() != 2)
        return false;
    sign2D->setMarkerType(type);
    setModified(true);
    return true;
}

int POI::markerType(bool& ok) const
{
    if (!sign2D) {
        ok = true;
        return 0;
    }
    if (sign2D->drawType() != 2) {
        ok = false;
        return 0;
    }
    ok = true;
    return sign2D->markerType();
}

// Null ids are ignored, and the set keeps one entry per path however often its id is added.
void POI::addLinkedId(const KtGUID& pathId)
{
    if (!pathId.isNull())
        linked.insert(pathId.toUInt64());
}

void POI::removeLinkedId(const KtGUID& pathId)
{
    linked.erase(pathId.toUInt64());
}

void POI::updateLinkedPaths(bool forgetUnlinked)
{
    if (linked.empty())
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    // Iterates over a copy, because ids are erased from linked inside the loop, which would
    // invalidate the iterator standing on them.
    const std::set<std::uint64_t> visit = linked;
    for (std::uint64_t pathId : visit) {
        KtGeoObject* object = manager->findObject(KtGUID::fromUInt64(pathId));
        // An id that finds no path at the moment is kept, even with forgetUnlinked.
        if (!object || object->type() != GEO_PATH)
            continue;
        // The path finds its points by this point's id and answers how many it moved: with 2 the
        // link stays, with 0 it is dropped if forgetUnlinked is set.
        const int moved = static_cast<Path*>(object)->moveLinkedPoints(id, mapPos);
        if (moved == 0 && forgetUnlinked)
            linked.erase(pathId);
    }
}

GpsWaypoint POI::toGpsWaypoint() const
{
    const P2D geo = CoordManager::instance()->mapToGeo(mapPos);
    GpsWaypoint waypoint(objName, geo.x, geo.y);
    // The description comes from the 2D sign alone; without one, none is set here even if a 3D
    // sign has text.
    if (sign2D)
        waypoint.setDescription(sign2D->text());
    return waypoint;
}
