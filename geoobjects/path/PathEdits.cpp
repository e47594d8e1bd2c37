// Undoable edits of paths: the state record and the commands that keep it.
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/CmdPathChanged.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QCoreApplication>

namespace {

// The edit kinds of the merging edits.
enum EditKind { AlphaEdit = 0, NameEdit = 6, LinkEdit = 7, WidthEdit = 10, MoveEdit = 11 };

// Getters are read even for a value the point lacks; turning that into nullopt keeps "no height"
// apart from a height of 0, and applyState then leaves the setter uncalled.
std::optional<double> valueOf(bool present, double value)
{
    return present ? std::optional<double>(value) : std::nullopt;
}

// Gives null both for an id that is not found and for an object of another type; the type check is
// what makes the static_cast valid.
POI* findPoint(const KtGUID& id)
{
    KtGeoObject* object = GeoObjectManager::instance()->findObject(id);
    return object && object->type() == GEO_POI ? static_cast<POI*>(object) : nullptr;
}

} // namespace

CmdPathChanged::CmdPathChanged(const QString& text)
    : QtCommand(text)
{
}

// Looks the path up by its id on every call instead of holding a pointer, since the object may
// have been deleted or replaced in the list after the step was made. If it is no longer there, no
// state is applied, but the signal is still sent.
void CmdPathChanged::undo()
{
    if (id.isNull())
        return;
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
        if (object->id == id) {
            if (object->type() == GEO_PATH)
                static_cast<Path*>(object)->applyState(before);
            break;
        }
    GeoObjectManager::instance()->sendSigUndoOccured(id);
}

// Takes a full copy by value: the record holds no pointer to a LinkedPathPoint, so it stays usable
// after applyState has deleted the points it was read from. Every step stores the whole path, so
// its cost grows with the number of points.
PathState Path::captureState() const
{
    PathState s;
    bool ok = false;
    s.alpha = static_cast<float>(alpha(2, ok));
    s.markingColor = markingColor(2, ok);
    s.pointColor = pointColor(2, ok);
    s.pathColor = pathColor(2, ok);
    s.widthFactor = width;
    s.name = objName;
    s.link = objLink;
    s.id = id;
    s.type = type();
    s.drawType = drawTypeValue;
    s.priority = priority();
    s.currentPoint = currentPoint;
    s.locked = isLocked();
    s.remark = objRemark;
    s.points.reserve(points.size());
    for (const LinkedPathPoint* p : points) {
        PathPointState e;
        e.link = p->link();
        e.geoPosition = p->geoPosition();
        e.mapPosition = p->position();
        e.time = p->dateTime();
        // The six measured values go through valueOf, so a point without a pulse comes back from
        // undo without one and not with 0.
        e.height = valueOf(p->hasHeight(), p->height());
        e.inclination = valueOf(p->hasInclination(), p->inclination());
        e.speed = valueOf(p->hasSpeed(), p->speed());
        e.pulse = valueOf(p->hasPulse(), p->pulse());
        e.watt = valueOf(p->hasWatt(), p->watt());
        e.rpm = valueOf(p->hasRpm(), p->rpm());
        e.linked = p->isLinked();
        // The link is stored as a KtGUID and turned back with toUInt64 in applyState, the same
        // conversion pair that findPoint and unlinkPoints rely on.
        e.linkId = KtGUID::fromUInt64(p->linkID());
        e.bridgeMode = p->bridgeMode();
        s.points.push_back(e);
    }
    const CoordManager* coords = CoordManager::instance();
    for (const RoutingPathPoint& r : routingPoints) {
        RoutingPointState e;
        e.name = r.name();
        e.pathIndex = r.pathIndex();
        e.nameByUser = r.isNameByUser();
        // geoToMap writes its result into the second argument. applyState reads only the
        // geographic pair below, for the reason it gives for the path's points.
        coords->geoToMap(r.position(), e.position);
        coords->geoToMap(r.userPosition(), e.userPosition);
        e.geoPosition = r.position();
        e.userGeoPosition = r.userPosition();
        s.routingPoints.push_back(e);
    }
    for (const RoutingPathParameter& p : routingParameters)
        s.routingParameters.push_back({ p.key(), p.value() });
    return s;
}

// Replaces everything captureState recorded, in an order that matters: plain properties and the id
// first, then the old links and points, the recorded points, the route data, and last the lists
// and drawables derived from them. The id has to be in place before the links, because it is the
// value taken out of and entered into the point objects.
void Path::applyState(const PathState& s)
{
    setAlpha(2, s.alpha);
    setPointColor(2, s.pointColor);
    setMarkingColor(2, s.markingColor);
    setPathColor(2, s.pathColor);
    setWidthFactor(s.widthFactor);
    setName(s.name);
    setLink(s.link);
    setPriority(s.priority);
    id = s.id;
    setLocked(s.locked);
    setRemark(s.remark);
    setDrawType(s.drawType);

    // The present points' links are dissolved, then the points go.
    for (int i = 0; i < pointCount(); ++i) {
        const LinkedPathPoint* p = points[static_cast<std::size_t>(i)];
        if (!p->isLinked())
            continue;
        // Read before unlinkPoints dissolves the link. That call clears every point with the same
        // target, so with points 2 and 5 on one POI the loop handles both at 2 and skips 5, and
        // the POI is told once.
        const KtGUID linkId = KtGUID::fromUInt64(p->linkID());
        if (POI* poi = findPoint(linkId))
            poi->removeLinkedId(id);
        unlinkPoints(linkId);
    }
    // Must follow the loop above: once the points are gone, nothing tells which point objects
    // still list this path.
    deletePoints();

    for (const PathPointState& e : s.points) {
        PathPoint point;
        // From the geographic position: map positions change with the product's map system.
        point.setGeoPosition(e.geoPosition);
        point.setLink(e.link);
        point.setDateTime(e.time);
        // A fresh PathPoint is filled only with the values that were present, so absent ones stay
        // absent.
        if (e.height)
            point.setHeight(*e.height);
        if (e.inclination)
            point.setInclination(*e.inclination);
        if (e.speed)
            point.setSpeed(*e.speed);
        if (e.pulse)
            point.setPulse(*e.pulse);
        if (e.watt)
            point.setWatt(*e.watt);
        if (e.rpm)
            point.setRpm(*e.rpm);
        // The link number is restored even if its POI cannot be found; only the entry on the POI's
        // side needs the object and a path with an id.
        if (e.linked) {
            point.setLinkID(e.linkId.toUInt64());
            if (POI* poi = findPoint(e.linkId))
                if (!id.isNull())
                    poi->addLinkedId(id);
        }
        point.setBridgeMode(e.bridgeMode);
        // With true the update is left to the end, so a path of 10000 points is refreshed once by
        // the calls below and not 10000 times.
        appendPoint(point, true);
    }

    routingPoints.clear();
    for (const RoutingPointState& e : s.routingPoints) {
        RoutingPathPoint r;
        r.setName(e.name);
        r.setPathIndex(e.pathIndex);
        r.setNameByUser(e.nameByUser);
        r.setPosition(e.geoPosition);
        r.setUserPosition(e.userGeoPosition);
        routingPoints.push_back(r);
    }
    routingParameters.clear();
    for (const RoutingParameterState& e : s.routingParameters)
        routingParameters.emplace_back(e.key, e.value);

    // The list holds indices into points, so it is rebuilt only after the last point is in;
    // selecting the current point likewise needs the points to exist.
    updateLinkedPointList();
    selectPoint(s.currentPoint, true);
    updateDrawables();
    // Ends a running merged edit. Otherwise a width change made right after undoing a width change
    // would still match the kind in beginMergingEdit and get no undo step.
    setEditKind(noEditKind);
    updateGeometry(false);
    buildSegments();
}

// Uses the name at the time of the call: a path "Tour" gives "Tour" plus the translated suffix. A
// rename therefore shows the old name in its step.
QString Path::stepTitle(const char* suffix) const
{
    return objName + QCoreApplication::translate("Path", suffix);
}

// A draw type other than line or area leaves the title empty. The suffix is already translated by
// stepTitle.
QString Path::pointStepTitle(const char* lineSuffix, const char* areaSuffix) const
{
    QString title;
    if (drawTypeValue == lineType)
        title = stepTitle(lineSuffix);
    else if (drawTypeValue == areaType)
        title = stepTitle(areaSuffix);
    // The whole title goes through the catalogue once more.
    return QCoreApplication::translate("Path", title.toUtf8().constData());
}

// For edits that are a step of their own. The state has to be captured before change runs, as it
// is what undo restores; only this state is stored here, while colourEdit records both sides.
template<class Change> void Path::changeThenPush(const QString& title, Change change)
{
    // Closes a merged edit, so that a drag before and a drag after this change stay separate
    // steps.
    setEditKind(noEditKind);
    QtUndoStack* stack = QtUndoStack::instance();
    // Without an undo stack the change is still made, just without a step.
    if (!stack) {
        change();
        return;
    }
    auto* command = new CmdPathChanged(title);
    command->setStateBefore(captureState());
    change();
    stack->push(command);
    // This id is how undo finds the path and how emptyChangeBelongsToLastStep recognises the step
    // as this path's.
    command->setObjectId(id);
}

// Opens one step for a run of equal edits, such as a slider being dragged: of ten width changes in
// a row the first pushes a command and the other nine return at once, so one undo goes back to the
// width before the first. Callers must call it before they change the value, since the state is
// captured here.
void Path::beginMergingEdit(int kind, const char* suffix, int key)
{
    // Moves also compare the key: moving point 3 twice is one step, moving 3 and then 4 is two.
    if (editKind() == kind && (kind != MoveEdit || lastMoveKey == key))
        return;
    setEditKind(kind);
    lastMoveKey = kind == MoveEdit ? key : lastMoveKey;
    QtUndoStack* stack = QtUndoStack::instance();
    if (!stack)
        return;
    auto* command = new CmdPathChanged(stepTitle(suffix));
    command->setStateBefore(captureState());
    stack->push(command);
    command->setObjectId(id);
}

// Never merges: each call is one step, holding the state before and the state after the change.
template<class Change> void Path::colourEdit(const char* suffix, Change change)
{
    setEditKind(noEditKind);
    QtUndoStack* stack = QtUndoStack::instance();
    if (!stack) {
        change();
        return;
    }
    auto* command = new CmdPathChanged(stepTitle(suffix));
    command->setStateBefore(captureState());
    change();
    command->setStateAfter(captureState());
    stack->push(command);
    command->setObjectId(id);
}

// True only for a path without points whose emptiness comes from the last step, either because
// that step created the path or because it removed the points.
bool Path::emptyChangeBelongsToLastStep() const
{
    if (!points.empty())
        return false;
    const QtUndoStack* stack = QtUndoStack::instance();
    if (!stack)
        return false;
    if (stack->lastStepCreated(id))
        return true;
    // dynamic_cast gives null for a null pointer and for commands of other kinds, and both end in
    // false. A step that took a path from 5 points to none matches, as its state before still
    // holds the 5.
    const auto* edit = dynamic_cast<const CmdPathChanged*>(stack->lastStep());
    return edit && edit->objectId() == id && !edit->stateBefore().points.empty();
}

template<class Change> void Path::addPointUndoable(Change change)
{
    // The first point of a path that the last step brought into the list (a line or area just
    // created, still empty) or emptied belongs to that step: undoing it takes the path away or
    // gives back its points, and no path without points is left behind in the list.
    if (emptyChangeBelongsToLastStep()) {
        setEditKind(noEditKind);
        change();
        return;
    }
    changeThenPush(pointStepTitle(": Linienpunkt hinzugefügt", ": Flächenpunkt hinzugefügt"), change);
}

void Path::insertPointUndoable(int index, const PathPoint& point)
{
    // Capturing by reference is enough, because addPointUndoable runs the lambda before it
    // returns.
    addPointUndoable([&] { insertPoint(index, point); });
}

void Path::insertPointAfterUndoable(int index, const PathPoint& point)
{
    addPointUndoable([&] { insertPointAfter(index, point); });
}

void Path::appendPointUndoable(const PathPoint& point)
{
    addPointUndoable([&] { appendPoint(point, false); });
}

void Path::removePointUndoable(int index)
{
    // Removing the only point still makes a step, since its state before has that point; the next
    // point added then joins this step.
    changeThenPush(pointStepTitle(": Linienpunkt entfernt", ": Flächenpunkt entfernt"), [&] { removePoint(index); });
}

void Path::removeSelectedPointsUndoable()
{
    changeThenPush(
        pointStepTitle(": Linienpunkte entfernt", ": Flächenpunkte entfernt"), [&] { removeSelectedPoints(); });
}

void Path::clearHeightsUndoable()
{
    const QString title = stepTitle(": GPS-Höhendaten löschen");
    changeThenPush(QCoreApplication::translate("Path", title.toUtf8().constData()), [&] { clearHeights(); });
}

void Path::reverseUndoable()
{
    changeThenPush(stepTitle(": Linie umgekehrt"), [&] { reverse(); });
}

void Path::setWidthFactorUndoable(double factor)
{
    // The step must be opened before the setter, here and in the other merging edits below, or
    // undo would return to the new value.
    beginMergingEdit(WidthEdit, ": Linienbreite geändert");
    setWidthFactor(factor);
}

void Path::setAlphaUndoable(int selector, float value)
{
    beginMergingEdit(AlphaEdit, ": Transparenz geändert");
    setAlpha(selector, value);
}

void Path::setPathColorUndoable(int selector, const RGBAColor& color)
{
    colourEdit(": Linienfarbe verändert", [&] { setPathColor(selector, color); });
}

void Path::setPointColorUndoable(int selector, const RGBAColor& color)
{
    colourEdit(": Punktfarbe verändert", [&] { setPointColor(selector, color); });
}

void Path::setMarkingColorUndoable(int selector, const RGBAColor& color)
{
    colourEdit(": Markierungsfarbe verändert", [&] { setMarkingColor(selector, color); });
}

void Path::changeLink(const QString& link)
{
    beginMergingEdit(LinkEdit, ": Link geändert");
    setLink(link);
}

void Path::changeName(const QString& name)
{
    beginMergingEdit(NameEdit, ": Name geändert");
    setName(name);
}

// The point's index serves as the key, so dragging one point is one step and taking hold of
// another starts the next.
void Path::movePointUndoable(int index, const P2D& mapPosition)
{
    beginMergingEdit(MoveEdit, ": Punktposition verändert", index);
    movePoint(index, mapPosition);
}

// The caller picks the key and should change it for each new drag. It shares its kind with
// movePointUndoable, so a key equal to the index moved just before continues that step.
void Path::moveSelectedPointsUndoable(const V2D& offset, int key)
{
    beginMergingEdit(MoveEdit, ": Punktposition verändert", key);
    moveSelectedPoints(offset);
}

// Records the present state as the one to return to and changes nothing itself, so it has to be
// called before the caller alters the path.
void Path::pushChangeCommand(const QString& text)
{
    // A routing path gets no points while it has fewer than two route points: the calculations of a
    // new or emptied route belong to the step that made or emptied it, up to the one that gives it
    // its line.
    if (emptyChangeBelongsToLastStep()) {
        setEditKind(noEditKind);
        return;
    }
    const QString title = objName + text;
    changeThenPush(QCoreApplication::translate("Path", title.toUtf8().constData()), [] {});
}
