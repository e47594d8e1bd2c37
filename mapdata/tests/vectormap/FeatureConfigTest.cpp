/*
 * Checks how the manager turns configuration text into settings: defaults, number formats,
 * repeated or unreadable values and lines out of step. The fixture first resets the shared manager
 * with shutdown(), then read() stores a text in the temporary workspace and hands it straight to
 * readConfig(). Because of that reset, a setting not named in the text can be compared with its
 * default. The same fixture serves the plain tests and the table of key cases.
 */
#include "mapdata/manager/FeatureManager.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

namespace feature_config_test {

namespace {

// The configuration is read into the process-wide manager; every case starts from the reset values
// of a product switch without a configuration file.
class FeatureConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = FeatureManager::instance();
        manager->shutdown(); // no "features/features.cfg" here: reset values, no database, no loader
    }
    // Uses a file name of its own and calls readConfig() directly, so only the settings change:
    // connection and loader stay absent, as the first test confirms.
    bool read(const std::string& text)
    {
        vectormap::writeText(workspace.path("test.cfg"), text);
        return manager->readConfig(workspace.path("test.cfg").c_str());
    }

    vectormap::FeatureWorkspace workspace;
    FeatureManager* manager = nullptr;
};

TEST_F(FeatureConfig, BoxAloneKeepsEveryDefault)
{
    // The corners are given in reverse order on purpose; the box must come out sorted, with (0, 0)
    // as its minimum.
    ASSERT_TRUE(read("BBOX\n1000 1000 0 0\n"));
    EXPECT_EQ(manager->getDataBox().min, P2D(0, 0));
    EXPECT_EQ(manager->getDataBox().max, P2D(1000, 1000));
    EXPECT_EQ(manager->getDefLevel(), 12);
    EXPECT_EQ(manager->getMaxCached(), 500);
    EXPECT_EQ(manager->getStreetNameLevel(), 10);
    EXPECT_EQ(manager->getCityMaxLevel(), 7);
    EXPECT_EQ(manager->getPOIMinLevel(), 8);
    EXPECT_EQ(manager->getPostalCodeLength(), 5);
    EXPECT_FALSE(manager->hasCollationSupport());
    EXPECT_EQ(manager->getCityLevels(), (std::vector<std::int32_t> { 1, 2, 2, 3, 3, 3, 4, 5 }));
    // -1 stands for a number that was not given.
    EXPECT_EQ(manager->getPOI3D()[0], -1.0);
    EXPECT_FALSE(manager->isLoaderRunning());
    EXPECT_EQ(manager->getConnection(), nullptr);
}

// A configuration text with a predicate on the resulting manager, since the cases look at settings
// of different types. The name ends up in the test name and must be unique there.
struct ValueCase {
    const char* name;
    std::string text;
    std::function<bool(FeatureManager&)> check;
};

// Joins the fixture with the parameters, so the reset in SetUp() runs before each case and the
// cases do not depend on their order.
class FeatureConfigValues : public FeatureConfig, public ::testing::WithParamInterface<ValueCase> { };

TEST_P(FeatureConfigValues, AsTheFileSays)
{
    // These texts do without a valid BBOX and reading still succeeds, so true says nothing about
    // the values; the predicate has to check them.
    ASSERT_TRUE(read(GetParam().text));
    EXPECT_TRUE(GetParam().check(*manager));
}

// Number rules differ by key: "010" is octal 8 for DEFLEVEL but decimal 10 for MAXCACHED, and
// PLZLEN takes "0x10" as 16. Unreadable text leaves DEFLEVEL at its default 12 but sets MAXCACHED
// to 0.
INSTANTIATE_TEST_SUITE_P(Keys, FeatureConfigValues,
    ::testing::Values(
        ValueCase { "octal_deflevel", "DEFLEVEL\n010\n", [](FeatureManager& m) { return m.getDefLevel() == 8; } },
        ValueCase { "decimal_maxcached", "MAXCACHED\n010\n",
            [](FeatureManager& m) { return m.getMaxCached() == 10 && m.getMaxCachedConfigured() == 10; } },
        ValueCase { "hex_plzlen", "PLZLEN\n0x10\n", [](FeatureManager& m) { return m.getPostalCodeLength() == 16; } },
        ValueCase {
            "unreadable_deflevel", "DEFLEVEL\nviele\n", [](FeatureManager& m) { return m.getDefLevel() == 12; } },
        ValueCase { "unreadable_maxcached", "MAXCACHED\nx\n", [](FeatureManager& m) { return m.getMaxCached() == 0; } },
        ValueCase { "viewdist_first_wins", "VIEWDIST3D\n5 100\nVIEWDIST3D\n5 200\nVIEWDIST3D\n6 50\n",
            [](FeatureManager& m) {
                // The second entry for level 5 is dropped, so 100 stays and 200 is lost, while
                // level 6 is added normally.
                return m.getViewDistances3D() == std::map<int, double> { { 5, 100.0 }, { 6, 50.0 } };
            } },
        ValueCase { "poi3d_missing_numbers", "POI3D\n3000 5\n",
            [](FeatureManager& m) {
                // Numbers are filled in from the left; the third, which the line lacks, keeps its
                // -1.
                return m.getPOI3D()[0] == 3000 && m.getPOI3D()[1] == 5 && m.getPOI3D()[2] == -1;
            } },
        ValueCase { "city3d_decimals", "CITY3D\n2500.5 1.25e1 30\n",
            [](FeatureManager& m) { return m.getCity3D()[0] == 2500.5 && m.getCity3D()[1] == 12.5; } },
        ValueCase {
            "with_z_only_for_1", "DATABASEWITHZCOORDS\n2\n", [](FeatureManager& m) { return !m.isDatabaseWithZ(); } },
        ValueCase { "collation", "COLLATIONSUPPORT\n1\n", [](FeatureManager& m) { return m.hasCollationSupport(); } },
        ValueCase { "city_levels", "CITYLEVELS\nBEGIN\n1\n2\nEND\nPOIMINLEVEL\n9\n",
            [](FeatureManager& m) {
                // The list in the file replaces the default one, so index 2 is now past its end
                // and gives 0. POIMINLEVEL shows that the pairs are in step again after END.
                return m.getCityLevels() == std::vector<std::int32_t> { 1, 2 } && m.getCityLevel(2) == 0
                    && m.getPOIMinLevel() == 9;
            } },
        // A value line other than BEGIN keeps the list; the lines after it are further pairs.
        ValueCase { "city_levels_without_begin", "CITYLEVELS\n3\nCITYMAXLEVEL\n4\n",
            [](FeatureManager& m) { return m.getCityLevels().size() == 8 && m.getCityMaxLevel() == 4; } },
        // An END without line end at the very end is a value line: it appends 0.
        ValueCase { "city_levels_end_without_line_end", "CITYLEVELS\nBEGIN\n4\nEND",
            [](FeatureManager& m) {
                // The list becomes 4 followed by 0, because "END" is taken as a number here and
                // cannot be read as one.
                return m.getCityLevels() == std::vector<std::int32_t> { 4, 0 };
            } },
        // A blank line turns the next key into a value: that pair is lost.
        ValueCase { "blank_line", "PLZLEN\n4\n\nDEFLEVEL\n9\n",
            [](FeatureManager& m) { return m.getPostalCodeLength() == 4 && m.getDefLevel() == 12; } },
        ValueCase { "key_with_trailing_blank", "BBOX \n0 0 10 10\n",
            [](FeatureManager& m) { return m.getDataBox().min.x > m.getDataBox().max.x; } },
        ValueCase { "carriage_returns", "STREETNAMELEVEL\r\n11\r\n",
            [](FeatureManager& m) { return m.getStreetNameLevel() == 11; } }),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(FeatureConfig, MissingFileAnswersFalse)
{
    EXPECT_FALSE(manager->readConfig(workspace.path("nicht-da.cfg").c_str()));
    // A null path is answered like a file that does not exist.
    EXPECT_FALSE(manager->readConfig(nullptr));
}

TEST_F(FeatureConfig, CityLevelsOfTheDefaultList)
{
    // No file is read; the list is the default 1, 2, 2, 3, 3, 3, 4, 5, indexed from zero. Index 5
    // gives 3 and index 7 the final 5, while 8 and -1 lie outside and give 0.
    EXPECT_EQ(manager->getCityLevel(5), 3);
    EXPECT_EQ(manager->getCityLevel(7), 5);
    EXPECT_EQ(manager->getCityLevel(8), 0);
    EXPECT_EQ(manager->getCityLevel(-1), 0);
}

} // namespace

} // namespace feature_config_test
