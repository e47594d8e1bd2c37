#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "mapdata/manager/FeatureDatabaseUser.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DrawableObject;
class POI;
class SQLConnection;

// The route planner, as far as the program's start and the product switch set it up: its hold on
// the feature database (its street graph loader reads the street graph through the feature manager's
// connection, over the manager's data box and down to its deepest tile level), its language, the
// pictures and placement of its route markers, and its hidden start and destination flags. The
// street graph and the route search join it later. GUI thread.
class RoutingEngine : public FeatureDatabaseUser {
public:
    // The process-wide planner, created on first use and kept to the end of the process.
    static RoutingEngine* instance();
    ~RoutingEngine() override;

    // Drops the current route and lets go of the connection.
    void releaseDatabase();
    // Takes the manager's connection, data box and deepest level ("DEFLEVEL").
    void attachDatabase();

    SQLConnection* getConnection() const { return connection; }
    BBox2D getDataBox() const { return dataBox; }
    std::int32_t getDeepestLevel() const { return deepestLevel; }

    void releaseFeatureDatabase() override { releaseDatabase(); }
    void attachFeatureDatabase() override { attachDatabase(); }

    void setLanguageId(int languageId) { languageIdValue = languageId; }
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
    void takeOverFeatureSettings() { attachDatabase(); }

    // The start and the destination flag: picture points without a 3D sign ("data/flag_start.tif",
    // "data/flag_destination.tif"), scale factor 1.05, hidden, added to the 2D scene at priority 100
    // when there is one. They belong to the planner, not to the project's objects.
    void createFlags();
    POI* startFlag() const { return start.get(); }
    POI* destinationFlag() const { return destination.get(); }
    // The flags that exist, in the order start, destination; the one whose 2D or 3D sign is the
    // drawable (null for none); those selected on the map; and all of them deselected.
    std::vector<POI*> allFlags() const;
    POI* flagForDrawable(const DrawableObject* drawable) const;
    std::vector<POI*> selectedFlags() const;
    void deselectFlags();

private:
    RoutingEngine();
    static std::unique_ptr<POI> makeFlag(const QString& picture);

    SQLConnection* connection = nullptr;  // the feature manager's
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
};

// Registers the route planner and both search engines (the older one first) with the feature
// manager; the program does so at start, before it opens the feature database.
void registerFeatureDatabaseUsers();
