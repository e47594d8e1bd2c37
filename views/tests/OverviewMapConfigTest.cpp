// The overview map configuration: its keys, its layers by INDEX, and its defaults.
#include "views/OverviewMapConfig.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace overview_map_config_test {

namespace {

// Writes a configuration to a temporary folder, reads it with readOverviewMapConfig and checks the
// filled structure field by field. The values show three cases: keys taken from the file, keys
// that are absent or unreadable and so show a default, and layers stored under their INDEX. The
// same structure is then copied and passed to reads that must fail, to show that a failed read
// reports false and keeps the layers already there.
TEST(OverviewMapConfigTest, KeysLayersAndDefaults)
{
    TempFolder tmp("overview");
    const std::string path = tmp.file("uebersicht3d.xml");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<Root FileFormat=\"Overview-Config-File\">\n"
                           " <COORDSYSTEM>csGK</COORDSYSTEM><ZONE X=\"3\"/>\n"
                           " <BACKGROUNDCOLOR Red=\"0.5\" Green=\"0.25\" Blue=\"1\"/>\n"
                           " <TEXSCALEMAXLIMIT X=\"0.75\"/><BORDERFACTOR X=\"bad\"/>\n"
                           " <MINIMIZEBUTTONPOSITION X=\"-4\" Y=\"-4\"/><MINIMIZEBUTTONSIZE X=\"14\" Y=\"12\"/>\n"
                           " <WINDOWPOSITION X=\"10.7\" Y=\"-10\"/><WINDOWSIZE X=\"160\" Y=\"160\"/>\n"
                           " <LAYERS X=\"3\"/>\n"
                           " <LAYER INDEX=\"1\"><TEXTURENAME>fein.tif</TEXTURENAME><ALIGNMENT>Float</ALIGNMENT>\n"
                           "  <MINLEVEL X=\"0.05\"/><MAXLEVEL X=\"0.3\"/></LAYER>\n"
                           " <LAYER INDEX=\"0\"><TEXTURENAME>gesamt.tif</TEXTURENAME><ALIGNMENT>Center</ALIGNMENT>\n"
                           "  <GEOMETRYBBOX2D><MIN X=\"3500000\" Y=\"5400000\"/><MAX X=\"3512800\" Y=\"5412800\"/>"
                           "</GEOMETRYBBOX2D></LAYER>\n"
                           "</Root>\n";
    OverviewMapConfig config;
    ASSERT_TRUE(readOverviewMapConfig(QString::fromStdString(path), config));
    EXPECT_EQ(config.coordSystem, 0);
    EXPECT_EQ(config.zone, 3);
    EXPECT_EQ(config.backgroundColor.g, 0.25f);
    EXPECT_EQ(config.backgroundColor.a, 1.0f);
    // The file has no TEXSCALEMINLIMIT, so this is the default, while the maximum beside it comes
    // from the file.
    EXPECT_EQ(config.texScaleMin, 0.05);
    EXPECT_EQ(config.texScaleMax, 0.75);
    // BORDERFACTOR is there, but "bad" is no number: the field shows 0.5 and the read as a whole
    // still succeeds.
    EXPECT_EQ(config.borderFactor, 0.5);
    EXPECT_EQ(config.buttonPosition.x, -4.0);
    EXPECT_EQ(config.minimizedButtonPosition.x, 0.0);
    EXPECT_EQ(config.buttonSize.y, 12.0);
    EXPECT_EQ(config.windowPosition.x, 10.7);
    EXPECT_EQ(config.windowSize.y, 160.0);
    // The count comes from LAYERS, not from the two LAYER elements. The assertion stops the test
    // before layers[2] could be indexed out of range.
    ASSERT_EQ(config.layers.size(), 3u);
    // INDEX 0 stands second in the file and still lands in slot 0.
    EXPECT_EQ(config.layers[0].textureName, QStringLiteral("gesamt.tif"));
    EXPECT_EQ(config.layers[0].alignment, OverviewMapLayerConfig::centre);
    EXPECT_EQ(config.layers[0].geometry.max.x, 3512800.0);
    EXPECT_EQ(config.layers[1].alignment, OverviewMapLayerConfig::floating);
    EXPECT_EQ(config.layers[1].maxLevel, 0.3);
    EXPECT_GT(config.layers[1].geometry.min.x, config.layers[1].geometry.max.x); // empty
    // LAYERS names a third layer that is not there: it takes the defaults.
    EXPECT_TRUE(config.layers[2].textureName.isEmpty());
    EXPECT_EQ(config.layers[2].alignment, OverviewMapLayerConfig::none);

    OverviewMapConfig unchanged = config;
    // The text ends inside a tag, so the XML is not well formed.
    std::ofstream(tmp.file("kaputt.xml")) << "<Root><LAYERS";
    EXPECT_FALSE(readOverviewMapConfig(QString::fromStdString(tmp.file("kaputt.xml")), unchanged));
    EXPECT_FALSE(readOverviewMapConfig(QString::fromStdString(tmp.file("fehlt.xml")), unchanged));
    // Nested deeper than the stack holds, with a bad byte at the end that the parser reads past.
    std::string deep = "<Root>";
    for (int i = 0; i < 200000; ++i)
        deep += "<LAYERS>";
    std::ofstream(tmp.file("tief.xml")) << deep << '\xff';
    EXPECT_FALSE(readOverviewMapConfig(QString::fromStdString(tmp.file("tief.xml")), unchanged));
    // Three failed reads later the copy still holds its three layers.
    EXPECT_EQ(unchanged.layers.size(), 3u);
}

} // namespace

} // namespace overview_map_config_test
