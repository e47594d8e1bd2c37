#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/tests/TerrainFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Reads the height clusters of the open cluster database back and checks the model they form.
namespace terrain_fixture {

struct StoredCluster {
    int32_t level, minLayer, maxLayer, normalIndex;
    int64_t left, bottom; // finest-layer point indices from the tie point (0, 0)
    int32_t n;
    std::vector<int16_t> heights;
};

inline std::vector<StoredCluster> ReadClusters()
{
    std::vector<StoredCluster> clusters;
    dbCursor<DbDTMCluster> cursor;
    for (DbDTMCluster* record = cursor.select() > 0 ? cursor.get() : nullptr; record != nullptr;
         record = cursor.next()) {
        StoredCluster cluster;
        cluster.level = record->m_discretizationLevel;
        cluster.minLayer = record->m_minLayer;
        cluster.maxLayer = record->m_maxLayer;
        cluster.normalIndex = record->m_normalPatchIdx;
        cluster.left = std::llround(DbDTMCluster::CoordToDegrees(record->m_wgsRect.boundary[0]) / kPixel);
        cluster.bottom = std::llround(DbDTMCluster::CoordToDegrees(record->m_wgsRect.boundary[1]) / kPixel);
        cluster.n = record->m_numPointsPerRow;
        for (size_t i = 0; i < record->m_heights.size(); i++)
            cluster.heights.push_back(record->m_heights[i]);
        clusters.push_back(cluster);
    }
    return clusters;
}

// Every border point of every cluster, by finest-layer index: all clusters that have a point there
// on their border must agree. Returns the first disagreement as text, empty when there is none.
inline std::string FindBorderMismatch(const std::vector<StoredCluster>& clusters)
{
    std::map<std::pair<int64_t, int64_t>, int16_t> seen;
    for (const StoredCluster& cluster : clusters)
        for (int32_t r = 0; r < cluster.n; r++)
            for (int32_t c = 0; c < cluster.n; c++) {
                if (r != 0 && c != 0 && r != cluster.n - 1 && c != cluster.n - 1)
                    continue;
                const std::pair<int64_t, int64_t> key(
                    cluster.left + (int64_t(c) << cluster.level), cluster.bottom + (int64_t(r) << cluster.level));
                const int16_t value = cluster.heights[c + cluster.n * r];
                auto found = seen.find(key);
                if (found == seen.end())
                    seen[key] = value;
                else if (found->second != value)
                    return "point (" + std::to_string(key.first) + "," + std::to_string(key.second)
                        + "): " + std::to_string(found->second) + " and " + std::to_string(value) + " on level "
                        + std::to_string(cluster.level);
            }
    return std::string();
}

// For each layer, how many stored clusters serve the centre of every finest cell of the area
// [left, right) x [bottom, top) (finest indices): exactly one is right.
inline std::string FindCoverageFault(const std::vector<StoredCluster>& clusters, int64_t left, int64_t bottom,
    int64_t right, int64_t top, int32_t layers)
{
    for (int32_t layer = 0; layer < layers; layer++)
        for (int64_t y = bottom; y < top; y++)
            for (int64_t x = left; x < right; x++) {
                int count = 0;
                for (const StoredCluster& cluster : clusters) {
                    const int64_t span = int64_t(cluster.n - 1) << cluster.level;
                    if (cluster.minLayer <= layer && layer <= cluster.maxLayer && x >= cluster.left
                        && x < cluster.left + span && y >= cluster.bottom && y < cluster.bottom + span)
                        count++;
                }
                if (count != 1)
                    return "layer " + std::to_string(layer) + " cell (" + std::to_string(x) + "," + std::to_string(y)
                        + "): " + std::to_string(count) + " clusters";
            }
    return std::string();
}

// The largest distance of a cluster's heights from the surface, over the clusters that lie within
// the area (finest indices).
inline double MaxSurfaceDistance(
    const std::vector<StoredCluster>& clusters, int64_t left, int64_t bottom, int64_t right, int64_t top, int32_t level)
{
    double worst = 0.0;
    for (const StoredCluster& cluster : clusters) {
        const int64_t span = int64_t(cluster.n - 1) << cluster.level;
        if (cluster.level != level || cluster.left < left || cluster.bottom < bottom || cluster.left + span > right
            || cluster.bottom + span > top)
            continue;
        for (int32_t r = 0; r < cluster.n; r++)
            for (int32_t c = 0; c < cluster.n; c++) {
                const double x = (cluster.left + (int64_t(c) << cluster.level)) * kPixel;
                const double y = (cluster.bottom + (int64_t(r) << cluster.level)) * kPixel;
                worst = std::max(worst, std::fabs(cluster.heights[c + cluster.n * r] - Surface(x, y)));
            }
    }
    return worst;
}

} // namespace terrain_fixture
