#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/PathState.h"
#include "geoobjects/path/RoutingPathParameter.h"
#include "searchrouting/points/RoutingPathPoint.h"

#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class GpsRoute;
class GpsTrack;
class LinkedPathPoint;
class PathDrawStyle;
class PathDrawable2D;
class PathDrawable3D;
class PathPoint;
class PathQuadTile;
class PathQuadtree;
class PathSegment;

// The geo object for everything drawn as a sequence of points: lines (draw type 5: tracks and drawn
// lines), areas (6: closed polygons) and routing paths (7: routes of the route planner). It owns its
// points (LinkedPathPoints), its 2D and 3D drawables, its tile tree and the route planner's data,
// and keeps the current point and the point selection, the bridge sections with their heights and
// the track profile's marker.
//
// Style operations take a drawable selector: setters 0 the 2D drawable, 1 the 3D drawable, any other
// value both; getters 0 the 2D drawable and any other value the 3D style, with an ok flag that says
// whether the drawable exists. Index arguments out of range do nothing (getters: null, -1, false),
// except where a comment asks for a valid index. GUI thread only.
class Path : public KtGeoObject {
public:
    static constexpr int lineType = 5;
    static constexpr int areaType = 6;
    static constexpr int routingType = 7;

    // A line named "Linie" with the drawables' own colours.
    Path();
    // A path of the draw type with its default name and, for types 5 to 7, the colours, alpha and
    // width factor of the user settings for that type on both drawables.
    explicit Path(int drawType);
    // A copy of every point of the other path.
    Path(const Path& other);
    // A line named after the record with the user settings of lines, one point per track point or
    // waypoint, its segment index built.
    explicit Path(const GpsTrack& track);
    explicit Path(const GpsRoute& route);
    Path& operator=(const Path&) = delete;
    // Frees the points, the drawables and the tile tree with its segments.
    ~Path() override;

    // Makes this path a copy of the other with only the points first..last (clamped to its points).
    void copyFrom(const Path& other, int first, int last);
    // The translated default name of a draw type.
    static QString defaultName(int drawType);

    KtGeoObject* clone() const override;
    void setLink(const QString& link) override;
    // Undoable; runs of relinks (renames) merge into one step.
    void changeLink(const QString& link) override;
    void setName(const QString& name) override;
    void changeName(const QString& name) override;
    void setSelected(bool selected) override;
    bool isSelected() const override;
    DrawableObject* drawable2D() const override;
    DrawableObject* drawable3D() const override;
    // The path's values after the base values: width, draw type, points, the drawables' look and the
    // route planner's data (routing points in map coordinates and geographically).
    void writeXML(XML_File& element) const override;
    // False for a draw type other than 5 to 7, a missing "PathPoints" element or "Point", or a
    // drawable that cannot be read; what was read before stays.
    bool readXML(XML_File& element) override;
    void addToScene(DispManager* dispManager2D, DispManager* dispManager3D) override;
    void removeFromScene() override;
    // Every point's geographic position through the point's setter again, then the segment index.
    void updateCoordinates() override;
    // True when a segment of the path (for areas also the closing one) meets the box.
    virtual bool intersects(const BBox2D& region) const;

    PathDrawable2D* pathDrawable2D() const { return drawable2DPtr.get(); }
    PathDrawable3D* pathDrawable3D() const { return drawable3DPtr.get(); }

    // Draw type and style.
    int drawType() const { return drawTypeValue; }
    void setDrawType(int drawType);
    // Takes the path out of its list and puts it back at the same place with the new type.
    void changeDrawType(int drawType);
    RGBAColor pathColor(int selector, bool& ok) const;
    RGBAColor pointColor(int selector, bool& ok) const;
    RGBAColor markingColor(int selector, bool& ok) const;
    double alpha(int selector, bool& ok) const;
    void setPathColor(int selector, const RGBAColor& color);
    void setPointColor(int selector, const RGBAColor& color);
    void setMarkingColor(int selector, const RGBAColor& color);
    void setAlpha(int selector, double alpha);
    double widthFactor() const { return width; }
    void setWidthFactor(double factor);

    // Points and selection.
    int pointCount() const { return static_cast<int>(points.size()); }
    PathPoint* pointAt(int index) const;
    LinkedPathPoint* linkedPointAt(int index) const;
    // Requires a valid index.
    P2D pointPosition(int index) const;
    int currentPointIndex() const { return currentPoint; }
    void selectPoint(int index, bool clearFirst);
    void togglePointSelection(int index);
    void selectPointRange(int from, int to);
    void selectAllPoints();
    void clearPointSelection();
    bool isPointSelected(int index) const;
    // Counted afresh only while the path is marked modified; the cached count otherwise.
    int selectedPointCount();
    // Reports the change to the manager and raises the points-changed flag, which the track
    // profile reads and clears when it has taken the new points over.
    void notifyPointChanged(int index);
    bool pointsChanged() const { return pointsChangedFlag; }
    void setPointsChanged(bool changed) { pointsChangedFlag = changed; }
    bool isNearPoint(int index, const P2D& position) const;
    // The nearest point within radius pixels of the 2D view (the lower index on a tie); -1 for none.
    int pointNear(const P2D& position, int radius) const;
    bool allPointsHaveTime() const;
    bool anyPointHasTime() const;
    bool anyPointHasHeight() const;
    bool anyPointHasInclination() const;
    bool anyPointHasSpeed() const;
    bool anyPointHasPulse() const;
    bool anyPointHasWatt() const;
    bool anyPointHasRpm() const;

    // Appends a copy of the point and answers its index. With defer the caller rebuilds what it needs
    // later; otherwise the drawables, bridge heights and segment index are brought up to date, in
    // time independent of the path's length when the path was up to date before (a line built point
    // by point is linear): only a section that the new point ends is computed.
    int appendPoint(const PathPoint& point, bool defer);
    std::vector<P2D> mapPositions() const;

    // Measurements on the map positions (metres; the area in square kilometres).
    double length() const;
    // True when every point carries a date and time (also for a path without points).
    bool allPointsTimed() const;
    double perimeter() const;
    double selectedLength() const;
    // Both lengths, as length() and selectedLength() give them, in one walk of the points.
    void measureLengths(double& total, double& selected) const;
    double area() const;
    BBox2D boundingBox() const;

    // Geometry bookkeeping.
    void updateGeometry(bool drawableOnly);
    void updateDrawables();
    void refresh3D(bool rebuild);
    PathSegment* firstSegment(int level) const;
    void clearSegments();
    void setupQuadtree(const BBox2D& box, int maxLevel);
    PathQuadtree* quadtree() const { return tree.get(); }
    void markSegmentsStale() { segmentStateValue += 2; }
    // 1 while the segments match the points; 0 after clearSegments.
    int segmentState() const { return segmentStateValue; }
    bool displayListsStale() const { return listsStale; }
    void setDisplayListsStale(bool stale) { listsStale = stale; }
    // Rebuilds the segments of every level unless they are current; true when it rebuilt them. A
    // point outside the tile tree gets no segment; the line goes on at the next point inside it.
    // Inconsistencies of the index are written to the error stream and skipped.
    bool buildSegments();
    // A terrain tile drawn in this frame: the path's tile of that key joins the tiles its 3D drawable
    // draws next, draped on the terrain first when its segments changed. Nothing for a key the path
    // has no tile of, or without terrain.
    void queueTerrainTile(std::uint32_t tileKey, std::int32_t tileIndex);
    // Draws the queued tiles' segments with the style (deleting stale display lists first) and
    // empties the queue; needs the 3D view's GL context.
    void drawQueuedTiles(const PathDrawStyle& style);
    void clearTileQueue();
    const std::vector<PathQuadTile*>& tileDrawQueue() const { return tileQueue; }
    // Deletes the display list of every segment and clears the stale mark.
    void deleteDisplayLists();

    // Bridge sections (runs of bridge modes 3, 1 ... 1, 4; 2 where two sections meet).
    void computeBridgeHeights(int start, int end);
    // Every section; afterwards the heights count as current for all points.
    void updateAllBridgeHeights();
    void updateBridgeHeightsAround(int index);

    // Editing without undo. Each ends by marking the path modified, updating its geometry and
    // announcing a point change unless its comment says otherwise.
    // The place must lie in 0..pointCount().
    int insertPoint(int index, const PathPoint& point);
    int insertPointAfter(int index, const PathPoint& point);
    // Requires a valid index.
    void removePoint(int index);
    void removeSelectedPoints();
    void removeAllPoints();
    // Takes the point over (and deletes it); the new point has no height. Requires a valid index.
    void replacePoint(int index, PathPoint* point);
    // Requires a valid index; announces the index.
    void movePoint(int index, const P2D& mapPosition);
    void moveSelectedPoints(const V2D& offset);
    // No announcement.
    void reverse();
    // Only announces.
    void clearHeights();
    // Marks the selected run as a bridge section; false (nothing changed) when the selection does
    // not make one. Neither marks the path modified nor announces.
    bool markSelectedSection();
    bool unmarkSelectedSections();
    void dissolveSectionAt(int index);
    void unmarkSectionAt(int index);

    // Links of path points to point objects.
    int updateLinkedPointList();
    int linkedPointIndex(int n) const;
    KtGUID linkedPointId(int n) const;
    void registerLinks();
    int moveLinkedPoints(const KtGUID& id, const P2D& mapPosition);
    void unlinkPoints(const KtGUID& id);

    // Routing data of the route planner.
    int routingParameterCount() const { return static_cast<int>(routingParameters.size()); }
    bool routingParameter(int index, QString& key, int& value) const;
    void setRoutingParameter(const QString& key, int value);
    void clearRoutingParameters() { routingParameters.clear(); }
    int routingPointCount() const { return static_cast<int>(routingPoints.size()); }
    // Requires a valid index.
    RoutingPathPoint& routingPoint(int index) { return routingPoints.at(static_cast<std::size_t>(index)); }
    const RoutingPathPoint& routingPoint(int index) const { return routingPoints.at(static_cast<std::size_t>(index)); }
    void addRoutingPoint(const RoutingPathPoint& point) { routingPoints.push_back(point); }
    void clearRoutingPoints() { routingPoints.clear(); }
    bool takeFlaggedRoutingPointName(QString& name);
    bool isCurrentRoute() const { return currentRoute; }
    void setCurrentRoute(bool value) { currentRoute = value; }

    // The track profile's marker.
    void setProfileMarkerVisible(bool visible);
    bool isProfileMarkerVisible() const { return markerShown; }
    void setProfileMarkerPosition(const P2D& mapPosition);
    // The profile window's names of the two setters.
    void setProfileMarkPoint(const P2D& mapPosition) { setProfileMarkerPosition(mapPosition); }
    void setProfileMarkVisible(bool visible) { setProfileMarkerVisible(visible); }
    P2D profileMarkerPosition() const { return markerPosition; }

    // The key of the last undoable point move.
    int moveKey() const { return lastMoveKey; }
    void setMoveKey(int key) { lastMoveKey = key; }

    // GPS records; the caller owns what is returned. Track points keep the points' times and
    // measured values. Nameless route waypoints are named "WP" (with the prefix character unless
    // it is 0), names made unique by a number. The list conversions cut the path into parts of at
    // most maxPoints points named after the path with "_1", "_2", ...; maxPoints below 1 makes one
    // part.
    std::unique_ptr<GpsTrack> toGpsTrack() const;
    std::unique_ptr<GpsRoute> toGpsRoute(char prefix) const;
    QVector<GpsTrack> toGpsTracks(int maxPoints) const;
    QVector<GpsRoute> toGpsRoutes(char prefix, int maxPoints) const;
    // Appends one route of the path to the list, its name and waypoint names unique in the list;
    // with reduce, a path of more than maxPoints points keeps the points that follow it best.
    void appendGpsRoute(QVector<GpsRoute>& routes, char prefix, int maxPoints, bool reduce) const;

    // Undo. The state is captured before an edit and kept in a command on the undo stack; applying
    // it makes the path equal to it again (positions from the geographic ones) and rebuilds the
    // segment index. Edits of the merging kinds (transparency, name, link, width, point moves of one
    // key) continue the running step while the path's edit kind stays theirs. An undo never gives
    // back a path without points: a change of an empty path (its first point, or the route that a
    // routing path receives) makes no step of its own when the last step brought the path into the
    // object list or emptied it; it belongs to that step, whose undo then takes the path away or
    // gives back its points.
    PathState captureState() const;
    void applyState(const PathState& state);
    void insertPointUndoable(int index, const PathPoint& point);
    void insertPointAfterUndoable(int index, const PathPoint& point);
    void appendPointUndoable(const PathPoint& point);
    void removePointUndoable(int index);
    void removeSelectedPointsUndoable();
    void clearHeightsUndoable();
    void reverseUndoable();
    void setWidthFactorUndoable(double factor);
    void setAlphaUndoable(int selector, float alpha);
    void setPathColorUndoable(int selector, const RGBAColor& color);
    void setPointColorUndoable(int selector, const RGBAColor& color);
    void setMarkingColorUndoable(int selector, const RGBAColor& color);
    void movePointUndoable(int index, const P2D& mapPosition);
    void moveSelectedPointsUndoable(const V2D& offset, int key);
    // Records the current state as an undo step titled with the name and the text, for callers that
    // change the path afterwards through the operations without undo; no step for an empty path
    // whose change belongs to the last step (above).
    void pushChangeCommand(const QString& text);

    // Joins the other path onto this one at their current points, which must be end points; the
    // other path is taken out of the object list and deleted. False, with nothing changed, when the
    // join is refused. The undoable join records the object list first, and only for a join that
    // is done.
    bool join(Path* other);
    bool joinUndoable(Path* other);
    // A new path, not in the object list, with this path's look and data and copies of the points
    // first..last (clamped); a fresh identifier. The caller owns it.
    Path* createSubPath(int first, int last) const;

private:
    void init();
    // A new, empty tile tree over the terrain's box and depth (none without terrain).
    void newQuadtree();
    void applySettings(int drawType);
    std::vector<PathPoint*> pointList() const;
    void deletePoints();
    void finishEdit();
    int insertAt(int place, const PathPoint& point);
    void extendSegmentsWith(LinkedPathPoint* point);
    // The section that the last point ends, if it ends one (its mode an end or a joint, the nearest
    // section point before it a start or a joint).
    void computeBridgeHeightsOfLast();
    void readRoutingData(XML_File& element);
    // The title of an undo step: the name and the translated suffix.
    QString stepTitle(const char* suffix) const;
    // The title of the point edits, by draw type; empty for another draw type.
    QString pointStepTitle(const char* lineSuffix, const char* areaSuffix) const;
    // Starts the undo step of an edit of a merging kind (and key) unless it continues the running one.
    void beginMergingEdit(int kind, const char* suffix, int key = 0);
    // Captures, changes, and pushes a step with the title (the change runs before the push).
    template<class Change> void changeThenPush(const QString& title, Change change);
    template<class Change> void colourEdit(const char* suffix, Change change);
    // Whether a change of the path, empty now, belongs to the last step done: the step brought the
    // path into the list, or is an edit of the path that began with points (so it, or a change
    // without undo since, emptied the path).
    bool emptyChangeBelongsToLastStep() const;
    // A point added as an undo step of its own, or, for the first point of a path whose change
    // belongs to the last step, as part of that step.
    template<class Change> void addPointUndoable(Change change);

    int drawTypeValue = lineType;
    bool pointsChangedFlag = false;
    std::unique_ptr<PathDrawable2D> drawable2DPtr;
    std::unique_ptr<PathDrawable3D> drawable3DPtr;
    std::vector<LinkedPathPoint*> points; // owned
    int currentPoint = -1;
    bool markerShown = false;
    P2D markerPosition;
    double width = 1.0;
    std::unique_ptr<PathQuadtree> tree;
    std::vector<PathQuadTile*> tileQueue; // tiles of tree, drawn next frame
    // The copy of the first point that closes an area while its index is built; segments refer to it
    // until the index is cleared.
    std::unique_ptr<LinkedPathPoint> closingPoint;
    int selectedCount = 0;
    std::vector<int> linkedPoints;
    std::vector<RoutingPathParameter> routingParameters;
    std::vector<RoutingPathPoint> routingPoints;
    int lastMoveKey = 0;
    int segmentStateValue = 0;
    // The number of leading points whose bridge sections were computed last (updateAllBridgeHeights
    // or an append that was not deferred); -1 after the points were replaced. An append to exactly
    // these points needs to compute only the section it ends.
    int bridgeHeightsCurrent = -1;
    bool listsStale = false;
    bool currentRoute = false;
};
