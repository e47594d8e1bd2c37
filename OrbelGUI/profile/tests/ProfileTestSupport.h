#pragma once

#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Map positions in UTM zone 32 around (32500000, 5500000), about 49.6 degrees north; an empty
// elevation model and object list.
class ProfileFixture : public testing::Test {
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
        GeoObjectManager::instance()->clear();
        ElevationModel::instance()->clear();
    }
    void TearDown() override
    {
        GeoObjectManager::instance()->clear();
        CoordManager::instance()->reset();
        ElevationModel::instance()->clear();
    }

    static P2D at(double dx, double dy, double y0 = originY) { return P2D(originX + dx, y0 + dy); }

    // A point at an offset east of the origin; edit fills in values.
    static PathPoint point(double dx, const std::function<void(PathPoint&)>& edit = {}, double y0 = originY)
    {
        PathPoint p;
        p.setPosition(at(dx, 0, y0));
        if (edit)
            edit(p);
        return p;
    }
    // A path along the x axis through the offsets, not in the object list.
    static std::unique_ptr<Path> line(
        const std::vector<PathPoint>& points, const QString& name = QStringLiteral("Runde"))
    {
        auto path = std::make_unique<Path>(Path::lineType);
        path->setName(name);
        for (const PathPoint& p : points)
            path->appendPoint(p, true);
        return path;
    }
    // An elevation model of one plane: height = h0 + slope * (x - originX), over 20 km around the origin.
    static void planeModel(double h0, double slope = 0)
    {
        const int n = 3;
        std::vector<double> heights;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                heights.push_back(h0 + slope * (-10000 + c * 10000));
        ElevationModel::instance()->setSamples(BBox2D(at(-10000, -10000), at(10000, 10000)), n, n, heights);
    }
};

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
