/*
 * Builds the layer configurations for lines, areas and 3D in one run and answers how strongly
 * edges and polygons are simplified on each zoom level. Rebuild fills the three configurations
 * from the default sets, adds extension sets chosen by the GDF configuration record, derives the
 * landmark folders and ends with a consistency check. The layers are initialised with a pointer to
 * the zoom level list that the constructor fills, and the two generalisation queries read that
 * same list. Every set goes through InsertInto, where the first set fixes the number of layers and
 * later ones must match it. Failures are logged and collected in a result flag while the run goes
 * on.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSets.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>
#include <string>

using namespace MapConfigurationSets;

namespace {

const uint32_t kMapCode = 0x10000200;
const uint32_t kErrorCode = 0x10000080;

// Keys of the 3D content pool.
const int32_t kLandmarkModelDirectory = 4;
// The root folder under this key is the input from which SetLandmarkModelDirectories derives the
// value under key 4, so the root must be in the pool first.
const int32_t kExternRootDirectory = 5;

// Drawing categories of the generalisation tables.
enum : int32_t {
    // These values number polygon categories, not edge categories: 10 is woodland here but a
    // waterway in kEdgeCategories. GetPolygonGeneralization compares them as ranges as well, so
    // rivers (5) and canals (6) are covered by lying between kLake and kHarbourPort.
    kAirportRoad = 0,
    kOcean = 3,
    kLake = 4,
    kHarbourPort = 7,
    kBuiltUpArea = 9,
    kWoodland = 10,
    kFirstMountainBand = 23,
    kLastMountainBand = 31
};

struct CategoryName {
    int32_t category;
    const char* name;
};

// Edge numbering starts at 8 and overlaps the polygon numbering, so a category number has a
// meaning only together with the query it is passed to. The table serves the log output of Print.
const CategoryName kEdgeCategories[]
    = { { 8, "RAILWAY" }, { 9, "BOUNDARY_INTERNATIONAL" }, { 10, "WATERWAY" }, { 11, "BOUNDARY_NATIONAL" },
          { 12, "MAJOR_CONTOUR_LINE" }, { 13, "MINOR_CONTOUR_LINE" }, { 14, "SUBWAY" }, { 15, "TRAM" } };

// The single row 23 stands for the mountain bands 23 to 31, because GetPolygonGeneralization gives
// all of them the same values. Rows are printed in table order, which is why 32 may stand before
// 23.
const CategoryName kPolygonCategories[] = { { 0, "AIRPORT_ROAD" }, { 1, "BUILDING" }, { 2, "AIRPORT" }, { 3, "OCEAN" },
    { 4, "LAKE" }, { 5, "RIVER" }, { 6, "CANAL" }, { 7, "HARBOUR_PORT" }, { 8, "PARK_GARDEN" }, { 9, "BUILT_UP_AREA" },
    { 10, "WOODLAND" }, { 11, "ISLAND" }, { 12, "BEACH" }, { 13, "CEMETERY" }, { 14, "GOLF_COURSE" },
    { 15, "HOSPITAL" }, { 16, "INDUSTRIAL_AREA" }, { 17, "MOOR_HEATHLAND" }, { 18, "SHOPPING_CENTER" },
    { 19, "STADIUM" }, { 20, "UNIVERSITY_OR_COLLEGE" }, { 21, "INDUSTRIAL_HARBOUR_AREA" }, { 22, "SCHOOL" },
    { 32, "COMPANY" }, { 23, "MOUNTAIN_POLYGONS" } };

void LogSeparator()
{
    LogIndentedLine(kMapCode, u'-', 0, 50);
}

// Fills up with blanks on the right so that the columns of the log line up; a name that already
// has the width or more comes back uncut. "TRAM" with width 22 gets 18 blanks, while
// "BOUNDARY_INTERNATIONAL" has exactly 22 characters and gets none.
std::string Padded(const char* name, size_t width)
{
    std::string text(name);
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The single configuration record of the GDF database (another count is reported); false without
// one.
bool ReadGdfConfig(DbGDFConfig& record)
{
    dbCursor<DbGDFConfig> cursor;
    const int count = cursor.select();
    if (count != 1)
        WK_ASSERTION_FAILED();
    // Several records are reported above but still deliver the one under the cursor. A count of
    // zero or below leaves the caller's record untouched, so its contents must not be used after
    // false.
    if (count < 1)
        return false;
    record = *cursor.get();
    return true;
}

// Logs one pool table of every layer of a feature configuration.
template<class FEATURES, class POOL> void PrintTables(const FEATURES& features, POOL pool)
{
    // The same row array passes through all layers of one value kind and is logged after the last
    // of them, so a row can gather text from several layers. The second value kind starts again
    // with an empty array.
    for (int32_t valueKind = 0; valueKind < 2; valueKind++) {
        ZtStringArray rows;
        for (int32_t i = 0; i < features.GetNumberOfLayers(); i++)
            pool(features.GetLayer(i)).PrintTable(rows, valueKind);
        for (int32_t row = 0; row < rows.GetSize(); row++) {
            // The narrow copy has to stay alive during the Print call, which receives a raw
            // pointer into it.
            const ZtByteArray text = rows[row].ToLatin1();
            GetLogger()->Print(kMapCode, "  %s", text.GetConstData());
        }
    }
}

} // namespace

// Takes the supplier from the cluster database, which therefore has to be open before the object
// is constructed. If it is closed or has no record, m_supplier keeps its initial value. This
// supplier influences the lake areas in GetPolygonGeneralization; Rebuild chooses extension sets
// by the supplier of the GDF record instead.
MapConfiguration::MapConfiguration()
{
    if (ProDatabase::GetClusterDatabase().isOpen()) {
        dbCursor<DbClusterConfig> cursor;
        const int count = cursor.select();
        if (count != 1)
            WK_ASSERTION_FAILED();
        if (count > 0)
            m_supplier = cursor->m_supplier;
    } else {
        WK_ASSERTION_FAILED();
    }
    // Ordered from the coarsest level 0 to the most detailed level 9. The count of ten is repeated
    // in the loop below, in the level loops of Print and in the layer cases of
    // GetPolygonGeneralization, so a change here must be carried through to all of them.
    const int32_t realMeters[] = { 11000, 7000, 3000, 1030, 300, 150, 40, 25, 12, 0 };
    for (int32_t i = 0; i < 10; i++) {
        // The most detailed level generalises with 3 metres and lists neither all streets nor all POIs.
        const bool last = i == 9;
        m_zoomLevels.Add(MapZoomLevel(realMeters[i], last ? 3 : realMeters[i], last ? 0 : 1, last ? 0 : 1));
    }
}

MapConfiguration::~MapConfiguration()
{
}

// Adds one set to the pool that the callback picks from each layer. An empty target takes its
// layer count from the set, and from then on a set with another count is logged and refused before
// any layer is touched. Content and cluster sets of one target share the same layers, so both must
// agree on the count. A null prefix suppresses the message about the added set.
template<class FEATURES, class SET, class POOL>
bool MapConfiguration::InsertInto(FEATURES& target, const SET& set, const char* prefix, POOL pool)
{
    if (prefix != nullptr)
        GetLogger()->Print(kMapCode, "%s adding configuration '%s'", prefix, set.GetName());
    bool result = true;
    // A failed initialisation does not return at once: the count comparison below decides whether
    // there are layers to go on with, and the result stays false either way.
    if (target.GetNumberOfLayers() == 0 && !target.Initialize(set.GetLayerCount(), &m_zoomLevels)) {
        GetLogger()->Print(kErrorCode, "Cannot initialize %d layers from '%s'.", set.GetLayerCount(), set.GetName());
        result = false;
    }
    if (target.GetNumberOfLayers() != set.GetLayerCount()) {
        GetLogger()->Print(kErrorCode, "MapConfiguration::InsertConfigurationSet: Number of layers to not match.");
        GetLogger()->Print(kErrorCode, " o current configuration: %d", target.GetNumberOfLayers());
        GetLogger()->Print(kErrorCode, " o '%s': %d", set.GetName(), set.GetLayerCount());
        return false;
    }
    for (int32_t i = 0; i < target.GetNumberOfLayers(); i++) {
        auto& layer = target.GetLayer(i);
        // The insertion stands to the left of && so that the remaining layers are still filled
        // after one has failed. Swapping the operands would stop at the first failure.
        result = layer.InsertConfigurationSet(set, pool(layer)) && result;
    }
    return result;
}

// Selects the target configuration and the pool within its layers. LineContent and LineCluster,
// for example, both end in m_lines and differ just in the callback.
bool MapConfiguration::InsertConfigurationSet(Target target, const ConfigurationSetContainer& set, const char* prefix)
{
    auto content = [](MapLayerConfiguration& layer) -> MapLayerPool& { return layer.GetContentPool(); };
    auto cluster = [](MapLayerConfiguration& layer) -> MapLayerPool& { return layer.GetClusterPool(); };
    switch (target) {
    case LineContent:
        return InsertInto(m_lines, set, prefix, content);
    case LineCluster:
        return InsertInto(m_lines, set, prefix, cluster);
    case AreaContent:
        return InsertInto(m_areas, set, prefix, content);
    case AreaCluster:
        return InsertInto(m_areas, set, prefix, cluster);
    case Content3D:
        return InsertInto(m_3d, set, prefix, content);
    case Cluster3D:
        return InsertInto(m_3d, set, prefix, cluster);
    }
    // Reached for a value outside the enumeration, since each case returns.
    WK_ASSERTION_FAILED();
    return false;
}

// Text values go to the content pool of the 3D layers, the same pool in which SetPaths and
// SetLandmarkModelDirectories later write their folders.
bool MapConfiguration::InsertConfigurationSet(const ConfigurationTextSetContainer& set, const char* prefix)
{
    return InsertInto(
        m_3d, set, prefix, [](MapLayerConfiguration& layer) -> MapLayerPool& { return layer.GetContentPool(); });
}

// True switches a configuration off; false leaves its state as it is and does not switch it on.
void MapConfiguration::DisableAll(bool lines, bool areas, bool landmarks3D)
{
    if (lines)
        m_lines.SetEnabled(false);
    if (areas)
        m_areas.SetEnabled(false);
    if (landmarks3D)
        m_3d.SetEnabled(false);
}

// Runs in a fixed order: empty the configurations, insert the defaults, add extensions, set the
// folders, adjust the last zoom level, check. A failing step makes the return value false but does
// not end the run, so the configurations may be partly filled when false comes back.
bool MapConfiguration::Rebuild(const ClusterDbConfig& config)
{
    LogSeparator();
    GetLogger()->Print(kMapCode, "Rebuilding map configuration from default set:");
    for (const char* name : { MapConfigContentLinesDefault().GetName(), MapConfigClusterLinesDefault().GetName(),
             MapConfigContentAreasDefault().GetName(), MapConfigClusterAreasDefault().GetName(),
             MapConfigContent3DDefault().GetName(), MapConfigContent3DDefaultZtString().GetName(),
             MapConfigCluster3DDefault().GetName() })
        GetLogger()->Print(kMapCode, "  o '%s'", name);

    // With zero layers, the first set inserted into each configuration determines its layer count
    // again. Without this reset, sets of a new run would be measured against the layers of the
    // previous one.
    m_lines.Initialize(0, nullptr);
    m_areas.Initialize(0, nullptr);
    m_3d.Initialize(0, nullptr);
    bool result = InsertConfigurationSet(Cluster3D, MapConfigCluster3DDefault(), nullptr);
    // The text set has to be in before the extension phase, because the folder functions read the
    // root directory from the 3D content pool. As in the following lines, the call comes before &&
    // so that each default set is attempted.
    result = InsertConfigurationSet(MapConfigContent3DDefaultZtString(), nullptr) && result;
    result = InsertConfigurationSet(Content3D, MapConfigContent3DDefault(), nullptr) && result;
    result = InsertConfigurationSet(AreaCluster, MapConfigClusterAreasDefault(), nullptr) && result;
    result = InsertConfigurationSet(AreaContent, MapConfigContentAreasDefault(), nullptr) && result;
    result = InsertConfigurationSet(LineCluster, MapConfigClusterLinesDefault(), nullptr) && result;
    result = InsertConfigurationSet(LineContent, MapConfigContentLinesDefault(), nullptr) && result;

    GetLogger()->Print(kMapCode, "Loading optional extensions:");
    // Assumes a GDF database until the compilation type or an empty path rules it out. The flag
    // then separates the three branches below: extensions, everything disabled, or defaults alone.
    m_hasGdfDatabase = 1;
    if (config.m_compilationType == 4) {
        GetLogger()->Print(kMapCode, "Detected compilation of Mountain Polygons.");
        m_hasGdfDatabase = 0;
    }
    if (config.m_gdfDatabasePath.IsEmpty()) {
        GetLogger()->Print(kMapCode, "GDF file name not available.");
        m_hasGdfDatabase = 0;
    }

    const char* prefix = "  ->";
    DbGDFConfig gdf;
    // The flag is tested first, so no GDF record is queried when the database is ruled out.
    // Because of this, the last else branch is reached just when the database is expected but its
    // record is missing; the layers are not disabled there.
    if (m_hasGdfDatabase && ReadGdfConfig(gdf)) {
        // Keeps an earlier failure in the captured result yet still tries the insertion. Callers
        // that want to skip a set after a failure test the result themselves.
        auto add = [&](Target target, const ConfigurationSetContainer& set) {
            result = InsertConfigurationSet(target, set, prefix) && result;
        };
        switch (gdf.m_supplier) {
        case 0:
            add(Content3D, MapConfigContent3DNAVTEQ());
            break;
        case 3:
            add(LineContent, MapConfigContentLinesLogiballMap());
            // This call bypasses the add helper, so its outcome does not enter the result.
            m_areas.InsertEnabling(MapConfigAreasEnablingLogiball(), prefix);
            break;
        case 4: {
            // Levels 2 and 0 have sets of their own; another level is reported and adds no
            // supplier set, but the region and zone steps below still run.
            const int32_t level = gdf.GetNav2Level();
            if (level == 2) {
                add(LineContent, MapConfigContentLinesNav2L2());
                // The result covers everything so far, including the default sets, so an earlier
                // failure also keeps the area set out. The same holds for the other area sets
                // guarded this way.
                if (result)
                    add(AreaContent, MapConfigContentAreasNav2L2());
            } else if (level == 0) {
                add(LineContent, MapConfigContentLinesNav2L0());
                if (result)
                    add(AreaContent, MapConfigContentAreasNav2L0());
                m_areas.InsertEnabling(MapConfigAreasEnablingNav2L0(), prefix);
            } else {
                WK_ASSERTION_FAILED();
            }
            break;
        }
        case 8:
            add(LineContent, MapConfigContentLinesLogiballRouting());
            break;
        case 9:
            add(LineContent, MapConfigContentLinesHalvaneShape());
            if (result)
                add(AreaContent, MapConfigContentAreasHalvaneShape());
            break;
        default:
            break;
        }
        // Evaluated independently of the supplier, so a record can receive a supplier set and then
        // a region set on top of it. Region 2 adds lines but no areas.
        if (gdf.m_worldRegion == 1) {
            add(LineContent, MapConfigContentLinesWRNA());
            if (result)
                add(AreaContent, MapConfigContentAreasWRNA());
        } else if (gdf.m_worldRegion == 2) {
            add(LineContent, MapConfigContentLinesWROC());
        }
        const struct {
            uint32_t zone;
            const ConfigurationSetContainer& set;
        } zoneSets[] = { { 1300, MapConfigContentAreasNTWCL() }, { 1400, MapConfigContentAreasTAWBM() } };
        // The zones do not exclude each other: a record with both 1300 and 1400 receives both area
        // sets.
        for (const auto& zoneSet : zoneSets) {
            if (!gdf.HasExportZone(zoneSet.zone))
                continue;
            add(AreaContent, zoneSet.set);
            // Leaves the areas as they are, so a configuration for one of these zones keeps its
            // area layers while lines and 3D are off.
            DisableAll(true, false, true);
            GetLogger()->Print(kMapCode, "%s DISABLED: lines, 3D Map", prefix);
        }
        // Comes after the sets have been inserted, because it overwrites the root directory that
        // the default text set supplied.
        SetPaths(config, gdf);
    } else if (!m_hasGdfDatabase) {
        GetLogger()->Print(kMapCode, "  => disabling: lines, areas, 3D");
        DisableAll(true, true, true);
        // The 3D layers are disabled, yet their model folder is still replaced by a recognisable
        // invalid path instead of keeping the value from the defaults.
        SetLandmarkModelDirectories(nullptr);
        if (config.m_compilationType == 4) {
            LogSeparator();
            GetLogger()->Print(0x10000100, "Using default layer configuration for mountain polygons.");
            GetLogger()->Print(0x10000100, "This is a workaround, which should be deactivated as soon");
            GetLogger()->Print(0x10000100, "as the application supports different map configurations.");
            const std::string where = std::string(__FILE__) + ", line " + std::to_string(__LINE__);
            GetLogger()->Print(0x10000100, "%s", where.c_str());
            LogSeparator();
        }
    } else {
        // A GDF database without its configuration record (reported): no extensions, no landmark
        // folders of a supplier.
        SetLandmarkModelDirectories(nullptr);
    }

    // The constructor leaves this level without the complete POI set, and the option turns it on
    // for the last entry of the list. The size test protects the index, which would be -1 for an
    // empty list.
    if (config.m_completePoiSetOnMostDetailedLevel && m_zoomLevels.GetSize() > 0)
        m_zoomLevels[m_zoomLevels.GetSize() - 1].m_completePoiSet = 1;

    // Has to follow the insertions and the disabling, since it judges the finished configurations.
    // It runs even if the result is already false, so that its messages reach the log.
    result = CheckConfiguration() && result;
    GetLogger()->Print(kMapCode, "Finished rebuild of map configuration: %s", result ? "OK" : "FAILED");
    return result;
}

// Checks all three configurations even if the first one fails, then compares the layer counts of
// lines and areas. The 3D configuration may have a different number of layers and is not part of
// that comparison.
bool MapConfiguration::CheckConfiguration()
{
    bool result = m_lines.CheckConfiguration();
    result = m_areas.CheckConfiguration() && result;
    result = m_3d.CheckConfiguration() && result;
    if (m_lines.GetNumberOfLayers() != m_areas.GetNumberOfLayers()) {
        GetLogger()->Print(kErrorCode, "ERROR: Number of layers in configurations differ:");
        GetLogger()->Print(kErrorCode, " o LINES' configuration: %d", m_lines.GetNumberOfLayers());
        GetLogger()->Print(kErrorCode, " o AREAS' configuration: %d", m_areas.GetNumberOfLayers());
        return false;
    }
    return result;
}

// Writes the supplier's base path as root directory into each 3D layer. If the path is empty, the
// root from the default text set stays in force, and the warning names the one of layer 0 as an
// example. The layer count is tested first because layer 0 may not exist.
void MapConfiguration::SetPaths(const ClusterDbConfig& config, const DbGDFConfig& gdfConfig)
{
    const ZtString basePath = config.GetSupplierBasePath(gdfConfig.m_supplier);
    if (basePath.IsEmpty()) {
        if (m_3d.GetNumberOfLayers() == 0) {
            WK_ASSERTION_FAILED();
        } else {
            bool found = false;
            const ZtByteArray root
                = m_3d.GetLayer(0).GetContentPool().GetStringValue(kExternRootDirectory, found).ToLatin1();
            GetLogger()->Print(0x10000100, "WARNING: MapConfiguration::SetPaths");
            GetLogger()->Print(0x10000800, "  found empty 'SUPPLIER BASE PATH' for supplier %d", gdfConfig.m_supplier);
            GetLogger()->Print(0x10000800, "   => using '%s' instead.", root.GetConstData());
        }
    } else {
        for (int32_t i = 0; i < m_3d.GetNumberOfLayers(); i++)
            m_3d.GetLayer(i).GetContentPool().SetStringValue(kExternRootDirectory, basePath);
    }
    // Must come last: it reads the root directory back from the pools and would otherwise build
    // the model folder from the old root.
    SetLandmarkModelDirectories(&gdfConfig);
}

// Derives the landmark model folder of each 3D layer as root directory plus suffix. The root is
// read from one key and the result stored under another, so repeated calls do not pile up
// suffixes. A null record gives just the marker text as suffix, without the landmark subfolders.
void MapConfiguration::SetLandmarkModelDirectories(const DbGDFConfig* gdfConfig)
{
    ZtString suffix;
    if (gdfConfig == nullptr) {
        suffix = "INVALID_PATH_EXTENTION";
    } else {
        if (gdfConfig->m_supplier == 0) {
            // Major version 2019 and minor version 3 give "\2019Q3", and with the part added below
            // "\2019Q3\3DLandmarks\OBJ".
            suffix = ZtString("\\%1Q%2")
                         .Argument(static_cast<uint32_t>(gdfConfig->m_majorSupplierVersion))
                         .Argument(static_cast<uint32_t>(gdfConfig->m_minorSupplierVersion));
        } else if (gdfConfig->m_supplier == 1) {
            // The minor version is padded to two digits with zeros, so 2019 and 3 give "\2019.03".
            suffix = ZtString("\\%1.%2")
                         .Argument(static_cast<uint32_t>(gdfConfig->m_majorSupplierVersion))
                         .Argument(static_cast<uint32_t>(gdfConfig->m_minorSupplierVersion), 2, 10, ZtChar('0'));
        } else {
            // Other suppliers get the marker text, followed by the landmark subfolders, so the
            // folder remains recognisable as invalid in the pool.
            suffix = "INVALID_PATH_EXTENTION";
        }
        suffix += "\\3DLandmarks\\OBJ";
    }
    for (int32_t i = 0; i < m_3d.GetNumberOfLayers(); i++) {
        MapLayerPool& pool = m_3d.GetLayer(i).GetContentPool();
        bool found = false;
        const ZtString root = pool.GetStringValue(kExternRootDirectory, found);
        if (!found)
            WK_ASSERTION_FAILED();
        pool.SetStringValue(kLandmarkModelDirectory, root + suffix);
    }
}

// Answers the simplification of an edge category on one zoom level. For a layer outside the list
// both outputs stay unwritten, so callers should initialise them as Print does.
void MapConfiguration::GetEdgeGeneralization(
    int32_t category, int32_t layer, int32_t& accuracy, bool& edgeCanBeRemoved) const
{
    if (layer < 0 || layer >= m_zoomLevels.GetSize()) {
        WK_ASSERTION_FAILED();
        return;
    }
    edgeCanBeRemoved = category >= 8;
    accuracy = 2 * m_zoomLevels[layer].m_unit;
    // The most detailed level replaces twice the unit by fixed values: 20 for categories 8, 9 and
    // 11, and 10 for category 10. The remaining categories keep the doubled unit, for example 6
    // with a unit of 3.
    if (layer == m_zoomLevels.GetSize() - 1) {
        if (category == 8 || category == 9 || category == 11)
            accuracy = 20;
        else if (category == 10)
            accuracy = 10;
    }
}

// Answers accuracy, minimal area and limit for a polygon category. Below, u is the unit of the
// level and side the edge length of the smallest square that counts; the area is its square. For a
// layer without rules just the limit is written, while accuracy and area keep the caller's values.
void MapConfiguration::GetPolygonGeneralization(
    int32_t category, int32_t layer, int32_t& accuracy, uint64_t& minimalArea, double& limit) const
{
    const bool mountain = category >= kFirstMountainBand && category <= kLastMountainBand;
    limit = mountain ? 2.0 : 0.0;
    if (layer < 0 || layer > 9 || layer >= m_zoomLevels.GetSize()) {
        if (layer < 0 || layer >= m_zoomLevels.GetSize())
            WK_ASSERTION_FAILED();
        return;
    }
    const int32_t u = m_zoomLevels[layer].m_unit;
    const bool water = category >= kLake && category <= kHarbourPort;
    int32_t side = 0;
    // Default for all levels; the cases below overwrite it where a category needs another
    // accuracy.
    accuracy = 2 * u;
    switch (layer) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        if (category == kOcean) {
            accuracy = u;
            side = 5 * u;
        } else if (category == kLake) {
            // The condition groups as (layer >= 4 || m_supplier == 1). Supplier 1 therefore uses
            // the smaller side on the coarse levels too, and smaller lakes meet the minimum: with
            // u = 3000 the side is 30000 instead of 90000.
            side = layer >= 4 || m_supplier == 1 ? 10 * u : 30 * u;
        } else if (category == kWoodland) {
            side = layer == 5 ? 40 * u : 60 * u;
        } else if (mountain && layer <= 4) {
            // On layer 5 the mountain bands fall through to the general branch with 30 * u; on
            // layers 0 to 3 they use 5 * u.
            side = layer == 4 ? 10 * u : 5 * u;
        } else {
            side = 30 * u;
        }
        break;
    case 6:
        if (category == kOcean) {
            accuracy = u;
            side = 5 * u;
        } else {
            side = category == kWoodland ? 40 * u : 20 * u;
        }
        break;
    case 7:
        if (category == kOcean) {
            accuracy = u;
            side = 10 * u;
        } else if (water) {
            // The cast cuts off the fraction: u = 25 gives 37.5 and thus an accuracy of 37. The
            // ocean is tested before this branch and is not part of the water range.
            accuracy = static_cast<int32_t>(1.5 * u);
            side = 20 * u;
        } else {
            side = category == kWoodland ? 40 * u : 20 * u;
        }
        break;
    case 8:
        if (category == kAirportRoad) {
            side = 10 * u;
        } else if (category == kOcean) {
            accuracy = u;
            side = 10 * u;
        } else if (water) {
            accuracy = u;
            side = 20 * u;
        } else if (category == kBuiltUpArea) {
            // With u = 12 this gives 32.4, cut to 32, where the doubled unit would be 24. The side
            // is 240 and the minimal area 57600.
            accuracy = static_cast<int32_t>(2.7 * u);
            side = 20 * u;
        } else {
            side = category == kWoodland ? 40 * u : 20 * u;
        }
        break;
    default: // layer 9
        // The first and last branches of this level use the same side and differ in accuracy: u
        // for the listed categories, 2 * u for the rest.
        if (category == 1 || (category >= 3 && category <= 7) || category == 15 || category == 18 || category == 19
            || category == 20 || category == 22) {
            accuracy = u;
            side = 10 * u;
        } else if (category == kWoodland) {
            accuracy = 8 * u;
            side = 20 * u;
        } else {
            side = 10 * u;
        }
        break;
    }
    // Both factors are widened before multiplying, since the square exceeds 32 bits on coarse
    // levels: u = 11000 with 30 * u gives a side of 330000 and an area of 108900000000.
    minimalArea = static_cast<uint64_t>(side) * static_cast<uint64_t>(side);
}

// Logs the pool tables of the three configurations, then the generalisation values, which it
// obtains through the same two queries that other callers use. The log thus shows the effective
// values, including the special cases per level.
void MapConfiguration::Print() const
{
    auto content = [](const MapLayerConfiguration& layer) -> const MapLayerPool& { return layer.GetContentPool(); };
    auto cluster = [](const MapLayerConfiguration& layer) -> const MapLayerPool& { return layer.GetClusterPool(); };
    LogSeparator();
    GetLogger()->Print(kMapCode, "LINE CONFIGURATION");
    PrintTables(m_lines, content);
    PrintTables(m_lines, cluster);
    GetLogger()->Print(kMapCode, "AREA (POLYGON) CONFIGURATION");
    PrintTables(m_areas, content);
    PrintTables(m_areas, cluster);
    GetLogger()->Print(kMapCode, "3D CONFIGURATION");
    PrintTables(m_3d, content);
    PrintTables(m_3d, cluster);

    LogSeparator();
    GetLogger()->Print(kMapCode, "Generalization Configuration, Map Edges");
    GetLogger()->Print(kMapCode, " o drawing category: [zoomlevel,accuracy,edgeCanBeRemoved]");
    char item[64];
    for (const CategoryName& category : kEdgeCategories) {
        std::string levels;
        for (int32_t level = 0; level < 10; level++) {
            // The start values matter, because the query leaves its outputs untouched for a level
            // outside the list; such a level would print as zero and FALSE.
            int32_t accuracy = 0;
            bool removable = false;
            GetEdgeGeneralization(category.category, level, accuracy, removable);
            std::snprintf(
                item, sizeof item, "[%d,%u,%s] ", level, static_cast<uint32_t>(accuracy), removable ? "TRUE" : "FALSE");
            levels += item;
        }
        GetLogger()->Print(kMapCode, " o %s: %s", Padded(category.name, 22).c_str(), levels.c_str());
    }
    GetLogger()->Print(kMapCode, "Generalization Configuration, Map Polygons");
    GetLogger()->Print(kMapCode, " o drawing category: [zoomlevel,accuracy,sqrt(minimal area)]");
    for (const CategoryName& category : kPolygonCategories) {
        std::string levels;
        for (int32_t level = 0; level < 10; level++) {
            int32_t accuracy = 0;
            uint64_t area = 0;
            double limit = 0.0;
            GetPolygonGeneralization(category.category, level, accuracy, area, limit);
            // Turns the area back into the side length, which is easier to compare with the unit:
            // 57600 is shown as 240.
            const uint32_t side = static_cast<uint32_t>(std::sqrt(static_cast<float>(area)));
            std::snprintf(item, sizeof item, "[%d,%u,%u] ", level, static_cast<uint32_t>(accuracy), side);
            levels += item;
        }
        GetLogger()->Print(kMapCode, " o %s: %s", Padded(category.name, 25).c_str(), levels.c_str());
    }
}
