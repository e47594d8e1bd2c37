#pragma once

#include "TestObjects.h"

#include "engine3d/core/ElevationModel.h"
#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/PathSegment.h"

#include <gtest/gtest.h>

// A terrain of one height everywhere: the terrain point under every map position has that height.
class FlatTerrain : public TerrainQuery {
public:
    explicit FlatTerrain(double h = 0)
        : groundHeight(h)
    {
    }

    BBox2D area() const override { return BBox2D(P2D(-5000, -5000), P2D(5000, 5000)); }
    int32_t deepestLevel() const override { return 6; }
    BBox3D modelBoundingBox() const override { return BBox3D(P3D(-4000, -3000, 0), P3D(4000, 3000, 500)); }
    bool heightAt(const P2D&, double& height) const override
    {
        height = groundHeight;
        return true;
    }
    double heightScale() const override { return 1.0; }
    P3D terrainPointAt(const P2D& map) const override { return P3D(map.x, map.y, groundHeight); }
    void projectSegment(int32_t, PathSegment&) override { }

    double groundHeight;
};

// A flat terrain over a box of the map with a quadtree of the given deepest level. It drapes a
// segment by placing its reduced points at their scene positions, and counts what it was asked.
class MapTerrain : public TerrainQuery {
public:
    MapTerrain(const BBox2D& mapBox, int deepest, double h = 0)
        : box(mapBox)
        , deepestValue(deepest)
        , groundHeight(h)
    {
    }

    BBox2D area() const override { return box; }
    int32_t deepestLevel() const override { return deepestValue; }
    BBox3D modelBoundingBox() const override
    {
        return BBox3D(P3D(box.min.x, box.min.y, 0), P3D(box.max.x, box.max.y, 100));
    }
    bool heightAt(const P2D&, double& height) const override
    {
        height = groundHeight;
        return true;
    }
    double heightScale() const override { return scale; }
    P3D terrainPointAt(const P2D& map) const override { return P3D(map.x, map.y, groundHeight); }
    void projectSegment(int32_t tileIndex, PathSegment& segment) override
    {
        ++draped;
        lastTileIndex = tileIndex;
        for (const ReducedPoint& p : segment.reducedPoints())
            segment.vertices3D().push_back(PathSegment::scenePosition(p));
    }

    BBox2D box;
    int deepestValue;
    double groundHeight;
    double scale = 1.0;
    int draped = 0;
    int32_t lastTileIndex = -1;
};

// Map and scene in UTM zone 32 (eastings with the zone in front), the scene's origin at
// (32500000, 5500000) and the product's area 10 km around it; a 2D and a 3D display manager, an undo stack of 25 steps,
// an empty object list.
class GeoFixture : public testing::Test {
protected:
    static constexpr double originX = 32500000;
    static constexpr double originY = 5500000;

    void SetUp() override
    {
        CoordManager* coords = CoordManager::instance();
        coords->reset();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(originX, originY);
        coords->setArea(BBox2D(P2D(originX - 10000, originY - 10000), P2D(originX + 10000, originY + 10000)));
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        manager->setTerrainMediator(nullptr);
        manager->clear();
        stack = QtUndoStack::instance(1);
        stack->clear();
        stack->setUndoLimit(25);
        ElevationModel::instance()->clear();
    }
    void TearDown() override
    {
        stack->clear();
        manager->clear();
        manager->setTerrainMediator(nullptr);
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
        CoordManager::instance()->reset();
        ElevationModel::instance()->clear();
    }

    // A map position of the test area, relative to the scene origin.
    static P2D at(double dx, double dy) { return P2D(originX + dx, originY + dy); }

    TestDispManager view2D;
    TestDispManager view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
    QtUndoStack* stack = nullptr;
};

inline void expectColor(const RGBAColor& actual, const RGBAColor& expected, const char* what = "")
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}
