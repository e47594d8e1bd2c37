/*
 * Runs the terrain job from configuration to stored normals. Run fills a configuration, commits
 * its record, lets the compilation world build the model and, if that succeeds, turns the occupied
 * latitude rings into sine and cosine tables in the cluster database. The statistic links the last
 * two stages: it says which layers and rings received clusters. The order matters, since the
 * configuration must be filled before it is recorded and the statistic must be taken before the
 * world is reset. The state shared between runs in this code is the atomic pointer to the
 * configuration source.
 */
#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationWorld.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kTerrainStageCode = 0x10000200;

bool BuiltInTerrainConfiguration(DTMConfiguration& config, const ZtString& sourceDirectory)
{
    return config.SetDefaults(sourceDirectory);
}

std::atomic<DTMHandlerFI::ConfigurationSource> g_terrainConfigurationSource { nullptr };

// Turns a sine or cosine into a whole number of billionths: 0.5 becomes 500000000. The argument
// must lie in [-1, 1]; the results, at most 1000000000 in magnitude, then fit into int32.
int32_t TerrainNormalComponent(double value)
{
    return static_cast<int32_t>(std::lround(1e9 * value));
}

} // namespace

void DTMHandlerFI::SetConfigurationSource(ConfigurationSource source)
{
    g_terrainConfigurationSource.store(source, std::memory_order_release);
}

bool DTMHandlerFI::Run(const ZtString& sourceDirectory)
{
    // Read once, so a source installed during the run takes effect with the next one. The acquire
    // pairs with the release in SetConfigurationSource, which makes what the installing thread
    // wrote beforehand visible here.
    ConfigurationSource source = g_terrainConfigurationSource.load(std::memory_order_acquire);
    std::unique_ptr<DTMConfiguration> config(new DTMConfiguration);
    // Accomplish's verdict is the world's to act on: Prepare checks the configuration again.
    (source != nullptr ? source : &BuiltInTerrainConfiguration)(*config, sourceDirectory);
    config->Print(kTerrainStageCode);
    // Recorded and committed ahead of the compilation, so the record stays in the database even if
    // the model fails.
    WriteConfiguration(*config);

    std::unique_ptr<DTMCompilationWorld> world(new DTMCompilationWorld);
    // Compile runs only after a successful Prepare; a failure of either takes the same branch
    // below.
    const bool compiled = world->Prepare(*config) && world->Compile();
    if (!compiled) {
        // A partial model must not reach the terrain export.
        LogIndentedLine(kTerrainStageCode, u'-', 0, 50);
        GetLogger()->Print(kTerrainStageCode, "ERROR: DTMHandlerFI::Run:");
        GetLogger()->Print(kTerrainStageCode, "  compilation of the terrain model failed; no normal clusters written");
        WK_ASSERT(false);
        world->Reset();
        return false;
    }
    // Constructed before Reset, because WriteNormalClusters still needs the ring ranges once the
    // world has been emptied.
    const DTMCompilationStatistic statistic(world->GetStatistic());
    world->Reset();
    return WriteNormalClusters(*config, statistic);
}

void DTMHandlerFI::WriteConfiguration(const DTMConfiguration& config)
{
    DateTime now;
    now.SetToNow();
    DbDTMConfiguration record;
    // A reference into the record: what is set through it is part of what the insert below stores.
    DbDTMProperties& properties = record.m_dbProperties;
    properties.m_year = static_cast<uint16_t>(SecureCast<int16_t>(now.m_year));
    properties.m_month = SecureCast<uint16_t>(static_cast<int32_t>(now.m_month));
    properties.m_day = SecureCast<uint16_t>(static_cast<int32_t>(now.m_day));
    properties.m_hours = SecureCast<uint16_t>(static_cast<int32_t>(now.m_hour));
    properties.m_minutes = SecureCast<uint16_t>(static_cast<int32_t>(now.m_minute));
    properties.m_seconds = SecureCast<uint16_t>(static_cast<int32_t>(now.m_second));
    properties.m_srcDirectory = config.m_sourceDirectory.ToUtf16();
    properties.m_wgsTiePointX = DbDTMCluster::DegreesToCoord(config.m_tieX);
    properties.m_wgsTiePointY = DbDTMCluster::DegreesToCoord(config.m_tieY);
    record.m_numPointsPerClusterRow = static_cast<uint16_t>(SecureCast<int16_t>(config.m_numPointsPerClusterRow));
    record.m_topAccuracy = static_cast<uint16_t>(SecureCast<int16_t>(config.m_topAccuracy));
    record.m_seaLevelFlag = config.m_seaLevelFlag;
    // A negative layer count gives an empty table; cast straight to size_t it would ask for a
    // gigantic one.
    std::vector<DbDTMLayer> layers(static_cast<size_t>(std::max(0, config.m_numDLayers)));
    for (size_t layer = 0; layer < layers.size(); layer++) {
        const double width = config.GetLayer(static_cast<int32_t>(layer)).GetGridWidth();
        layers[layer].m_wgsGridWidth = DbDTMCluster::DegreesToCoord(width);
        // N points span N - 1 cells: a grid width of 0.5 degrees with 17 points per row gives a
        // cluster 8 degrees wide.
        layers[layer].m_wgsClusterWidth = DbDTMCluster::DegreesToCoord(width * (config.m_numPointsPerClusterRow - 1));
        layers[layer].m_accuracy = 0;
    }
    record.m_layers.assign(layers.data(), layers.size());
    WK_ASSERT(record.m_layers.size() == layers.size());
    insert(record);
    ProDatabase::GetClusterDatabase().commit();

    LogIndentedLine(kTerrainStageCode, u'-', 0, 50);
    GetLogger()->Print(kTerrainStageCode, "Cluster Database Time Stamp: %u (%02u/%02u/%u, %02u:%02u:%02u)",
        record.GetTimeStamp(), properties.m_day, properties.m_month, properties.m_year, properties.m_hours,
        properties.m_minutes, properties.m_seconds);
}

bool DTMHandlerFI::WriteNormalClusters(const DTMConfiguration& config, const DTMCompilationStatistic& statistic)
{
    Logger* log = GetLogger();
    const int32_t n = config.m_numPointsPerClusterRow;
    // The smaller count keeps the layer index in range for both the configuration and the
    // statistic.
    const int32_t layers = std::min(config.m_numDLayers, statistic.GetNumLayers());
    // Ring indices are inclusive at both ends, so rings 3 to 5 count as three. The sum has to
    // match the number of records written below, since it is the total of the progress display.
    int32_t total = 0;
    for (int32_t layer = 0; layer < layers; layer++)
        if (statistic.HasClusters(layer))
            total += statistic.GetMaxLatitudeIndex(layer) - statistic.GetMinLatitudeIndex(layer) + 1;
    LogIndentedLine(kTerrainStageCode, u'-', 0, 50);
    log->Print(kTerrainStageCode, "Writing Normal Clusters (%d):", total);
    ProgressXlog progress(0x10000002);
    progress.SetText(ZtString("Normal Clusters"));
    progress.Start(total, 10, 1800);

    const double radians = 0.017453292519943295;
    const float c = 1e-9f;
    // Largest deviations per axis over all layers and rings; they are only logged and do not
    // influence the result.
    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0;
    int32_t done = 0;
    std::vector<int32_t> sinPhi(static_cast<size_t>(n));
    std::vector<int32_t> cosPhi(static_cast<size_t>(n));
    std::vector<int32_t> sinTheta(static_cast<size_t>(n));
    std::vector<int32_t> cosTheta(static_cast<size_t>(n));
    for (int32_t layer = 0; layer < layers; layer++) {
        if (!statistic.HasClusters(layer))
            continue;
        const double clusterWidth = config.GetClusterWidth(layer);
        // Needs at least two points per row, otherwise this divides by zero.
        const double step = clusterWidth / (n - 1);
        for (int32_t v = statistic.GetMinLatitudeIndex(layer); v <= statistic.GetMaxLatitudeIndex(layer); v++) {
            DbDTMNormalCluster record;
            record.m_discretizationLayer = layer;
            record.m_latitudeIndex = v;
            record.SetPointsPerRow(static_cast<uint32_t>(SecureCast<int16_t>(n)));
            for (int32_t q = 0; q < n; q++) {
                // The longitudes start at the tie point and do not depend on the ring, so the phi
                // tables repeat from record to record within a layer. Only the latitudes move with
                // v: with clusters 8 degrees wide and a tie latitude of 0, ring 2 runs from 16 to
                // 24 degrees, and its last row is the first row of ring 3.
                const double longitude = (config.m_tieX + q * step) * radians;
                const double latitude = (config.m_tieY + v * clusterWidth + q * step) * radians;
                sinPhi[q] = TerrainNormalComponent(std::sin(longitude));
                cosPhi[q] = TerrainNormalComponent(std::cos(longitude));
                sinTheta[q] = TerrainNormalComponent(std::sin(latitude));
                cosTheta[q] = TerrainNormalComponent(std::cos(latitude));
            }
            record.m_sinPhi.assign(sinPhi.data(), sinPhi.size());
            record.m_cosPhi.assign(cosPhi.data(), cosPhi.size());
            record.m_sinTheta.assign(sinTheta.data(), sinTheta.size());
            record.m_cosTheta.assign(cosTheta.data(), cosTheta.size());
            insert(record);
            // What a reader rebuilds in single precision from the stored integers.
            for (int32_t j = 0; j < n; j++) {
                const double longitude = (config.m_tieX + j * step) * radians;
                for (int32_t i = 0; i < n; i++) {
                    const double latitude = (config.m_tieY + v * clusterWidth + i * step) * radians;
                    const double x = std::cos(longitude) * std::cos(latitude);
                    const double y = std::sin(longitude) * std::cos(latitude);
                    const double z = std::sin(latitude);
                    // Each integer is scaled to float before the multiplication, so the deviation
                    // measured contains the rounding to billionths as well as that of float32. The
                    // record has already been inserted; this loop only measures.
                    const float xf = static_cast<float>(cosPhi[j] * c) * static_cast<float>(cosTheta[i] * c);
                    const float yf = static_cast<float>(sinPhi[j] * c) * static_cast<float>(cosTheta[i] * c);
                    const float zf = static_cast<float>(sinTheta[i] * c);
                    dX = std::max(dX, std::fabs(x - xf));
                    dY = std::max(dY, std::fabs(y - yf));
                    dZ = std::max(dZ, std::fabs(z - zf));
                }
            }
            progress.Step(done++, false);
        }
    }
    log->Print(kTerrainStageCode, "Accomplishing DTM normal clusters ...");
    // The indexes are created once, after the last insert, and the commit that follows closes the
    // whole series of normal clusters.
    DbDTMNormalCluster::CreateIndexes();
    ProDatabase::GetClusterDatabase().commit();
    log->Print(kTerrainStageCode, " ... done");
    log->Print(kTerrainStageCode, "Maximum deviations caused by float32 and integer format:");
    log->Print(kTerrainStageCode, "  dX: %.3e", dX);
    log->Print(kTerrainStageCode, "  dY: %.3e", dY);
    log->Print(kTerrainStageCode, "  dZ: %.3e", dZ);
    return true;
}
