#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/RouteStop.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DrawableObject;
class Path;
class POI;
class QEvent;
class QObject;
class RoutingLite;
class SQLConnection;

// The route planner: its hold on the feature database (its street graph loader reads the street graph
// through the feature manager's connection, over the manager's data box and down to its deepest tile
// level), its language, the pictures and placement of its route markers, its hidden start and
// destination flags, and the route being edited: the route points, the routing path they are
// calculated into, and the routing parameters. Every edit recalculates before it returns and posts
// RoutingEngineEvents (1103) to the receiver. Each segment is searched over the street graph by its
// RoutingLite on a worker thread while calculate() lets Qt process events. GUI thread.
//
// The route operations are virtual: tests put a scripted planner in the process-wide place
// (install) and drive the routing windows through it.
class RoutingEngine : public FeatureDatabaseUser {
public:
    // The process-wide planner, created on first use and kept to the end of the process.
    static RoutingEngine* instance();
    ~RoutingEngine() override;

    // Drops the current route and lets go of the connection.
    void close();
    // Takes the manager's connection, data box and deepest level ("DEFLEVEL").
    void openDatabase();
    // The same with the given ones: the street graph loader reads the parameter table.
    void openDatabase(SQLConnection* connection, const BBox2D& box, std::int32_t level);
    // After the feature database was opened for another product: the connection again, and the
    // flags' pictures and places renewed.
    void refreshForProduct();

    SQLConnection* getConnection() const { return connection; }
    BBox2D getDataBox() const { return dataBox; }
    std::int32_t getDeepestLevel() const { return deepestLevel; }

    void releaseFeatureDatabase() override { close(); }
    void attachFeatureDatabase() override { openDatabase(); }

    void setLanguageId(int languageId);
    void setFlags2Filter(bool on);
    // The folder of the numbered via flag pictures, ending in "/"; the application data folder's
    // "Routing/" unless set.
    void setFlagFolder(const QString& folder) { flagFolder = folder; }
    // The picture "flag_yellow_<n>.tif" of via point n: drawn once from "data/flag_yellow.tif" with the
    // number centred in its box, then read from the file. Its file name, also when it could not be
    // written.
    QString numberedFlagPicture(int n) const;
    int languageId() const { return languageIdValue; }
    // The folder of the routing marker pictures, ending in "\".
    void setMarkerFolder(const QString& folder) { markerFolderValue = folder; }
    QString markerFolder() const { return markerFolderValue; }
    void setMarkerOffset2D(const P2D& offset) { markerOffset = offset; }
    void setMarkerSize2D(double size) { markerSize = size; }
    void setUseStreetType(bool use) { useStreetTypeValue = use; }
    void setMarkerFontSize(int size) { fontSize = size; }
    void setMarkerFontRect(int x, int y, int width, int height);
    // Takes over the feature manager's settings (connection, data box, deepest level): the last step
    // of setting the planner up at start and after a product switch.
    void takeOverFeatureSettings() { openDatabase(); }

    // The start and the destination flag: picture stops without a 3D sign ("data/flag_start.tif",
    // "data/flag_destination.tif"), scale factor 1.05, hidden, added to the 2D scene at priority 100
    // when there is one. They belong to the planner, not to the project's objects.
    void createFlags();
    POI* startFlag() const { return start.get(); }
    POI* destinationFlag() const { return destination.get(); }
    // The flags that exist, in the order start, destination; the one whose 2D or 3D sign is the
    // drawable (null for none); those selected on the map; and all of them deselected.
    // Via flag i belongs to route point i + 1; they are made on demand and then only hidden.
    std::vector<POI*> allFlags() const;
    POI* viaFlag(int index) const;
    POI* flagForDrawable(const DrawableObject* drawable) const;
    std::vector<POI*> selectedFlags() const;
    void deselectFlags();

    // The street name of a position: "<postal code> <place>, <street>" of the street whose reference
    // point lies nearest within 1000 map units, in UTF-8; empty when there is none or no database.
    QByteArray nameForPoint(double x, double y) const;
    // Places, names, shows and hides the flags after a change of the list.
    void updateFlags();
    // Writes the route stops (with the index of the path point each segment begins at) and the
    // parameters into the routing path.
    void storeRoutePoints();
    RoutingLite* routeSearch() const { return search.get(); }

    // The route stops. stopAt() is null out of range.
    virtual int stopCount() const;
    virtual const RouteStop* stopAt(int index) const;
    // A new start in front of the stops (the former start becomes a via point), or the only point.
    virtual void setStart(const P2D& position);
    // A new end point; nothing on an empty route.
    virtual void setDestination(const P2D& position);
    // A via point at the index (0 counts as 1); needs two stops and an index below their number.
    virtual void insertVia(int index, const P2D& position);
    // Moves the point (nothing out of range or for a move below 0.1 map units); renames it unless
    // its name was typed.
    virtual void moveStopTo(int index, const P2D& position);
    // Moves the point to index + offset within the list; the roles follow the new order.
    virtual void moveStop(int index, int offset);
    virtual void removeStop(int index);
    // The same for the point of the first selected route flag (start, destination, via points).
    virtual void removeSelectedStop();
    virtual void moveSelectedStopToFlag();
    // The name in UTF-8. No recalculation; nothing out of range.
    virtual void setStopName(int index, const QByteArray& name, bool byUser);
    // Removes the stops and empties the routing path, which stays the planner's.
    virtual void clearRoute();
    // Lets go of the routing path (it stays in the project) and removes the stops.
    virtual void finishEditing();
    // Takes the path's route points, segments and parameters for editing; null lets go. No search:
    // the stored segments count as calculated.
    virtual void editPath(Path* path);
    virtual Path* routingPath() const { return path; }
    // Calculates the segments not yet known into the routing path (needs a path and two stops).
    virtual void calculate();
    // Every segment afresh.
    virtual void recalculateAll();
    virtual void cancel();
    // True after a calculation in which a segment found no route.
    virtual bool noRouteFound() const { return noRoute; }
    virtual void clearOptions();
    // A parameter already set keeps its value.
    virtual void setOption(const QByteArray& key, std::int32_t value);
    // The parameters that the street database's parameter table describes; none without one.
    virtual std::vector<RoutingParameterInfo> parameterInfos() const;
    // The object that gets the RoutingEngineEvents; none are posted while it is null.
    virtual void setReceiver(QObject* receiver);
    // Where a via point at the position goes: after the nearest point when the next one lies no
    // farther than the previous one, else before it; 1 next to the start, the last index next to
    // the destination.
    int viaInsertIndex(const P2D& position) const;
    const std::vector<std::pair<QByteArray, std::int32_t>>& options() const { return optionValues; }

    // Tests: puts another planner in the process-wide place (null puts the own one back) and
    // answers the one that was there.
    static RoutingEngine* install(RoutingEngine* engine);

protected:
    RoutingEngine();
    // Searches the segment from point i to point i + 1 on the route search's worker, posting its
    // progress and letting Qt process events meanwhile; answers the search's result code and, above
    // 0, the segment. Tests of the windows put a scripted segment here.
    virtual std::int32_t searchSegment(int i, std::vector<P2D>& line);
    // Posts to the receiver, when there is one.
    void post(QEvent* event) const;

private:
    static std::unique_ptr<POI> makeFlag(const QString& picture, bool shown);
    // The segment from point i to point i + 1 into the path: taken over or searched afresh.
    void calculateSegment(int i);
    void appendToPath(const P2D& position);
    void hideFlags();
    // The flag of route point i: start, destination or via flag.
    POI* flagOfPoint(int index) const;
    int firstSelectedFlagPoint() const;

    std::vector<RouteStop> stops;
    std::vector<std::pair<QByteArray, std::int32_t>> optionValues;
    Path* path = nullptr; // the project's, while edited
    QObject* receiver = nullptr;
    bool calculating = false;
    bool cancelled = false;
    bool noRoute = false;

    SQLConnection* connection = nullptr; // the feature manager's
    BBox2D dataBox;
    std::int32_t deepestLevel = 0;
    int languageIdValue = 0;
    QString markerFolderValue;
    P2D markerOffset { 0, 0 };
    double markerSize = 0;
    bool useStreetTypeValue = false;
    int fontSize = 0;
    int fontRectX = 0, fontRectY = 0, fontRectWidth = 0, fontRectHeight = 0;
    std::unique_ptr<POI> start;
    std::unique_ptr<POI> destination;
    std::vector<std::unique_ptr<POI>> viaFlags;
    QString flagFolder;
    std::unique_ptr<RoutingLite> search;
};

// Registers the route planner and both search engines (the older one first) with the feature
// manager; the program does so at start, before it opens the feature database.
void registerFeatureDatabaseUsers();
