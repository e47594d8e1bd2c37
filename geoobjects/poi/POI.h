#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/poi/POIState.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

class GpsWaypoint;
class POIDrawable2D;
class POIDrawable3D;

// The point object: one place on the map shown as a sign on the 2D map (POIDrawable2D) and in the
// 3D landscape (POIDrawable3D), either of which may be missing. The drawables hold the sign's look;
// the point holds its position in three systems at once (map, scene, geographic; every position
// setter derives the other two through CoordManager), an optional elevation and time stamp, the
// picture offset of its 2D picture sign and the ids of the paths whose points are linked to it.
//
// Sign properties take a drawable selector: 0 the 2D sign, 1 the 3D sign, any other value both.
// Setters answer whether the selected drawables exist (for both: whether both exist, each existing
// one being set); getters set ok to whether the value came from a drawable and give the default of
// the property otherwise. Nothing throws or reports; GUI thread only.
class POI : public KtGeoObject {
public:
    // The draw types of a point without 2D or without 3D sign.
    static constexpr int noDrawType2D = 4;
    static constexpr int noDrawType3D = 2;

    // Both signs with their defaults, draw types 4 and 2; the name stays "Object".
    POI();
    // A 2D sign of the draw type unless it is 4, a 3D sign of the draw type unless it is 2, and the
    // default name of the types. Other values are kept as they are.
    POI(int drawType2D, int drawType3D);
    // A point with text signs in 2D and 3D at the waypoint, named after it, showing its description
    // (its name when it has none) and taking its height as the elevation.
    explicit POI(const GpsWaypoint& waypoint);
    // Copies values, positions and signs (the id too), not the linked ids.
    POI(const POI& other);
    POI& operator=(const POI&) = delete;
    // Unlinks the path points linked to the point.
    ~POI() override;

    KtGeoObject* clone() const override;
    void setLink(const QString& link) override;
    void changeLink(const QString& link) override;
    void setName(const QString& name) override;
    void changeName(const QString& name) override;
    // Deselecting ends the merging of undoable edits.
    void setSelected(bool selected) override;
    bool isSelected() const override;
    DrawableObject* drawable2D() const override;
    DrawableObject* drawable3D() const override;
    void writeXML(XML_File& element) const override;
    // False when the element is not a usable point ("DrawType2D" or "DrawType3D" missing, a sign
    // that cannot be read); what was read up to then stays in the point.
    bool readXML(XML_File& element) override;
    void addToScene(DispManager* dispManager2D, DispManager* dispManager3D) override;
    void removeFromScene() override;
    // Derives map and scene position again from the geographic one.
    void updateCoordinates() override;

    void addToSceneWithPriority(DispManager* dispManager2D, DispManager* dispManager3D, int priority2D, int priority3D);
    POIDrawable2D* poiDrawable2D() const { return sign2D.get(); }
    POIDrawable3D* poiDrawable3D() const { return sign3D.get(); }
    // Makes this point the owner of its drawables (after they were copied).
    void adoptDrawables();

    // Positions and time.
    P2D mapPosition() const { return mapPos; }
    P3D localPosition() const { return scenePos; }
    P2D geoPosition() const { return geoPos; }
    void setMapPosition(const P2D& position);
    void setGeoPosition(const P2D& position);
    void setLocalPosition(const P3D& position);
    QDateTime dateTime() const { return time; }
    // Does not mark the point modified.
    void setDateTime(const QDateTime& value) { time = value; }
    bool hasElevation() const { return elevationSet; }
    double elevation() const { return elevationValue; }
    void setElevation(double value);
    void clearElevation();
    P2D pictureOffset() const { return pictureOffsetValue; }
    void setPictureOffset(const P2D& offset) { pictureOffsetValue = offset; }
    int auxValue() const { return auxInteger; }

    // Draw types.
    int drawType2D() const;
    int drawType3D() const;
    // Retype an existing sign and rename the point; false without that sign.
    bool setDrawType2D(int drawType);
    bool setDrawType3D(int drawType);
    // Creates, deletes or retypes the signs and puts the point back into the object tree at top
    // level, at the index of its former priority.
    bool setDrawTypes(int drawType2D, int drawType3D);
    static QString defaultName(int drawType2D, int drawType3D);
    QString defaultName() const;

    // Sign properties (setters mark the point modified whether or not a sign exists).
    bool setTextColor(int selector, const RGBAColor& color);
    RGBAColor textColor(int selector, bool& ok) const; // 0 the 2D sign, other the 3D sign
    bool setBorderColor(int selector, const RGBAColor& color);
    RGBAColor borderColor(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    bool setFrameColor(int selector, const RGBAColor& color);
    RGBAColor frameColor(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    // The arrow is the 3D sign's only; without it false, and the point is not marked.
    bool setArrowColor(const RGBAColor& color);
    RGBAColor arrowColor(bool& ok) const;
    bool setArrowType(int type);
    int arrowType(bool& ok) const;
    bool setBorderType(int selector, int type);
    int borderType(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    bool setDistance(int selector, double distance);
    double distance(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    bool setBackAlpha(int selector, float alpha);
    float backAlpha(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    // The 2D sign keeps twice the size.
    bool setScaleFactor(int selector, double size);
    double scaleFactor(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    bool setHeight(int selector, float height);
    float height(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    bool setText(int selector, const QString& text);
    QString text(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    // Refuses (false, nothing changed, not marked) an empty name and a file that cannot be opened.
    bool setPicFileName(int selector, const QString& name);
    // ok only for a non-empty name.
    QString picFileName(int selector, bool& ok) const; // 1 the 3D sign, other the 2D sign
    // Points the signs at another picture file without checking it (packing a project).
    void setPicFileNameUnchecked(const QString& name);
    // Only for a 2D marker.
    bool setMarkerType(int type);
    int markerType(bool& ok) const;

    // Paths whose points are linked to the point.
    void addLinkedId(const KtGUID& pathId);
    void removeLinkedId(const KtGUID& pathId);
    const std::set<std::uint64_t>& linkedIds() const { return linked; }
    // Moves the linked points of every linked path to the point's map position; with forgetUnlinked
    // the ids of paths that no longer hold such points are dropped.
    void updateLinkedPaths(bool forgetUnlinked);

    // A waypoint at the point's position (derived afresh from the map position), named after the
    // point, described by its 2D sign text.
    GpsWaypoint toGpsWaypoint() const;

    // Undo. The state before an edit is recorded in a command on the undo stack. Edits of the kinds
    // 0 to 9 merge while the point's edit kind stays theirs; colour edits never merge.
    POIState captureState() const;
    // Sets the point to the state; true when afterwards its 2D or 3D draw type differs from the
    // state's (a sign the state lacks is removed, a missing one is not created).
    bool applyState(const POIState& state);
    bool setBackAlphaUndoable(int selector, float alpha);
    bool setDistanceUndoable(int selector, double distance);
    bool setScaleFactorUndoable(int selector, double size);
    void setLocalPositionUndoable(const P3D& position);
    void setMapPositionUndoable(const P2D& position);
    void setGeoPositionUndoable(const P2D& position);
    bool setTextUndoable(int selector, const QString& text);
    bool setPicFileNameUndoable(int selector, const QString& name);
    bool setTextColorUndoable(int selector, const RGBAColor& color);
    bool setBorderColorUndoable(int selector, const RGBAColor& color);
    bool setArrowColorUndoable(const RGBAColor& color);
    bool setFrameColorUndoable(int selector, const RGBAColor& color);

private:
    void initCommon();
    void updateDrawablesPosition();
    double sceneHeightAt(const P2D& mapPosition) const;
    // Sets the selected signs (see above) and answers whether they exist; the one-function form
    // takes a function that serves either sign.
    template<class Set2D, class Set3D> bool applyToSigns(int selector, Set2D set2D, Set3D set3D);
    template<class Set> bool applyToSigns(int selector, Set set);
    // The value of the 3D sign for selector 1, else of the 2D sign; ok tells whether that sign exists,
    // fallback stands in when it does not.
    template<class T, class Get2D, class Get3D>
    T signValue(int selector, bool& ok, T fallback, Get2D get2D, Get3D get3D) const;
    template<class T, class Get> T signValue(int selector, bool& ok, T fallback, Get get) const;
    // Starts an undo step for an edit of a merging kind unless one of that kind is running.
    void beginMergingEdit(int kind, const char* suffix);
    template<class Change> bool colourEdit(const char* suffix, Change change);

    std::unique_ptr<POIDrawable2D> sign2D;
    std::unique_ptr<POIDrawable3D> sign3D;
    P2D mapPos;
    P3D scenePos;
    P2D geoPos;
    double elevationValue = 0;
    bool elevationSet = false;
    QDateTime time;
    P2D pictureOffsetValue;
    std::set<std::uint64_t> linked;
    int auxInteger = 40;
};
