// The terrain compilation's configuration: the built-in pyramid, the consistency checks and their
// messages, the sea-level adaptation of the rectangle and the printed tables; the per-layer latitude
// ranges of the compilation statistic.
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dtm_configuration_test {

namespace {

// Three arc seconds in degrees, the grid width of layer 0 in the built-in pyramid. Each further
// layer doubles it, so layer 3 has 8 * kH0.
const double kH0 = 1.0 / 1200.0;

// The folder name reaches the configuration as plain text; the tests that call this expect success
// without creating such a folder. Callers wrap it in ASSERT_TRUE, because the checks after it rely
// on the built-in values.
bool Defaults(DTMConfiguration& configuration)
{
    return configuration.SetDefaults(ZtString("/data/dtm/"));
}

} // namespace

TEST(DTMConfiguration, BuiltInPyramidPassesItsChecks)
{
    // Declared before SetDefaults runs, since the warning checked at the end is logged during that
    // call.
    LogCapture log;
    DTMConfiguration configuration;
    // A newly constructed configuration has no cluster constant yet; -1 marks it as unset until
    // the defaults are applied.
    EXPECT_EQ(configuration.m_clusterConstantK, -1);
    EXPECT_EQ(configuration.m_cgEpsilon, 1e-15);
    ASSERT_TRUE(Defaults(configuration));
    EXPECT_EQ(configuration.m_clusterConstantK, 4);
    // Fits the constant above: 2^4 + 1 = 17 points enclose 16 cells per cluster row.
    EXPECT_EQ(configuration.m_numPointsPerClusterRow, 17);
    EXPECT_EQ(configuration.m_layers.GetSize(), 10);
    // Layer 9 has a grid width of 2^9 / 1200 degrees, and 16 cells of it make a cluster about 6.83
    // degrees wide.
    EXPECT_NEAR(configuration.GetClusterWidth(9), 512.0 * 16.0 / 1200.0, 1e-12);
    EXPECT_EQ(configuration.GetLayer(3).GetGridWidth(), 8 * kH0);
    EXPECT_EQ(configuration.GetLayer(3).GetAccuracy(), 55.0);
    EXPECT_EQ(configuration.m_sourceDirectory, ZtString("/data/dtm/"));
    EXPECT_EQ(configuration.m_extendedLoggingFlags, 3);
    // The program folder has no dtmLog: logging is switched off with a warning.
    EXPECT_TRUE(configuration.m_loggingDirectory.IsEmpty());
    EXPECT_TRUE(log.Has("WARNING: DTMConfiguration::Accomplish:"));
}

TEST(DTMConfiguration, AccuracyLayerIndexTable)
{
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    // The result is the finest layer whose accuracy still covers the deviation. The bound is
    // inclusive: 8 stays on layer 0, while 8.5 moves to layer 1. A deviation above the coarsest
    // accuracy of 500 is held at layer 9 instead of running past the end.
    const struct {
        double deviation;
        int32_t layer;
    } cases[] = { { 0, 0 }, { 8, 0 }, { 8.5, 1 }, { 55, 3 }, { 500, 9 }, { 10000, 9 } };
    for (const auto& c : cases)
        EXPECT_EQ(configuration.GetAccuracyLayerIndex(c.deviation), c.layer) << c.deviation;
    // Created after the table, so that the count belongs to the negative deviation alone.
    AssertionRecorder assertions;
    configuration.GetAccuracyLayerIndex(-2);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(DTMConfiguration, FaultyConfigurationsAreRefusedWithTheirMessages)
{
    // Each case damages a valid default configuration in one respect and returns the result of the
    // check that has to refuse it. The message is compared as well, because a false result alone
    // would not show which rule fired.
    const struct {
        const char* name;
        std::function<bool(DTMConfiguration&)> change;
        const char* message;
    } cases[] = {
        { "N not 2^k+1",
            [](DTMConfiguration& c) {
                // 16 is itself a power of two, but the rule applies to the number minus one, and
                // 15 is not a power of two.
                c.m_numPointsPerClusterRow = 16;
                return c.Accomplish();
            },
            "  number of points per cluster row 16 is not (2^k + 1)" },
        { "N of 1",
            [](DTMConfiguration& c) {
                // Here the number minus one is 0, which no power of two equals; the smallest count
                // of the form 2^k + 1 is 2.
                c.m_numPointsPerClusterRow = 1;
                return c.Accomplish();
            },
            "  number of points per cluster row 1 is not (2^k + 1)" },
        { "too many layers",
            [](DTMConfiguration& c) {
                // One more than the permitted 31. The setter test below shows that this call
                // leaves no layers at all, so the check afterwards meets an empty configuration.
                // The log capture spans both calls.
                c.SetNumLayers(32, 32);
                return c.CheckConfiguration();
            },
            "  QVX format permits a maximum number of d-Layers of 31" },
        { "different layer counts",
            [](DTMConfiguration& c) {
                // The unequal counts also raise an assertion in the setter, which the recorder in
                // the loop below picks up. Points and cell sizes are then set again, which leaves
                // the layer counts as the thing to be refused.
                c.SetNumLayers(10, 9);
                c.m_numPointsPerClusterRow = 17;
                c.SetCellSizes(kH0);
                return c.Accomplish();
            },
            "  The current design requires identical numbers of discretization and accuracy layers." },
        { "top accuracy",
            [](DTMConfiguration& c) {
                // The value just below the lower bound of the valid range.
                c.m_topAccuracy = 0;
                return c.CheckConfiguration();
            },
            "  Top accuracy 0 is not within valid range [1,32767]." },
        { "empty valid range",
            [](DTMConfiguration& c) {
                c.m_minValidHeight = 10;
                c.m_maxValidHeight = 5;
                return c.CheckConfiguration();
            },
            "  -> empty valid range" },
        { "missing accuracy",
            [](DTMConfiguration& c) {
                // No accuracies follow the new layer count, so the layers are incomplete and layer
                // 0 is the one named in the message.
                c.SetNumLayers(10, 10);
                c.m_numPointsPerClusterRow = 17;
                c.SetCellSizes(kH0);
                return c.Accomplish();
            },
            "  Invalid DTM configuration layer [0]" },
        { "non-conform H",
            [](DTMConfiguration& c) {
                // Writes the grid width straight into one layer, past SetCellSizes, which breaks
                // the doubling rule. Layer 2 should have 4 / 1200 = 3.333333e-03.
                c.GetLayer(2).SetFloat64Value(DTMLayerConfiguration::DL_WGS_H, 0.01);
                return c.CheckConfiguration();
            },
            "  non-conform H = 1.000000e-02 (wgs) on layer [2], should be 3.333333e-03" },
        { "coarsest cluster too wide",
            [](DTMConfiguration& c) {
                // With one degree on layer 0, a cluster of layer 9 would be 512 * 16 = 8192
                // degrees wide, far beyond the limit of 90.
                c.SetCellSizes(1.0);
                return c.CheckConfiguration();
            },
            "  MUST NOT BE > 90.0!" },
        { "sea level without rectangle",
            [](DTMConfiguration& c) {
                c.m_seaLevelFlag = true;
                // Equal left and right edges give a rectangle without width, from which no
                // sea-level grid can be laid out.
                c.m_cropRight = c.m_cropLeft;
                return c.Accomplish();
            },
            "  The creation of a sea level DTM requires a valid cropping rectangle." },
    };
    for (const auto& c : cases) {
        // A fresh configuration per case keeps the damage of one case out of the next.
        DTMConfiguration configuration;
        ASSERT_TRUE(Defaults(configuration));
        AssertionRecorder assertions;
        LogCapture log;
        EXPECT_FALSE(c.change(configuration)) << c.name;
        EXPECT_TRUE(log.Has(c.message)) << c.name;
    }
}

TEST(DTMConfiguration, SettersKeepTheConfigurationOnWrongInput)
{
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    // Three values for ten layers. The refusal must come before the first write, otherwise layer 0
    // would hold 1 instead of its 8.0.
    const double three[3] = { 1, 2, 3 };
    EXPECT_FALSE(configuration.SetAccuracies(three, 3));
    EXPECT_EQ(configuration.GetLayer(0).GetAccuracy(), 8.0);
    {
        AssertionRecorder assertions;
        // Unequal counts raise an assertion but are still applied: the larger count sets the array
        // size, and layer 9 becomes a discretization layer without being an accuracy layer.
        configuration.SetNumLayers(10, 9);
        EXPECT_EQ(assertions.Count(), 1u);
        EXPECT_EQ(configuration.m_layers.GetSize(), 10);
        EXPECT_FALSE(configuration.GetLayer(9).m_isAccuracyLayer);
        EXPECT_TRUE(configuration.GetLayer(9).m_isDiscretizationLayer);
    }
    // Unlike the unequal counts above, too many layers empty the configuration instead of being
    // stored.
    configuration.SetNumLayers(32, 32);
    EXPECT_EQ(configuration.m_layers.GetSize(), 0);
    EXPECT_EQ(configuration.m_numDLayers, 0);
    // A layer outside any configuration, to reach the key handling directly. Key 7 is refused and
    // reported by number, key 5 has a name, and the grid width that was never set reads as -1.
    DTMLayerConfiguration layer;
    LogCapture log;
    EXPECT_FALSE(layer.SetFloat64Value(7, 1.0));
    EXPECT_TRUE(log.Has("ConfigurationPool::SetFloat64Value:"));
    EXPECT_TRUE(log.Mentions("KEY ID 7"));
    EXPECT_EQ(layer.GetKeyName(5), ZtString("DL_WGS_H"));
    EXPECT_EQ(layer.GetGridWidth(), -1.0);
}

TEST(DTMConfiguration, SeaLevelRectangleGrowsToWholeCoarsestClusters)
{
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    // The sea-level adaptation happens in Accomplish, so the flags are changed first and the call
    // is repeated. Hole treatment is switched off here to prove that Accomplish turns it back on.
    configuration.m_seaLevelFlag = true;
    configuration.m_treatSourceGridHoles = false;
    LogCapture log;
    ASSERT_TRUE(configuration.Accomplish());
    // Each edge moves outwards to a multiple of this width, 6.8267 degrees. Left: -20.5 / 6.8267 =
    // -3.003, down to -4. Right: 47.9 gives 7.02, up to 8. Bottom: 27.5 gives 4.03, down to 4.
    // Top: 75.9 gives 11.12, up to 12.
    const double wc = 512.0 * 16.0 / 1200.0;
    EXPECT_NEAR(configuration.m_cropLeft, -4 * wc, 1e-9);
    EXPECT_NEAR(configuration.m_cropRight, 8 * wc, 1e-9);
    EXPECT_NEAR(configuration.m_cropBottom, 4 * wc, 1e-9);
    EXPECT_NEAR(configuration.m_cropTop, 12 * wc, 1e-9);
    // A sea-level terrain reads no source files, so the folder set by the defaults is dropped.
    EXPECT_TRUE(configuration.m_sourceDirectory.IsEmpty());
    EXPECT_TRUE(configuration.m_treatSourceGridHoles);
    EXPECT_TRUE(log.Has("   -> enabled treatment of source grid holes"));
    EXPECT_TRUE(log.Has("   o configured: (-20.50,27.50)->(47.90,75.90)"));
    EXPECT_TRUE(log.Has("   o adapted   : (-27.31,27.31)->(54.61,81.92)"));
}

TEST(DTMConfiguration, ExistingLoggingFolderBecomesTheDebugFolder)
{
    TempFolder folder("dtmconfig");
    // Accomplish changes this global, so its value is kept here and put back at the end for the
    // tests that run later in the same process.
    const ZtString saved = g_mapDumpFolder;
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    configuration.m_loggingDirectory = ZtString(folder.path().string().c_str());
    ASSERT_TRUE(configuration.Accomplish());
    // An existing folder is kept and gets a trailing backslash, so file names can be appended
    // directly.
    const ZtString expected = ZtString((folder.path().string() + "\\").c_str());
    EXPECT_EQ(configuration.m_loggingDirectory, expected);
    EXPECT_EQ(g_mapDumpFolder, expected);
    g_mapDumpFolder = saved;
}

TEST(DTMConfiguration, PrintShowsTablesAndModification)
{
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    {
        LogCapture log;
        configuration.Print(0x10000200);
        EXPECT_TRUE(log.Has(" o extended logging         : DISABLED"));
        EXPECT_TRUE(log.Has(" o cropping rectangle       : (-20.50,27.50)->(47.90,75.90)"));
        EXPECT_TRUE(log.Has(" Source Modification: ACTIVE"));
        EXPECT_TRUE(log.Has("  o (X < -30000): X |--> 0"));
        EXPECT_TRUE(log.Has(" |     9 |    5.00e+02 |"));
        EXPECT_TRUE(
            log.Has(" | layer |   H [\u00b0]  |        0\u00b0 |       20\u00b0 |       40\u00b0 |       60\u00b0 |"));
        // 1/1200 degree is 92.65 m on the equator, 46.3 m at 60 degrees.
        EXPECT_TRUE(log.Has(" |     0 | 8.33e-04 |        93 |        87 |        71 |        46 |"));
        // 360 / 6.8267 = 52.7, so 52 whole clusters fit around the globe, and 360 - 52 * 6.8267
        // leaves the gap of 5.01 degrees.
        EXPECT_TRUE(log.Has(" | in a global ring of   52 clusters with a gap of 5.01e+00 deg.   |"));
    }
    // The limits now span the whole 16-bit range. No height can lie outside them, so there is
    // nothing to replace and the mapping lines disappear.
    configuration.m_minValidHeight = -32768;
    configuration.m_maxValidHeight = 32767;
    LogCapture log;
    configuration.Print(0x10000200);
    EXPECT_TRUE(log.Has(" Source Modification: INACTIVE"));
    EXPECT_FALSE(log.Mentions("X |-->"));
}

TEST(DTMCompilationStatistic, LatitudeRangesPerLayer)
{
    DTMConfiguration configuration;
    ASSERT_TRUE(Defaults(configuration));
    DTMCompilationStatistic statistic;
    ASSERT_TRUE(statistic.InitSizes(configuration));
    ASSERT_EQ(statistic.GetNumLayers(), 10);
    for (int32_t layer = 0; layer < 10; layer++)
        EXPECT_FALSE(statistic.HasClusters(layer));
    // An untouched layer starts with the largest 32-bit integer as its minimum, so the first index
    // recorded replaces it.
    EXPECT_EQ(statistic.GetMinLatitudeIndex(0), 2147483647);
    // The range is kept over absolute values, which treats both hemispheres alike: 3, -5 and 4
    // count as 3, 5 and 4, giving the range 3 to 5. With signs kept, the minimum would be -5.
    for (int32_t index : { 3, -5, 4 })
        statistic.UpdateLatitudeRange(index, 2);
    const DTMCompilationStatistic copy(statistic);
    EXPECT_EQ(copy.GetMinLatitudeIndex(2), 3);
    EXPECT_EQ(copy.GetMaxLatitudeIndex(2), 5);
    EXPECT_FALSE(copy.HasClusters(1));
    AssertionRecorder assertions;
    // Layer 10 is one past the last of the ten layers and must raise an assertion.
    statistic.UpdateLatitudeRange(1, 10);
    EXPECT_EQ(assertions.Count(), 1u);
    statistic.RemoveAll();
    EXPECT_EQ(statistic.GetNumLayers(), 0);
}

} // namespace dtm_configuration_test
