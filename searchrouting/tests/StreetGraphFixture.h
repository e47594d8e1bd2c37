#pragma once

// A small street graph in a feature database of its own: the edge, edge-to-tile, node and routing
// parameter tables, street polylines as VecData shapes and the quadtree's tile ids.

#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class StreetGraphFixture {
public:
    // The data box and the tile level of the graph: 4 km square in tiles of 1 km.
    static BBox2D extent() { return BBox2D(P2D(0, 0), P2D(4000, 4000)); }
    static constexpr int level = 2;

    StreetGraphFixture()
        : folder("streetgraph")
    {
        connection.setPath(folder.file("features.db").c_str());
        EXPECT_TRUE(connection.open());
        run("PRAGMA synchronous = OFF");
        run("CREATE TABLE FeatureStreetR (id INTEGER PRIMARY KEY, startpoint_id INTEGER, endpoint_id INTEGER, "
            "heightdifference_up INTEGER, heightdifference_down INTEGER, direction INTEGER, length REAL, Typ INTEGER, "
            "Flags2 INTEGER, VecData BLOB, Surface INTEGER, SurfaceBack INTEGER)");
        run("CREATE TABLE FeatureStreetR_TreeID (to_id INTEGER, TreeID INTEGER)");
        run("CREATE TABLE FeatureStreetSpecialR (ID INTEGER PRIMARY KEY, lon REAL, lat REAL, TreeID INTEGER, "
            "LowTreeID INTEGER)");
        run("CREATE TABLE TrackObjectParameter (ID INTEGER, ColumnName TEXT, DataType TEXT, DisplayName TEXT, "
            "Description TEXT, EnumValues TEXT, DynamicLoad INTEGER, Config TEXT, UseParameter INTEGER, LangID "
            "INTEGER)");
    }

    static std::int32_t tileAt(double x, double y)
    {
        return static_cast<std::int32_t>(TreeId::at(extent(), x, y, level).getValue());
    }

    void run(const std::string& sql) { EXPECT_TRUE(connection.execute(sql.c_str())) << sql; }

    void addNode(int id, double x, double y)
    {
        run("INSERT INTO FeatureStreetSpecialR VALUES (" + std::to_string(id) + "," + std::to_string(x) + ","
            + std::to_string(y) + "," + std::to_string(tileAt(x, y)) + ",0)");
        positions[id] = P2D(x, y);
    }

    struct Edge {
        int id, start, end;
        double length; // km; below 0: the polyline's length
        int type = 1;
        int up = 0, down = 0, direction = 0, flags2 = 0, surface = 0, surfaceBack = 0;
        std::vector<P2D> inner = {}; // points between the two nodes
    };

    // The edge with its polyline from the start node over the inner points to the end node, listed in
    // the tiles of each of its points.
    void addEdge(const Edge& e)
    {
        SimpleStreetShape shape;
        shape.addPoint(positions[e.start]);
        for (const P2D& p : e.inner)
            shape.addPoint(p);
        shape.addPoint(positions[e.end]);
        const double length = e.length >= 0 ? e.length : shape.length() / 1000;
        std::unique_ptr<SQLPreparedCommand> insert(
            connection.prepare("INSERT INTO FeatureStreetR VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        const std::vector<std::uint8_t> blob = shape.toBlob();
        const int ints[] = { e.id, e.start, e.end, e.up, e.down, e.direction };
        for (int i = 0; i < 6; ++i)
            insert->bindInt(i, ints[i]);
        insert->bindDouble(6, length);
        insert->bindInt(7, e.type);
        insert->bindInt(8, e.flags2);
        insert->bindBlob(9, blob.data(), static_cast<int>(blob.size()));
        insert->bindInt(10, e.surface);
        insert->bindInt(11, e.surfaceBack);
        EXPECT_TRUE(insert->execute());
        std::set<std::int32_t> tiles;
        for (const P2D& p : shape.getPoints())
            tiles.insert(tileAt(p.x, p.y));
        for (std::int32_t tile : tiles)
            run("INSERT INTO FeatureStreetR_TreeID VALUES (" + std::to_string(e.id) + "," + std::to_string(tile) + ")");
    }

    void addParameter(int id, const std::string& columns, const std::string& type, const std::string& enumValues,
        const std::string& config, int language = 0)
    {
        run("INSERT INTO TrackObjectParameter VALUES (" + std::to_string(id) + ",'" + columns + "','" + type
            + "','Name " + std::to_string(id) + "','About " + std::to_string(id) + "','" + enumValues + "',0,'" + config
            + "',1," + std::to_string(language) + ")");
    }

    // A ladder of two streets along y = 0 and y = 1000 with rungs, nodes every km:
    //   5 --14-- 6
    //   |13      |15
    //   1 -10- 2 -11- 3 -12- 4      (y = 0 is the bottom row, shifted to y = 500 to stay inside the box)
    // Edges are 1 km long; 13 and 15 are the rungs between 2-5 and 6-3.
    void addLadder()
    {
        addNode(1, 500, 500);
        addNode(2, 1500, 500);
        addNode(3, 2500, 500);
        addNode(4, 3500, 500);
        addNode(5, 1500, 1500);
        addNode(6, 2500, 1500);
        addEdge({ 10, 1, 2, -1 });
        addEdge({ 11, 2, 3, -1 });
        addEdge({ 12, 3, 4, -1 });
        addEdge({ 13, 2, 5, -1 });
        addEdge({ 14, 5, 6, -1 });
        addEdge({ 15, 6, 3, -1 });
    }

    TempFolder folder;
    SQLiteConnection connection;
    std::map<int, P2D> positions;
};
