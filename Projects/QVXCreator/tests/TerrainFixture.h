#pragma once

#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/tests/GeoTIFFTiles.h"

#include "ZtString/ZtString.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A small terrain for the compilation tests: pixels and finest grid cells of 1/128 degree, clusters
// of 5 x 5 points on three layers (the coarsest cluster 1/8 degree wide), tiles of 16 x 16 pixels
// (one coarsest cluster each) laid from (8, 48) eastwards and northwards, and an analytic surface,
// a tilted plane, sampled at the pixel centres.
namespace terrain_fixture {

constexpr double kPixel = 1.0 / 128.0;
constexpr int kTilePixels = 16;
constexpr double kTileDegrees = kTilePixels * kPixel;
constexpr double kWest = 8.0;
constexpr double kSouth = 48.0;

inline double Surface(double longitude, double latitude)
{
    return 100.0 + 800.0 * (longitude - kWest) + 400.0 * (latitude - kSouth);
}

// Tile (column, row) of the grid as "t<column><row>.tif" in the folder.
inline bool WriteSurfaceTile(const std::string& folder, int column, int row, uint16_t bitsPerSample = 16)
{
    const double left = kWest + column * kTileDegrees;
    const double top = kSouth + (row + 1) * kTileDegrees;
    std::vector<int16_t> samples(kTilePixels * kTilePixels);
    for (int y = 0; y < kTilePixels; y++)
        for (int x = 0; x < kTilePixels; x++)
            samples[x + y * kTilePixels]
                = static_cast<int16_t>(std::lround(Surface(left + (x + 0.5) * kPixel, top - (y + 0.5) * kPixel)));
    const std::string path = folder + "/t" + std::to_string(column) + std::to_string(row) + ".tif";
    return WriteElevationTile(path, kTilePixels, kTilePixels, samples, left, top, kPixel, kPixel, true, bitsPerSample);
}

// Every tile of a columns x rows grid but the one at (holeColumn, holeRow).
inline bool WriteSurfaceTiles(const std::string& folder, int columns, int rows, int holeColumn = -1, int holeRow = -1)
{
    bool ok = true;
    for (int row = 0; row < rows; row++)
        for (int column = 0; column < columns; column++)
            if (column != holeColumn || row != holeRow)
                ok = WriteSurfaceTile(folder, column, row) && ok;
    return ok;
}

// Settings of the tests; the configuration source below reads them (reset them with Settings()).
struct Settings {
    int32_t maxSystemSize = 2 * 17 * 17;
    bool seaLevel = false;
    bool holes = true;
    int32_t loggingFlags = 0;
    std::string loggingDirectory;
    int16_t minValidHeight = -32767;
    int16_t maxValidHeight = 32766;
};

inline Settings& CurrentSettings()
{
    static Settings settings;
    return settings;
}

// The small terrain in place of the built-in one.
inline bool SmallTerrain(DTMConfiguration& config, const ZtString& sourceDirectory)
{
    static const double kAccuracies[3] = { 4.0, 8.0, 16.0 };
    const Settings& settings = CurrentSettings();
    config.SetNumLayers(3, 3);
    config.m_numPointsPerClusterRow = 5;
    config.m_topAccuracy = 1;
    config.SetCellSizes(kPixel);
    config.SetAccuracies(kAccuracies, 3);
    config.m_seaLevelFlag = settings.seaLevel;
    config.m_treatSourceGridHoles = settings.holes;
    config.m_loggingDirectory = ZtString::FromUtf8(settings.loggingDirectory.c_str());
    config.m_extendedLoggingFlags = settings.loggingFlags;
    config.m_sourceDirectory = sourceDirectory;
    config.m_cropLeft = config.m_cropRight = config.m_cropTop = config.m_cropBottom = 0.0;
    if (settings.seaLevel) {
        config.m_cropLeft = kWest;
        config.m_cropRight = kWest + 2 * kTileDegrees;
        config.m_cropBottom = kSouth;
        config.m_cropTop = kSouth + kTileDegrees;
    }
    config.m_minValidHeight = settings.minValidHeight;
    config.m_maxValidHeight = settings.maxValidHeight;
    config.m_cgEpsilon = 1e-10;
    config.m_maxSystemSize = settings.maxSystemSize;
    return config.Accomplish();
}

} // namespace terrain_fixture
