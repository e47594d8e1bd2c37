// The map layer configuration: the typed configuration pools with their key ranges and reports, the
// configuration sets of the layers by supplier and world region, the generalisation tables, and the
// printed configuration.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSets.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContent3D.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace map_configuration_test {

namespace {

// A pool whose only enabled range is Boolean 0..3.
class SmallPool : public MapLayerPool {
public:
    // The last argument is the number of entries in kNames and has to follow that table when a
    // name is added.
    SmallPool()
        : MapLayerPool(kRanges, kNames, 2)
    {
    }

private:
    // The numbers are pairs of first and last key. The pair 0, 3 is the Boolean range; in the four
    // others the first key lies one above the last, as in 5, 4, which makes the range empty and
    // the pool disabled.
    static constexpr int32_t kRanges[kRangeCount] = { 0, 3, 5, 4, 7, 6, 9, 8, 11, 10 };
    // Only the two ends have names. Keys 1 and 2 are valid without one and are reported as "KEY ID
    // 1" and "KEY ID 2".
    static constexpr KeyName kNames[] = { { 0, "FIRST" }, { 3, "LAST" } };
};
// The constructor passes both arrays on as pointers, which needs a definition outside the class
// before C++17. From C++17 on these two lines are redundant but still allowed.
constexpr int32_t SmallPool::kRanges[];
constexpr MapLayerPool::KeyName SmallPool::kNames[];

// The values of a content key of every area layer, as a text of 0 and 1.
std::string AreaKey(const MapConfiguration& configuration, int32_t key)
{
    // Character i belongs to layer i, from the coarsest layer 0 to the most detailed layer 9, so
    // "0000011111" means that the key is true on layers 5 to 9.
    std::string values;
    for (int32_t i = 0; i < configuration.GetAreas().GetNumberOfLayers(); i++)
        values += configuration.GetAreas().GetLayer(i).m_content.GetBooleanValue(key) ? '1' : '0';
    return values;
}

std::string Enabled(const MapConfiguration::Areas& areas)
{
    std::string values;
    for (int32_t i = 0; i < areas.GetNumberOfLayers(); i++)
        values += areas.GetLayer(i).m_enabled ? '1' : '0';
    return values;
}

} // namespace

// Rejected access reaches two channels, the log and the assertion counter. The steps share one
// pool and one counter, so the expected counts add up from step to step and the order of the steps
// matters.
TEST(ConfigurationPool, KeysOutsideTheirPoolAreReportedWithTheRanges)
{
    LogCapture log;
    AssertionRecorder assertions;
    MapLayerClusterLines pool;
    // Key 3 is the first one past the Boolean range [0, 2]. The complete log is compared, so an
    // additional line or another order of the pools would fail too.
    EXPECT_FALSE(pool.SetBooleanValue(3, true));
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "ConfigurationPool::SetBooleanValue:",
            "ConfigurationPool: key 3 ('INVALID KEY') is not a valid key for the boolean pool.", "  valid ranges:",
            "   o Boolean : [0, 2] (['SIMPLIFY_COMPLEX_ROADS','KEY ID 2'])", "   o Int32   : pool disabled",
            "   o VoidPtr : pool disabled", "   o String  : pool disabled", "   o float64 : pool disabled" }));
    EXPECT_EQ(assertions.Count(), 0u) << "a write only logs";

    // Without clearing, the next search could be satisfied by a line that the previous call left
    // behind.
    log.Clear();
    EXPECT_FALSE(pool.SetInt32Value(1, 5));
    EXPECT_TRUE(log.Has("ConfigurationPool: key 1 ('KEY ID 1) is not a key for the int32 pool."));
    // The refused write stored nothing, so the read gives 0 and not 5. Unlike the write, a read
    // from a disabled pool also raises an assertion.
    EXPECT_EQ(pool.GetInt32Value(1), 0);
    EXPECT_EQ(assertions.Count(), 1u);

    // A key in its range that was never set: false and a report, without the ranges.
    log.Clear();
    // The count of 2 is the int32 read above plus this one. An unset key inside its range leaves
    // the log empty, so the assertion is the only sign of it.
    EXPECT_EQ(pool.GetBooleanValue(1), 0);
    EXPECT_EQ(assertions.Count(), 2u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(pool.SetBooleanValue(1, true));
    EXPECT_TRUE(pool.SetBooleanValue(1, false));
    EXPECT_EQ(pool.GetBooleanValue(1), 0) << "the later value replaces the earlier one";

    // Starting with true shows that the failing call itself writes false to the flag.
    bool found = true;
    EXPECT_TRUE(pool.GetStringValue(4, found).IsEmpty());
    EXPECT_FALSE(found);
    EXPECT_TRUE(log.Has("ConfigurationPool: key 4 ('INVALID KEY') is not a key for the string pool."));
}

// Completeness depends on whether a key was set, not on its value, and the check goes through the
// whole range instead of stopping at the first gap.
TEST(ConfigurationPool, CompletenessListsEveryMissingKey)
{
    LogCapture log;
    SmallPool pool;
    pool.SetBooleanValue(0, true);
    // The value false counts as set. With keys 0 and 2 written, exactly 1 and 3 are left to
    // report, in ascending order.
    pool.SetBooleanValue(2, false);
    EXPECT_FALSE(pool.CheckCompleteness());
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Boolean key 1 (KEY ID 1) missing for full configuration.",
            "Boolean key 3 (LAST) missing for full configuration." }));
    pool.SetBooleanValue(1, true);
    pool.SetBooleanValue(3, true);
    EXPECT_TRUE(pool.CheckCompleteness());

    // The area cluster pool starts with every category on "use the default".
    MapLayerClusterAreas areas;
    EXPECT_FALSE(areas.CheckCompleteness()) << "the default itself comes from the sets";
    // Key 1 holds the default snapping and key 25 the contour line snapping. GetGridSnapping takes
    // a category and not a key: 27 is led to key 25 and gives 0, while 10 finds "use the default"
    // and falls back to the 3 of key 1.
    areas.SetInt32Value(1, 3);
    areas.SetInt32Value(25, 0);
    EXPECT_EQ(areas.GetGridSnapping(27), 0) << "the mountain bands read GRID_SNAPPING_TOPOLOGY_CONTOUR_LINE";
    EXPECT_EQ(areas.GetGridSnapping(40), 3);
    EXPECT_EQ(areas.GetGridSnapping(10), 3) << "use the default";
}

// The checks of the layer configurations: pools of another layer, each pool class's own rule, the
// "-> in" and "-> on layer" lines, and the 3D cluster pool checked only after its content passes.
TEST(MapLayerConfigurations, ChecksOfThePools)
{
    // Complete pools of the three kinds on layer 3.
    auto fillAreas = [](MapLayerConfigurationAreas& areas) {
        // SetLayerId also hands the id to the pools. A pool with another id fails the check, as
        // the last case of the table shows.
        areas.SetLayerId(3);
        // Key 26 lies between the Boolean and the Int32 keys and is not needed for a complete
        // pool.
        for (int32_t key = 0; key <= 25; key++)
            areas.m_content.SetBooleanValue(key, false);
        areas.m_content.SetInt32Value(27, 0);
        areas.m_content.SetInt32Value(28, 2);
        // One value completes the cluster pool, because its categories already start with "use the
        // default".
        areas.m_cluster.SetInt32Value(1, 1);
    };
    LogCapture log;
    MapLayerConfigurationAreas areas;
    fillAreas(areas);
    EXPECT_TRUE(areas.CheckConfiguration()) << "WATER_DISPLAY_CLASS_USE 2 is valid";
    EXPECT_TRUE(log.Lines().empty());

    // Each case makes one change to a complete configuration and lists the whole log that the
    // check must then write.
    struct Case {
        const char* what;
        std::function<void(MapLayerConfigurationAreas&)> change;
        std::vector<std::string> lines;
    };
    // The case where both pools fail shows that the area check goes on to the cluster pool after
    // the content pool has failed. Each failing pool adds its own "-> on layer" line, so that line
    // appears twice.
    const Case cases[] = {
        { "water display class use 3", [](MapLayerConfigurationAreas& a) { a.m_content.SetInt32Value(28, 3); },
            { "Invalid value 3 for WATER_DISPLAY_CLASS_USE (valid range [0,2]", "  -> on layer [3]" } },
        { "default snapping on the default", [](MapLayerConfigurationAreas& a) { a.m_cluster.SetInt32Value(1, -2); },
            { "Default snapping must not be GRID_SNAPPING_USE_DEFAULT", "  -> on layer [3]" } },
        { "both pools fail",
            [](MapLayerConfigurationAreas& a) {
                a.m_content.SetInt32Value(28, -1);
                a.m_cluster.SetInt32Value(1, -2);
            },
            { "Invalid value -1 for WATER_DISPLAY_CLASS_USE (valid range [0,2]", "  -> on layer [3]",
                "Default snapping must not be GRID_SNAPPING_USE_DEFAULT", "  -> on layer [3]" } },
        { "a cluster pool of another layer", [](MapLayerConfigurationAreas& a) { a.m_cluster.m_layerId = -1; },
            { "MapLayerConfigurationAreas::CheckConfiguration:", "  (layerId = 3) != (Cluster.layerId = -1)" } },
    };
    for (const Case& c : cases) {
        // A new configuration per case keeps the change of one case from showing up in the next.
        MapLayerConfigurationAreas changed;
        fillAreas(changed);
        c.change(changed);
        log.Clear();
        EXPECT_FALSE(changed.CheckConfiguration()) << c.what;
        EXPECT_EQ(log.Lines(), c.lines) << c.what;
    }

    // Lines: a missing key names its pool.
    MapLayerConfigurationLines lines;
    lines.SetLayerId(3);
    for (int32_t key = 0; key <= 2; key++)
        lines.m_cluster.SetBooleanValue(key, true);
    for (int32_t key = 0; key <= 10; key++)
        lines.m_content.SetBooleanValue(key, false);
    // The loop stops at 17 on purpose: key 18 is then the only gap, and the log must name just
    // this key and its pool.
    for (int32_t key = 12; key <= 17; key++)
        lines.m_content.SetInt32Value(key, 0);
    log.Clear();
    EXPECT_FALSE(lines.CheckConfiguration());
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Int32 key 18 (WATER_DISPLAY_CLASS_USE) missing for full configuration.",
            "  -> in MapLayerContentLines" }));

    // 3D: the cluster pool (empty here) is not checked while the content pool fails.
    MapLayerConfiguration3D landmarks;
    landmarks.SetLayerId(0);
    log.Clear();
    EXPECT_FALSE(landmarks.CheckConfiguration());
    EXPECT_TRUE(log.Has("  -> in MapLayerContent3D"));
    EXPECT_FALSE(log.Mentions("MapLayerCluster3D"));
    // This fills the content pool, so the second check gets past it and reaches the cluster pool,
    // which is still empty. With keys 0 and 1 false, the text "x" is accepted as root path.
    for (int32_t key : { 0, 1 })
        landmarks.m_content.SetBooleanValue(key, false);
    for (int32_t key : { 4, 5, 6 })
        landmarks.m_content.SetStringValue(key, ZtString("x"));
    log.Clear();
    EXPECT_FALSE(landmarks.CheckConfiguration());
    EXPECT_TRUE(log.Has("  -> in MapLayerCluster3D"));
    // Landmarks on an enabled layer need their model folder; a disabled layer does not.
    TempFolder models("landmarks");
    // The path lies inside a new temporary folder where nothing creates it, so it is missing on
    // every machine.
    const ZtString missing(models.file("missing").c_str());
    MapLayerContent3D content;
    // The pool is used here without a layer configuration around it, so its id is set directly. It
    // appears in the message as "layer [2]".
    content.m_layerId = 2;
    content.SetBooleanValue(0, true);
    content.SetBooleanValue(1, false);
    content.SetStringValue(4, missing);
    content.SetStringValue(5, ZtString("x"));
    content.SetStringValue(6, ZtString("x"));
    log.Clear();
    EXPECT_FALSE(content.Check());
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "ERROR: MapLayerContent3D, layer [2] (ENABLED):",
            "  Landmark Root Path '" + models.file("missing") + "' does not exist." }));
    // Only the root path changes between the failing and the passing check. Keys 5 and 6 keep the
    // text "x", so they are not what made it fail.
    content.SetStringValue(4, ZtString(models.path().string().c_str()));
    EXPECT_TRUE(content.Check());
    // The missing folder is put back so that the next check differs from the failing one only in
    // m_enabled.
    content.SetStringValue(4, missing);
    content.m_enabled = 0;
    EXPECT_TRUE(content.Check());
}

// The tables answer on a new MapConfiguration without a Rebuild. The samples cover different
// categories on the same layer as well as different layers, since the result depends on both.
TEST(MapConfiguration, GeneralisationTables)
{
    GeocodingTest::ClusterDb db(0);
    MapConfiguration configuration;
    struct EdgeCase {
        int32_t category;
        int32_t layer;
        int32_t accuracy;
        bool removable;
    } const edges[] = { { 10, 9, 10, true }, { 2, 0, 22000, false }, { 8, 9, 20, true }, { 11, 9, 20, true },
        { 14, 9, 6, true }, { 8, 4, 600, true } };
    for (const EdgeCase& c : edges) {
        // No case expects an accuracy of 0, so a call that leaves its output untouched is noticed.
        int32_t accuracy = 0;
        bool removable = false;
        configuration.GetEdgeGeneralization(c.category, c.layer, accuracy, removable);
        EXPECT_EQ(accuracy, c.accuracy) << c.category << " on " << c.layer;
        EXPECT_EQ(removable, c.removable) << c.category << " on " << c.layer;
    }
    // The table gives the side of a square, while the function returns its area: a side of 15000
    // stands for 225000000. The side 660000 gives 435600000000, which needs more than 32 bits,
    // hence uint64_t.
    struct PolygonCase {
        int32_t category;
        int32_t layer;
        int32_t accuracy;
        uint64_t side;
        double limit;
    } const polygons[] = { { 10, 0, 22000, 660000, 0.0 }, { 23, 2, 6000, 15000, 2.0 }, { 3, 1, 7000, 35000, 0.0 },
        { 4, 3, 2060, 30900, 0.0 }, { 4, 4, 600, 3000, 0.0 }, { 23, 4, 600, 3000, 2.0 }, { 27, 5, 300, 4500, 2.0 },
        { 5, 7, 37, 500, 0.0 }, { 9, 8, 32, 240, 0.0 }, { 0, 8, 24, 120, 0.0 }, { 10, 9, 24, 60, 0.0 },
        { 22, 9, 3, 30, 0.0 }, { 32, 6, 80, 800, 0.0 } };
    for (const PolygonCase& c : polygons) {
        int32_t accuracy = 0;
        uint64_t area = 0;
        // Many cases expect 0.0, so the start value is one that no case expects.
        double limit = -1.0;
        configuration.GetPolygonGeneralization(c.category, c.layer, accuracy, area, limit);
        EXPECT_EQ(accuracy, c.accuracy) << c.category << " on " << c.layer;
        EXPECT_EQ(area, c.side * c.side) << c.category << " on " << c.layer;
        EXPECT_EQ(limit, c.limit) << c.category << " on " << c.layer;
    }
}

// A missing GDF database is not an error: Rebuild succeeds, keeps the default sets and the layer
// counts, and only switches the layers off.
TEST(MapConfiguration, RebuildWithoutGdfDatabase)
{
    GeocodingTest::ClusterDb db(1);
    ClusterDbConfig config(true);
    config.m_completePoiSetOnMostDetailedLevel = true;
    MapConfiguration configuration;
    AssertionRecorder assertions;
    LogCapture log;
    EXPECT_TRUE(configuration.Rebuild(config));
    EXPECT_EQ(assertions.Count(), 0u);
    for (const char* line : { "Rebuilding map configuration from default set:", "  o 'MapConfigContentLinesDefault'",
             "  o 'MapConfigContent3DDefaultZtString'", "Loading optional extensions:", "GDF file name not available.",
             "  => disabling: lines, areas, 3D", "Finished rebuild of map configuration: OK" })
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_FALSE(configuration.HasGdfDatabase());
    EXPECT_EQ(configuration.GetLines().GetNumberOfLayers(), 10);
    EXPECT_EQ(configuration.Get3D().GetNumberOfLayers(), 1);
    EXPECT_EQ(Enabled(configuration.GetAreas()), "0000000000");
    // The upper bound is inclusive and lies one below the next coarser layer, which starts at
    // 3000. Layer 0 has no coarser neighbour and ends at the largest int32_t.
    EXPECT_EQ(configuration.GetLines().GetLayer(3).m_lowerBound, 1030);
    EXPECT_EQ(configuration.GetLines().GetLayer(3).m_upperBound, 2999);
    EXPECT_EQ(configuration.GetLines().GetLayer(0).m_upperBound, 2147483647);
    EXPECT_EQ(configuration.GetZoomLevel(9).m_completePoiSet, 1);
    EXPECT_EQ(configuration.GetZoomLevel(9).m_unit, 3);
    // The default root path names no usable folder. The rebuild still passes because the 3D layer
    // is disabled, and a disabled layer's folder is not checked.
    EXPECT_EQ(configuration.Get3D().GetLayer(0).m_content.GetStringValue(4).ToUtf8(),
        ZtString("INVALID_DIRECTORYINVALID_PATH_EXTENTION").ToUtf8());
    EXPECT_EQ(configuration.GetLines().GetLayer(6).m_content.GetInt32Value(13), 2);
    EXPECT_EQ(configuration.GetAreas().GetLayer(5).m_cluster.GetGridSnapping(10), 2) << "woodland";
    EXPECT_EQ(configuration.GetAreas().GetLayer(5).m_cluster.GetGridSnapping(3), 1) << "ocean: the default";

    // A mountain polygon compilation says that it takes the default layers.
    config.m_compilationType = 4;
    log.Clear();
    EXPECT_TRUE(configuration.Rebuild(config));
    EXPECT_TRUE(log.Has("Detected compilation of Mountain Polygons."));
    EXPECT_TRUE(log.Has("Using default layer configuration for mountain polygons."));

    // A set of 9 layers does not fit the 10 of the configuration.
    static const ConfigurationSetContainer::Entry entries[] = { { 1, { 1, 1, 1, 1, 1, 1, 1, 1, 1 } } };
    const ConfigurationSetContainer nine("NineLayers", 9, entries);
    log.Clear();
    // The set is refused as a whole with false and a log entry naming both layer counts; no
    // assertion is raised.
    EXPECT_FALSE(configuration.InsertConfigurationSet(MapConfiguration::AreaContent, nine, nullptr));
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "MapConfiguration::InsertConfigurationSet: Number of layers to not match.",
            " o current configuration: 10", " o 'NineLayers': 9" }));
    EXPECT_EQ(assertions.Count(), 0u);
}

// Every line layer's content pool keeps the display range of its layer (it starts empty, -1 to -1);
// the area layers get the same ranges without a copy.
TEST(MapConfiguration, LineLayersContentKeepsTheDisplayRange)
{
    const MapLayerConfigurationLines fresh;
    EXPECT_EQ(fresh.m_content.m_lowerBound, -1);
    EXPECT_EQ(fresh.m_content.m_upperBound, -1);

    GeocodingTest::ClusterDb db(1);
    ClusterDbConfig config(true);
    MapConfiguration configuration;
    LogCapture log;
    // The reads below rely on a finished rebuild with ten layers, so these two conditions end the
    // test instead of letting it go on.
    ASSERT_TRUE(configuration.Rebuild(config));
    ASSERT_EQ(configuration.GetLines().GetNumberOfLayers(), 10);
    struct Case {
        int32_t layer;
        int32_t lower;
        int32_t upper;
    };
    // The ranges join without gap or overlap: layer 1 ends at 10999 where layer 0 starts at 11000,
    // and layer 9 ends at 11 where layer 8 starts at 12.
    for (const Case& c : { Case { 0, 11000, 2147483647 }, Case { 1, 7000, 10999 }, Case { 3, 1030, 2999 },
             Case { 8, 12, 24 }, Case { 9, 0, 11 } }) {
        const MapLayerConfigurationLines& lines = configuration.GetLines().GetLayer(c.layer);
        EXPECT_EQ(lines.m_lowerBound, c.lower) << "layer " << c.layer;
        EXPECT_EQ(lines.m_upperBound, c.upper) << "layer " << c.layer;
        EXPECT_EQ(lines.m_content.m_lowerBound, c.lower) << "layer " << c.layer;
        EXPECT_EQ(lines.m_content.m_upperBound, c.upper) << "layer " << c.layer;
        EXPECT_EQ(configuration.GetAreas().GetLayer(c.layer).m_lowerBound, c.lower) << "layer " << c.layer;
        EXPECT_EQ(configuration.GetAreas().GetLayer(c.layer).m_upperBound, c.upper) << "layer " << c.layer;
    }

    // A bound set later reaches the copy too.
    MapLayerConfigurationLines& layer = configuration.GetLines().GetLayer(4);
    layer.SetUpperBound(1000);
    layer.SetLowerBound(500);
    EXPECT_EQ(layer.m_content.m_upperBound, 1000);
    EXPECT_EQ(layer.m_content.m_lowerBound, 500);
}

TEST(MapConfiguration, ExtensionsBySupplierAndRegion)
{
    GeocodingTest::ClusterDb db(4);
    // Supplier, world region and zone select the sets. The three texts hold one character per
    // layer, and the lines are log entries that name the chosen sets. The two Nav2 cases differ
    // only in the zone: 909 enables layers 0 to 4, zone 1 all ten.
    struct Case {
        const char* name;
        int32_t supplier;
        int32_t worldRegion;
        uint32_t zone;
        std::string enabled;
        std::string ocean;
        std::string builtUp;
        std::vector<std::string> lines;
    } const cases[] = {
        { "Nav2 level 0", 4, 0, 909, "1111100000", "1111100000", "0000111111",
            { "  -> adding configuration 'MapConfigContentLinesNav2L0'",
                "  -> adding configuration 'MapConfigContentAreasNav2L0'", "  -> 'MapConfigAreasEnablingNav2L0'" } },
        { "Nav2 level 2", 4, 0, 1, "1111111111", "0000011111", "0000111111",
            { "  -> adding configuration 'MapConfigContentAreasNav2L2'" } },
        { "NAVTEQ in North America", 0, 1, 1, "1111111111", "1111111111", "0000000000",
            { "  -> adding configuration 'MapConfigContent3DNAVTEQ'",
                "  -> adding configuration 'MapConfigContentAreasWRNA'" } },
        { "oceans only", 1, 0, 1300, "1111111111", "1111000000", "0000000000",
            { "  -> adding configuration 'MapConfigContentAreasNTWCL'", "  -> DISABLED: lines, 3D Map" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdfFile gdf(GdfSupplierFamily::Navteq);
        // Supplier and region go into the GDF database, not into the ClusterDbConfig; Rebuild
        // takes them from there. They are written before the file is opened.
        gdf.Builder().Config().m_supplier = c.supplier;
        gdf.Builder().Config().m_worldRegion = c.worldRegion;
        gdf.Builder().SetConfigTexts({ u"fixture.gdf" }, { u"CHN" }, { { c.zone, u"Zone" } });
        gdf.Open();
        ClusterDbConfig config(true);
        config.m_gdfDatabasePath = ZtString("gdf.dbs");
        // An enabled layer with landmarks must have an existing model folder, so the base path
        // leads to one that belongs to the fixture.
        config.m_supplierBasePaths[0] = ZtString(gdf.LandmarkBaseFolder().c_str());
        // The configuration is built anew for each case, so no set added for an earlier supplier
        // can remain in it.
        MapConfiguration configuration;
        AssertionRecorder assertions;
        LogCapture log;
        EXPECT_TRUE(configuration.Rebuild(config));
        EXPECT_TRUE(configuration.HasGdfDatabase());
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.Has(line)) << line;
        EXPECT_TRUE(log.Has("Finished rebuild of map configuration: OK"));
        EXPECT_EQ(Enabled(configuration.GetAreas()), c.enabled);
        EXPECT_EQ(AreaKey(configuration, 0), c.ocean);
        EXPECT_EQ(AreaKey(configuration, 7), c.builtUp);
        // Zone 1300 is the case that logs "DISABLED: lines, 3D Map"; in the other cases the line
        // layers stay enabled.
        EXPECT_EQ(configuration.GetLines().GetLayer(9).m_enabled != 0, c.zone != 1300);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST(MapConfiguration, PrintedTablesAndGeneralisation)
{
    GeocodingTest::ClusterDb db(0);
    ClusterDbConfig config(true);
    MapConfiguration configuration;
    configuration.Rebuild(config);
    // The capture starts after Rebuild, so the log positions used below count printed lines only.
    LogCapture log;
    configuration.Print();
    // The position is the base for the row comparison, which is why a missing title must end the
    // test. The rows are expected directly below it, in this order.
    const int lines = log.IndexOf("LINE CONFIGURATION");
    ASSERT_GE(lines, 0);
    // Without a GDF database no line layer is enabled.
    const std::vector<std::string> expected = { "  ---------------------------------------------",
        "  Layer                   | 0 1 2 3 4 5 6 7 8 9", "  enabled                 |                    ",
        "  ------------------------+--------------------", "  RAILWAYS                | . . . . . . . X X X" };
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(log.Lines()[lines + 1 + i], expected[i]);
    EXPECT_TRUE(log.Has("  MAX_ROAD_CLASS                   |  1  1  1  1  1  1  2  3  3 -1"));
    // Each bracket holds layer, accuracy and whether the edge may be removed.
    EXPECT_TRUE(log.Has(" o WATERWAY              : [0,22000,TRUE] [1,14000,TRUE] [2,6000,TRUE] [3,2060,TRUE] "
                        "[4,600,TRUE] [5,300,TRUE] [6,80,TRUE] [7,50,TRUE] [8,24,TRUE] [9,10,TRUE] "));
    // Here the third number is the side and not the area: layer 2 prints 15000, where the
    // generalisation function returns the square of it.
    EXPECT_TRUE(log.Has(" o MOUNTAIN_POLYGONS        : [0,22000,55000] [1,14000,35000] [2,6000,15000] [3,2060,5150] "
                        "[4,600,3000] [5,300,4500] [6,80,800] [7,50,500] [8,24,240] [9,6,30] "));
    EXPECT_TRUE(log.Has("3D CONFIGURATION"));
    // The 3D table has a single value column because the configuration has one 3D layer.
    EXPECT_TRUE(log.Has("  LOWER_DISPLAY_LIMIT_RMPP|    0"));
    EXPECT_TRUE(log.Has("  MAX_CLUSTER_WIDTH_MM    | 5000")) << "the column right-aligned";
}

} // namespace map_configuration_test
