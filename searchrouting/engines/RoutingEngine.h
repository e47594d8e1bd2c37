#pragma once

#include "geometry/base/BBox2D.h"
#include "mapdata/manager/FeatureDatabaseUser.h"

#include <cstdint>

class SQLConnection;

// The route planner's hold on the feature database: its street graph loader reads the street graph
// through the feature manager's connection, over the manager's data box and down to its deepest
// tile level. The route itself and the graph come with the routing issue. GUI thread.
class RoutingEngine : public FeatureDatabaseUser {
public:
    static RoutingEngine* instance();

    // Drops the current route and lets go of the connection.
    void releaseDatabase();
    // Takes the manager's connection, data box and deepest level ("DEFLEVEL").
    void attachDatabase();

    SQLConnection* getConnection() const { return connection; }
    BBox2D getDataBox() const { return dataBox; }
    std::int32_t getDeepestLevel() const { return deepestLevel; }

    void releaseFeatureDatabase() override { releaseDatabase(); }
    void attachFeatureDatabase() override { attachDatabase(); }

private:
    SQLConnection* connection = nullptr;  // the feature manager's
    BBox2D dataBox;
    std::int32_t deepestLevel = 0;
};

// Registers the route planner and both search engines (the older one first) with the feature
// manager; the program does so at start, before it opens the feature database.
void registerFeatureDatabaseUsers();
