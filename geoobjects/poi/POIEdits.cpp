// Undoable edits of point objects: the state record and the commands that keep it.
#include "engine3d/core/DispManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/poi/CmdPoiChanged.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"

#include <QCoreApplication>

namespace {

// The edit kinds of the merging setters.
enum EditKind {
    BackAlphaEdit = 0,
    DistanceEdit = 1,
    Size2DEdit = 2,
    Size3DEdit = 3,
    PositionEdit = 4,
    TextEdit = 5,
    NameEdit = 6,
    LinkEdit = 7,
    PictureEdit = 8,
    GeoPositionEdit = 9,
};

} // namespace

POIState POI::captureState() const
{
    POIState s;
    s.name = objName;
    s.link = objLink;
    s.priority = priority();
    s.id = id;
    s.type = type();
    s.remark = objRemark;
    s.locked = isLocked();
    // The look comes from the 2D sign; a point with only a 3D sign gives that sign's look, so that
    // applying its own state leaves it as it is.
    const auto takeLook = [&s](const auto& sign) {
        s.alpha = static_cast<float>(sign.backAlpha());
        s.textColor = sign.textColor();
        s.borderColor = sign.borderColor();
        s.frameColor = sign.frameColor();
        s.borderType = sign.borderType();
        s.text = sign.text();
        s.picFileName = sign.picFileName();
    };
    if (sign2D)
        takeLook(*sign2D);
    else if (sign3D)
        takeLook(*sign3D);
    else
        s.frameColor = RGBAColor(0, 0, 0, 1);
    bool ok = false;
    s.arrowColor = arrowColor(ok);
    s.arrowType = arrowType(ok);
    s.borderType3D = sign3D ? sign3D->borderType() : s.borderType;
    s.distance = sign3D ? sign3D->distance() : sign2D ? sign2D->distance() : 0.0;
    s.mapPosition = mapPos;
    s.size2D = scaleFactor(0, ok);
    s.size3D = scaleFactor(1, ok);
    s.drawType3D = drawType3D();
    s.drawType2D = drawType2D();
    s.linkedIds = linked;
    s.geoPosition = geoPos;
    s.hasElevation = elevationSet;
    s.elevation = elevationValue;
    s.dateTime = time;
    s.pictureOffset = pictureOffsetValue;
    return s;
}

bool POI::applyState(const POIState& s)
{
    setTextColor(2, s.textColor);
    setBorderColor(2, s.borderColor);
    setArrowColor(s.arrowColor);
    setFrameColor(2, s.frameColor);
    setBackAlpha(2, s.alpha);
    setDistance(2, s.distance);
    // From the geographic position: map positions change with the product's map system.
    setGeoPosition(s.geoPosition);
    setScaleFactor(0, s.size2D);
    setScaleFactor(1, s.size3D);
    setPriority(s.priority);
    id = s.id;
    setType(s.type);
    setLocked(s.locked);
    setRemark(s.remark);

    bool differs = false;
    if (s.drawType2D == noDrawType2D && sign2D) {
        if (sign2D->displayManager())
            sign2D->displayManager()->removeDrawable(sign2D.get());
        sign2D.reset();
    }
    differs = differs || drawType2D() != s.drawType2D;
    // A sign that keeps its kind keeps its renderer (the renderers hold no state of the point), and
    // the point's name is the state's (set below), not the kind's default name first: an undo over
    // many points makes no renderer and no name per point that it throws away.
    if (sign2D && (!sign2D->renderer() || sign2D->drawType() != s.drawType2D))
        sign2D->setDrawType(s.drawType2D);
    if (s.drawType3D == noDrawType3D && sign3D) {
        if (sign3D->displayManager())
            sign3D->displayManager()->removeDrawable(sign3D.get());
        sign3D.reset();
    }
    differs = differs || drawType3D() != s.drawType3D;
    if (sign3D && (!sign3D->renderer() || sign3D->drawType() != s.drawType3D))
        sign3D->setDrawType(s.drawType3D);

    setText(2, s.text);
    setName(s.name);
    setLink(s.link);
    // The name comes back even when its file is missing now: a state gives back what the point had.
    if (sign2D)
        sign2D->setPicFileName(s.picFileName);
    if (sign3D)
        sign3D->setPicFileName(s.picFileName);
    linked = s.linkedIds;

    // What else a point stores.
    if (sign2D)
        sign2D->setBorderType(s.borderType);
    if (sign3D) {
        sign3D->setBorderType(s.borderType3D);
        sign3D->setArrowType(s.arrowType);
    }
    elevationSet = s.hasElevation;
    elevationValue = s.elevation;
    time = s.dateTime;
    pictureOffsetValue = s.pictureOffset;

    setEditKind(noEditKind);
    return differs;
}

void POI::beginMergingEdit(int kind, const char* suffix)
{
    if (editKind() == kind)
        return;
    setEditKind(kind);
    QtUndoStack* stack = QtUndoStack::instance();
    if (!stack)
        return;
    auto* command = new CmdPoiChanged(objName + QCoreApplication::translate("POI", suffix));
    command->setStateBefore(captureState());
    stack->push(command);
    command->setObjectId(id);
}

template<class Change> bool POI::colourEdit(const char* suffix, Change change)
{
    setEditKind(noEditKind);
    auto* command = new CmdPoiChanged(objName + QCoreApplication::translate("POI", suffix));
    command->setStateBefore(captureState());
    const bool changed = change();
    QtUndoStack* stack = QtUndoStack::instance();
    if (!changed || !stack) {
        delete command;
        return changed;
    }
    command->setStateAfter(captureState());
    stack->push(command);
    command->setObjectId(id);
    return true;
}

bool POI::setBackAlphaUndoable(int selector, float alpha)
{
    beginMergingEdit(BackAlphaEdit, ": Transparenz verändert");
    return setBackAlpha(selector, alpha);
}

bool POI::setDistanceUndoable(int selector, double value)
{
    beginMergingEdit(DistanceEdit, ": Höhe verändert");
    return setDistance(selector, value);
}

bool POI::setScaleFactorUndoable(int selector, double size)
{
    if (selector == 0)
        beginMergingEdit(Size2DEdit, ": 2D-Größe verändert");
    else if (selector == 1)
        beginMergingEdit(Size3DEdit, ": 3D-Größe verändert");
    return setScaleFactor(selector, size);
}

void POI::setLocalPositionUndoable(const P3D& position)
{
    beginMergingEdit(PositionEdit, ": Position verändert");
    setLocalPosition(position);
}

void POI::setMapPositionUndoable(const P2D& position)
{
    beginMergingEdit(PositionEdit, ": Position verändert");
    setMapPosition(position);
}

void POI::setGeoPositionUndoable(const P2D& position)
{
    beginMergingEdit(GeoPositionEdit, ": Position geändert");
    setGeoPosition(position);
}

bool POI::setTextUndoable(int selector, const QString& value)
{
    beginMergingEdit(TextEdit, ": Text geändert");
    return setText(selector, value);
}

void POI::changeName(const QString& name)
{
    beginMergingEdit(NameEdit, ": Name geändert");
    setName(name);
}

void POI::changeLink(const QString& link)
{
    beginMergingEdit(LinkEdit, ": Link geändert");
    setLink(link);
}

bool POI::setPicFileNameUndoable(int selector, const QString& name)
{
    beginMergingEdit(PictureEdit, ": Bilddateiname verändert");
    return setPicFileName(selector, name);
}

bool POI::setTextColorUndoable(int selector, const RGBAColor& color)
{
    return colourEdit(": Textfarbe verändert", [&] { return setTextColor(selector, color); });
}

bool POI::setBorderColorUndoable(int selector, const RGBAColor& color)
{
    return colourEdit(": Rahmenfarbe verändert", [&] { return setBorderColor(selector, color); });
}

bool POI::setArrowColorUndoable(const RGBAColor& color)
{
    return colourEdit(": Pfeilfarbe verändert", [&] { return setArrowColor(color); });
}

bool POI::setFrameColorUndoable(int selector, const RGBAColor& color)
{
    return colourEdit(": Hintergrundfarbe verändert", [&] { return setFrameColor(selector, color); });
}
