// The external 3D landmark file and the landmark provider: landmarks of valid building elements
// (nothing carried over from the one before), the newer-version warning and bad suppliers, and the
// model files found below the model folder with their triangle counts, kept with the landmarks; the
// landmarks of grouped structures of a first-format GDF database.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DLandmarkXMLParserFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Map3DLandmarkProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Map3DLandmarkProviderFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace landmark_provider_test {

namespace {

// The first name is empty, so a landmark called "Fernsehturm" shows that the parser goes on to the
// next one. Position and rectangle are inserted as raw XML, which lets a case leave them out or
// damage them; the texts are not escaped.
std::string Building(
    const std::string& model, const std::string& name, const std::string& position, const std::string& rect)
{
    return "<BuildingElement><Type>1</Type><ModelName>" + model
        + "</ModelName><Names><Name nameStr=\"\"/><Name nameStr=\"" + name + "\"/></Names>" + position + rect
        + "</BuildingElement>";
}

// The point (100, 200) lies inside kRect, whose top 210 is above its bottom 190 because y grows
// upwards. A rectangle with top below bottom counts as invalid.
const std::string kPosition = "<Position><X>100</X><Y>200</Y><Angle>45</Angle><ExportZone>3</ExportZone></Position>";
const std::string kRect = "<Rect><Top>210</Top><Bottom>190</Bottom><Left>90</Left><Right>120</Right></Rect>";

// The defaults make a document that is read without a version or supplier warning, so a case only
// names what it changes.
std::string Document(const std::string& body, const std::string& version = "1.0", const std::string& supplier = "3")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Models3DDocument supplier=\"" + supplier
        + "\"><Documentheader><Version>" + version + "</Version></Documentheader>" + body + "</Models3DDocument>";
}

// Owns the landmarks of a list.
struct Landmarks {
    // The list holds plain pointers. Deleting them here also covers a test that an ASSERT leaves
    // early.
    ~Landmarks()
    {
        for (int32_t i = 0; i < list.GetSize(); i++)
            delete list[i];
    }
    Map3DLandmarkList list;
};

// The name may contain subfolders, which are created first, and an existing file is replaced. The
// stream is a temporary and closes at the end of its statement, so the text is complete on disk
// when the path is returned.
std::string Write(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::filesystem::path path = folder.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

} // namespace

TEST(LandmarkXml, ValidBuildingElementsBecomeLandmarks)
{
    TempFolder folder("landmarkxml");
    AssertionRecorder assertions;
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> names; // of the landmarks created, in order
        std::string logged;
    };
    // In the "no position" case a complete Tower precedes Dom. If the parser kept Tower's
    // position, Dom would pass as valid, and the expected names would become A and B.
    const std::vector<Case> cases {
        { "a whole element", Building("Tower", "Fernsehturm", kPosition, kRect), { "Fernsehturm" },
            "1 extern 3DLandmarks created." },
        // Position and rectangle do not carry over to the next element: it is invalid.
        { "no position", Building("Tower", "A", kPosition, kRect) + Building("Dom", "B", "", kRect), { "A" },
            "Error: invalid landmark detected, qvx-file is corrupt Dom" },
        { "no rectangle", Building("Dom", "B", kPosition, ""), {},
            "Error: invalid landmark detected, qvx-file is corrupt Dom" },
        { "half a rectangle", Building("Dom", "B", kPosition, "<Rect><Top>210</Top><Bottom>190</Bottom></Rect>"), {},
            "Error: invalid landmark detected, qvx-file is corrupt Dom" },
        { "no name", Building("Dom", "", kPosition, kRect), {},
            "Error: invalid landmark detected, qvx-file is corrupt Dom" },
        { "top below bottom",
            Building("Dom", "B", kPosition,
                "<Rect><Top>180</Top><Bottom>190</Bottom><Left>90</Left><Right>120</Right></Rect>"),
            {}, "Error: invalid landmark detected, qvx-file is corrupt Dom" },
        { "a bad number keeps the value", Building("Dom", "B", "<Position><X>1x</X><Y>200</Y></Position>", kRect), {},
            "Error: parsing XML file failed (malformat?), can't convert x-coord: 1x" },
    };
    for (const Case& c : cases) {
        const std::string path = Write(folder, "landmarks.xml", Document(c.body));
        Landmarks landmarks;
        Map3DLandmarkXMLParserFD parser;
        LogCapture log;
        // A rejected element does not make the file fail: the result is 0 even when no landmark is
        // created.
        EXPECT_EQ(parser.ReadFile(ZtString::FromUtf8(path.c_str()), landmarks.list), 0) << c.name;
        std::vector<std::string> names;
        for (int32_t i = 0; i < landmarks.list.GetSize(); i++)
            names.push_back(Utf8(landmarks.list[i]->m_name));
        EXPECT_EQ(names, c.names) << c.name;
        EXPECT_TRUE(log.Has(c.logged)) << c.name;
        // The supplier comes from the root element and is therefore known even when the building
        // elements are invalid.
        EXPECT_EQ(parser.GetSupplier(), 3u);
    }
    // The first case's landmark in full.
    const std::string path = Write(folder, "one.xml", Document(Building("Tower", "T", kPosition, kRect)));
    Landmarks landmarks;
    Map3DLandmarkXMLParserFD parser;
    ASSERT_EQ(parser.ReadFile(ZtString::FromUtf8(path.c_str()), landmarks.list), 0);
    ASSERT_EQ(landmarks.list.GetSize(), 1);
    const Map3DLandmark& tower = *landmarks.list[0];
    EXPECT_EQ(Utf8(tower.m_fileNameBase), "Tower");
    EXPECT_EQ(tower.m_position.GetX(), 100);
    EXPECT_EQ(tower.m_angle, 45);
    // The element gives export zone 3, but the landmark's zone stays 0 when it is read from XML.
    EXPECT_EQ(tower.m_exportZone, 0);
    EXPECT_EQ(tower.m_absoluteRect.left, 90);
    // The relative rectangle is the absolute one minus the position (100, 200): left 90 - 100 =
    // -10, top 210 - 200 = 10, right 120 - 100 = 20, bottom 190 - 200 = -10.
    EXPECT_EQ(tower.m_relativeRect.left, -10);
    EXPECT_EQ(tower.m_relativeRect.top, 10);
    EXPECT_EQ(tower.m_relativeRect.right, 20);
    EXPECT_EQ(tower.m_relativeRect.bottom, -10);
}

TEST(LandmarkXml, VersionSupplierAndBrokenFiles)
{
    TempFolder folder("landmarkxml");
    AssertionRecorder assertions;
    struct Case {
        std::string version;
        std::string supplier;
        uint32_t expectedSupplier;
        bool newer;
        bool badSupplier;
    };
    // Supplier 16 is accepted, 17 is not. A bad value and a missing one both end as 255, but the
    // empty text gives no warning. Only a version above 1.0 is reported as newer; 0.9 passes
    // silently.
    const std::vector<Case> cases {
        { "1.0", "3", 3, false, false },
        { "1.5", "16", 16, true, false },
        { "0.9", "17", 255, false, true },
        { "1.0", "abc", 255, false, true },
        { "1.0", "", 255, false, false },
    };
    for (const Case& c : cases) {
        const std::string path
            = Write(folder, "v.xml", Document(Building("Tower", "T", kPosition, kRect), c.version, c.supplier));
        Landmarks landmarks;
        Map3DLandmarkXMLParserFD parser;
        LogCapture log;
        EXPECT_EQ(parser.ReadFile(ZtString::FromUtf8(path.c_str()), landmarks.list), 0);
        EXPECT_EQ(landmarks.list.GetSize(), 1) << "read also from a newer version";
        EXPECT_EQ(parser.GetSupplier(), c.expectedSupplier) << c.supplier;
        EXPECT_EQ(log.Mentions("is newer than XML-Parser"), c.newer) << c.version;
        EXPECT_EQ(log.Has("Warning: invalid supplier value: " + c.supplier), c.badSupplier) << c.supplier;
    }
    // Cut short: the landmark completed before stays, the open one is dropped.
    std::string cut = Document(Building("Tower", "T", kPosition, kRect));
    // The root's end tag is removed and a building element is opened that never closes, so the
    // file breaks off after the complete Tower.
    cut = cut.substr(0, cut.rfind("</Models3DDocument>")) + "<BuildingElement><ModelName>X";
    const std::string broken = Write(folder, "broken.xml", cut);
    Landmarks landmarks;
    Map3DLandmarkXMLParserFD parser;
    LogCapture log;
    // A malformed file and a missing one both return -6; only the log message tells them apart.
    EXPECT_EQ(parser.ReadFile(ZtString::FromUtf8(broken.c_str()), landmarks.list), -6);
    EXPECT_TRUE(log.Has("Error: parsing XML file failed (malformat?): " + broken));
    EXPECT_EQ(landmarks.list.GetSize(), 1);
    EXPECT_EQ(parser.ReadFile(ZtString::FromUtf8(folder.file("missing.xml").c_str()), landmarks.list), -6);
    EXPECT_TRUE(log.Has("Cannot open XML file: " + folder.file("missing.xml")));
}

// Model files TOWER_1.OBJ and Tower_2.obj in the root, Tower_3.obj one level down, TowerTop.obj;
// a file two levels down is not found. The references stay sorted by triangle count.
TEST(LandmarkProvider, ModelReferencesAreFoundAndKept)
{
    TempFolder folder("landmarkmodels");
    // Four vertices, so a face may use the indices 1 to 4. The triangle counts expected below
    // follow from the faces appended to this text.
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    // Three faces give three triangles. The upper-case file name must still match the base name
    // "Tower".
    Write(folder, "models/TOWER_1.OBJ", triangle + "f 1 2 3\nf 2 4 3\nf 1 2 4\n");
    Write(folder, "models/Tower_2.obj", triangle + "f 1 2 3\n");
    // A single face with four corners counts as two triangles.
    Write(folder, "models/lod/Tower_3.obj", triangle + "f 1 2 3 4\n");
    Write(folder, "models/TowerTop.obj", triangle + "f 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\n");
    Write(folder, "models/lod/deeper/Tower_4.obj", triangle + "f 1 2 3\n");
    // Index 5 points past the four vertices, which is what makes this model unreadable.
    Write(folder, "models/Dom_1.obj", triangle + "f 1 2 5\n"); // damaged: not analysed
    // The three landmarks cover the possible outcomes: Tower has readable models, Dom only the
    // damaged one and Castle none.
    const std::string xml = Write(folder, "landmarks.xml",
        Document(Building("Tower", "T", kPosition, kRect) + Building("Dom", "D", kPosition, kRect)
            + Building("Castle", "C", kPosition, kRect)));
    // The settings are addressed by index: 0 switches the layer on, 1 allows the XML file, 4 is
    // the model folder and 6 the path of the XML file.
    MapLayerConfiguration3D layer;
    layer.m_content.SetBooleanValue(0, true);
    layer.m_content.SetBooleanValue(1, true);
    layer.m_content.SetStringValue(4, ZtString::FromUtf8(folder.file("models").c_str()));
    layer.m_content.SetStringValue(6, ZtString::FromUtf8(xml.c_str()));

    Map3DLandmarkProviderFDTA provider;
    Landmarks landmarks;
    LogCapture log;
    // The OBJ reader reports its error on standard output and not in the log, so the output must
    // be captured before the call.
    testing::internal::CaptureStdout();
    // False does not mean an empty list: the three landmarks are still delivered, Dom without any
    // model.
    EXPECT_FALSE(provider.CreateLandmarks(layer, landmarks.list)) << "a model could not be read";
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error reading OBJ file: "), std::string::npos);
    ASSERT_EQ(landmarks.list.GetSize(), 3);
    const Map3DLandmark& tower = *landmarks.list[0];
    std::vector<std::pair<std::string, int32_t>> references;
    for (int32_t i = 0; i < tower.m_modelReferences.GetSize(); i++)
        references.emplace_back(
            Utf8(tower.m_modelReferences[i].m_fileNameExtension), tower.m_modelReferences[i].m_numTriangles);
    // The first part is what follows the base name, without the file type: "TowerTop.obj" gives
    // "Top". The order follows the triangle counts 1, 2, 3, 4, not the names or folders. Tower_4
    // would appear here with one triangle if the search went two levels down.
    EXPECT_EQ(references,
        (std::vector<std::pair<std::string, int32_t>> { { "_2", 1 }, { "_3", 2 }, { "_1", 3 }, { "Top", 4 } }));
    // The logged path joins folder and file with a backslash, whatever separator the folder itself
    // uses.
    EXPECT_TRUE(log.Has("  could not analyze '" + folder.file("models") + "\\Dom_1.obj'"));
    EXPECT_EQ(landmarks.list[1]->m_modelReferences.GetSize(), 0);
    EXPECT_TRUE(log.Has("Models missing for landmark:"));
    // Castle has no model file at all and is listed by its name "C", not by its model name.
    EXPECT_TRUE(log.Has("Landmark: 'C' (Export Zone: 0)"));

    // The TeleAtlas family without XML support: its message, no landmarks.
    layer.m_content.SetBooleanValue(1, false);
    Landmarks none;
    EXPECT_FALSE(provider.CreateLandmarks(layer, none.list));
    EXPECT_EQ(none.list.GetSize(), 0);
    EXPECT_TRUE(log.Has("ERROR: Map3DLandmarkProviderFDTA::CreateLandmarkObjects :no xml-file is supported in layer "
                        "config, could not create landmarks."));
    // A disabled layer or one without landmarks: nothing, and success.
    layer.m_content.SetBooleanValue(0, false);
    // Setting 1 is still off here, yet the result is true: a disabled layer is left before the XML
    // setting matters.
    EXPECT_TRUE(provider.CreateLandmarks(layer, none.list));
    EXPECT_EQ(none.list.GetSize(), 0);
}

// Grouped structures of a first-format database become landmarks: named after their area, placed on
// the lowest, leftmost footprint point, with the common file name base; those whose file names do
// not share one are logged and left out.
TEST(LandmarkProvider, GroupedStructuresBecomeLandmarks)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& builder = gdf.Builder();
    auto node = [&](int32_t x, int32_t y) { return builder.AddNode(DbCoordXYZ { x, y, 0 }); };
    // A triangular footprint (5, 2), (3, 2), (4, 7).
    auto footprint = [&](const std::u16string& name) {
        // Two corners share the lowest y of 2, so the leftmost one, (3, 2), becomes the position.
        // It is not the first node, so taking the first point would fail the test. New nodes are
        // made for each call, so the footprints share none.
        const dbReference<DbNewNode> a = node(5, 2), b = node(3, 2), c = node(4, 7);
        GdfAreaDef def;
        def.featureClassCode = 7110;
        // The area's ON name becomes the name of the landmark.
        def.attributes = { gdf.Attr({ GdfAttributeField { u"ON", 0, u"", gdf.Name(name) } }) };
        return builder.AddArea(def,
            { builder.AddFace({ { builder.AddEdge(a, b), false }, { builder.AddEdge(b, c), false },
                { builder.AddEdge(c, a), false } }) });
    };
    // The type "OBJ" and the file name belong to the same composite attribute; the structure is
    // selected by that type.
    auto model = [&](const std::u16string& file) {
        return gdf.Attr(
            { GdfAttributeField { u"AT", 0, u"OBJ", {} }, GdfAttributeField { u"MN", 0, u"", gdf.Name(file) } });
    };
    // "Dom_1.obj" and "Dom_2.obj" both shorten to "Dom", the common base name. The last argument,
    // 4, comes back as the export zone.
    builder.AddComplexFeature(
        9062, { GdfPart::Of(footprint(u"Dom")) }, { model(u"Dom_1.obj"), model(u"Dom_2.obj") }, u"DEU", 4);
    // The file names lead to different bases, "Dom" and "Tower", so this structure is dropped.
    builder.AddComplexFeature(
        9062, { GdfPart::Of(footprint(u"Turm")) }, { model(u"Dom_1.obj"), model(u"Tower_1.obj") });
    // A single file name without an underscore part does not yield a landmark either.
    builder.AddComplexFeature(9062, { GdfPart::Of(footprint(u"Haus")) }, { model(u"Dom.obj") });
    builder.AddComplexFeature(9062, { GdfPart::Of(footprint(u"Ohne")) },
        { gdf.Attr({ GdfAttributeField { u"AT", 0, u"JPG", {} } }) }); // no Wavefront model: not selected
    gdf.Open();

    MapLayerConfiguration3D layer;
    layer.m_content.SetBooleanValue(1, false);
    Map3DLandmarkProviderFDNT provider;
    Landmarks landmarks;
    LogCapture log;
    // The result is false although one landmark remains in the list, so a caller cannot take false
    // for an empty list.
    EXPECT_FALSE(provider.CreateLandmarkObjects(layer, landmarks.list));
    ASSERT_EQ(landmarks.list.GetSize(), 1);
    const Map3DLandmark& dom = *landmarks.list[0];
    EXPECT_EQ(Utf8(dom.m_fileNameBase), "Dom");
    EXPECT_EQ(Utf8(dom.m_name), "Dom");
    EXPECT_EQ(dom.m_exportZone, 4);
    EXPECT_EQ(dom.m_position.GetX(), 3);
    EXPECT_EQ(dom.m_position.GetY(), 2);
    // The absolute rectangle encloses the footprint: x from 3 to 5 and y from 2 to 7. Relative to
    // the position (3, 2) this gives top 7 - 2 = 5 and right 5 - 3 = 2.
    EXPECT_EQ(dom.m_absoluteRect.left, 3);
    EXPECT_EQ(dom.m_absoluteRect.top, 7);
    EXPECT_EQ(dom.m_absoluteRect.right, 5);
    EXPECT_EQ(dom.m_absoluteRect.bottom, 2);
    EXPECT_EQ(dom.m_relativeRect.top, 5);
    EXPECT_EQ(dom.m_relativeRect.right, 2);
    EXPECT_TRUE(log.Has("  chopped strings do not coincide"));
    // Three structures have an OBJ model: Dom, Turm and Haus. Turm and Haus fail, hence 2 of 3;
    // Ohne is not counted because it was never selected.
    EXPECT_TRUE(log.Has("  could not fill 2 of 3 landmark objects"));
    EXPECT_TRUE(log.Has("  number of remaining landmarks: 1"));
    EXPECT_TRUE(log.Has("WARNING Map3DLandmarkProviderFDNT::CreateLandmarkObjects: :no xml-file is supported in layer "
                        "config, could not create landmarks."));
}

} // namespace landmark_provider_test
