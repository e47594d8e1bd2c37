#pragma once

// Pieces of the terrain tests: a heightfield tile set written by the test (testsupport's analytic
// surface), opened as the model of a model manager, and waits for the tile set's loader thread.

#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"

#include "testsupport/HeightfieldFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace terraintest {

using heightfieldfixtures::Surface;
using heightfieldfixtures::TileSet;
using heightfieldfixtures::TileSetOptions;

// Runs the step until it answers true, for at most a minute (sanitized builds on a loaded machine
// load tiles slowly); false (and a failed test) when it never does.
template<class Step> bool within(Step step)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!step()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "timed out";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A tile set in a folder of its own, opened as the model of a manager whose reference point is the
// given one.
struct TerrainModel {
    explicit TerrainModel(const TileSetOptions& options = TileSetOptions(), const P2D& reference = P2D(0, 0))
    {
        set = heightfieldfixtures::writeHeightfieldTileSet(folder.path().string(), options);
        EXPECT_FALSE(set.configPath.empty()) << "the tile set could not be written";
        EXPECT_TRUE(model.open(set.configPath.c_str()));
        manager.setModel(&model);
        manager.setReferencePoint(reference);
    }

    // Acquires the tile and updates it until it has loaded (or can never load).
    std::uint32_t loadedTile(const std::string& key, const HeightfieldData* parent = nullptr)
    {
        const std::uint32_t handle = manager.acquireTile(key, parent);
        within([&] {
            manager.buildTile(handle);
            return !manager.isEmpty(handle) || !manager.mayLoad(handle);
        });
        return handle;
    }

    TempFolder folder { "terrain" };
    TileSet set;
    HeightfieldMRModel model;
    MRModelManager manager;
};

} // namespace terraintest
