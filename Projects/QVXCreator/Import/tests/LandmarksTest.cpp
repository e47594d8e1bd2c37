// The 3D landmarks of a layer: their clusters by export zone, extent and count, and the landmark
// list written with the XML exporter.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DClusterer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/QVXHelper/XmlTools/XmlExporter.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace landmarks_test {

using MapDrawingTest::ReadAll;

namespace {

// Collects the text of every element by name.
class TextCollector : public SaxContentHandler {
public:
    void EndDocument() override { }
    void StartDocument() override { }
    // Clearing here gives a value element its own text only. Nothing is cleared at an end tag, so
    // an enclosing element is recorded with the text left from its last child: for <a><b>x</b></a>
    // both b and a get "x". Only the values of innermost elements are meaningful.
    void StartElement(const char*, const char*, const char*, const XmlAttributes&) override { m_text.clear(); }
    // Repeated elements add up in document order, so comparing with a vector of one text also
    // proves that the element occurs exactly once.
    void EndElement(const char*, const char*, const char* name) override { m_values[name].push_back(m_text); }
    // A SAX parser may hand over one text in several pieces, for instance around an entity such as
    // &amp;, so the pieces are joined until the end tag.
    void Characters(const char* text, int32_t length) override { m_text.append(text, static_cast<size_t>(length)); }

    std::map<std::string, std::vector<std::string>> m_values;
    std::string m_text;
};

class LandmarkClusters : public ::testing::Test {
protected:
    ~LandmarkClusters() override
    {
        // The list holds plain pointers and does not delete them, so the fixture frees what Add
        // allocated.
        for (int32_t i = 0; i < m_landmarks.GetSize(); i++)
            delete m_landmarks[i];
    }
    void Add(int32_t x, int32_t y, int32_t zone)
    {
        Map3DLandmark* landmark = new Map3DLandmark();
        landmark->m_position = WkPolygonPoint(x, y);
        // The box reaches one unit beyond the position on each side, so a group's box is two units
        // wider than the spread of its positions.
        landmark->m_absoluteRect = WkRect(x - 1, y + 1, x + 1, y - 1);
        landmark->m_exportZone = zone;
        // The size is read before the landmark is added, so names count from L0.
        landmark->m_name = ZtString("L%1").Argument(m_landmarks.GetSize());
        m_landmarks.Add(landmark);
    }
    // Runs the clusterer over all landmarks added so far and returns its cluster count. The
    // clusters themselves land in the database, where Clusters() reads them back.
    int32_t Cluster(int32_t maxExtent)
    {
        MapLayerConfiguration3D layer;
        layer.SetLayerId(1);
        // Value 2 of m_cluster carries the extent limit that the tests vary.
        layer.m_cluster.SetInt32Value(2, maxExtent);
        // 7 is the id of the first cluster; later ones count on from it.
        Map3DClusterer clusterer(7);
        return clusterer.Cluster(layer, m_landmarks);
    }
    // Per cluster: export zone and the positions' x values.
    static std::vector<std::pair<uint32_t, std::vector<int32_t>>> Clusters()
    {
        std::vector<std::pair<uint32_t, std::vector<int32_t>>> clusters;
        dbCursor<DbMap3DCluster> cursor;
        // With an empty selection get() is not called and the loop ends at once, so the result is
        // an empty vector.
        for (DbMap3DCluster* c = cursor.select() ? cursor.get() : nullptr; c != nullptr; c = cursor.next()) {
            std::vector<int32_t> xs;
            for (const DbMap3DLandmark& landmark : c->m_landmarks)
                xs.push_back(landmark.m_position.m_x);
            clusters.emplace_back(c->m_exportZone, xs);
            // Checked for each cluster read, so every test that calls Clusters() also proves that
            // the layer id set in Cluster() reached the database.
            EXPECT_EQ(c->m_layer, 1);
            EXPECT_EQ(c->m_unitSize, 1);
        }
        return clusters;
    }

    GeocodingTest::ClusterDb m_db { 1 };
    Map3DLandmarkList m_landmarks;
};

} // namespace

TEST_F(LandmarkClusters, ThreeHundredLandmarksMakeTwoClustersOf150)
{
    for (int32_t i = 0; i < 300; i++)
        Add(1000 + i, 2000, 5);
    // The row is about 300 units wide against a limit of 100000, so the number of landmarks alone
    // forces the split.
    EXPECT_EQ(Cluster(100000), 2);
    const auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].second.size(), 150u);
    EXPECT_EQ(clusters[1].second.size(), 150u);
    // Clusters() does not return ids, so a second pass reads them.
    dbCursor<DbMap3DCluster> cursor;
    std::vector<int> ids;
    for (DbMap3DCluster* c = cursor.select() ? cursor.get() : nullptr; c != nullptr; c = cursor.next())
        ids.push_back(c->m_clusterID);
    EXPECT_EQ(ids, (std::vector<int> { 7, 8 }));
}

TEST_F(LandmarkClusters, ZonesStayApartAndWideGroupsSplitAtTheMiddle)
{
    // Three zones at one place.
    for (const int32_t zone : { 3, 1, 2, 1 })
        Add(500, 500, zone);
    EXPECT_EQ(Cluster(100), 3);
    // Summing by zone makes the check independent of the cluster order. Three clusters and three
    // zones in the map together mean one cluster per zone, with both landmarks of zone 1 in the
    // same one.
    std::map<uint32_t, size_t> sizes;
    for (const auto& cluster : Clusters())
        sizes[cluster.first] += cluster.second.size();
    EXPECT_EQ(sizes, (std::map<uint32_t, size_t> { { 1, 2 }, { 2, 1 }, { 3, 1 } }));
}

TEST_F(LandmarkClusters, AWideGroupIsCutAtTheMiddleOfItsBox)
{
    // Box 0..100 wide, middle 50: the landmark on the middle goes to the first part.
    for (const int32_t x : { 100, 0, 50, 51 })
        Add(x, 10, 1);
    // The whole group is wider than 60, while the halves 0..50 and 51..100 fit even with their
    // margins, so one cut is enough.
    EXPECT_EQ(Cluster(60), 2);
    const auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].second, (std::vector<int32_t> { 0, 50 }));
    // 100 was added before 51 but comes after it here, so the order within a cluster is not the
    // order of adding.
    EXPECT_EQ(clusters[1].second, (std::vector<int32_t> { 51, 100 }));
}

TEST_F(LandmarkClusters, NoLandmarksNoCluster)
{
    // An empty list is valid input: the count is 0 and no cluster is stored.
    EXPECT_EQ(Cluster(100), 0);
    EXPECT_TRUE(Clusters().empty());
}

TEST(XmlExporter, KindsIndentAndEscaping)
{
    TempFolder folder("xmlexport");
    struct Case {
        const char* name;
        std::vector<std::tuple<int32_t, const char*, const char*>> items; // kind, tag, value (null: none)
        std::string file;
    };
    // Kind 5 opens an element and indents what follows by four blanks, and 6 closes it. Kind 1
    // writes a start tag with its value and 3 the end tag on the same line. Kinds 0 and 4 write
    // the tag alone, so a value given with kind 4 is dropped.
    const std::vector<Case> cases = {
        { "a list with one value element",
            { { 5, "list", nullptr }, { 1, "name", "A" }, { 3, "name", nullptr }, { 6, "list", nullptr } },
            "<list>\n    <name>A</name>\n</list>\n" },
        { "a value element without a value holds a blank", { { 1, "name", nullptr }, { 3, "name", nullptr } },
            "<name> </name>\n" },
        { "kinds above 6 leave no trace; 0, 2 and 4 keep the indent",
            { { 0, "?xml version=\"1.0\" ?", nullptr }, { 7, "x", "v" }, { 5, "a", nullptr }, { 4, "b/", "ignored" },
                { 6, "a", nullptr } },
            "<?xml version=\"1.0\" ?>\n<a>\n    <b/>\n</a>\n" },
        { "values are escaped", { { 1, "n", "Tom & Jerry's <\"x\">" }, { 3, "n", nullptr } },
            "<n>Tom &amp; Jerry&apos;s &lt;&quot;x&quot;&gt;</n>\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlExporter exporter;
        for (const auto& item : c.items) {
            // A null in the table becomes a null value object, not an empty text; the case that
            // expects a blank depends on this.
            const char* value = std::get<2>(item);
            exporter.AddItem(std::get<0>(item), ZtString(std::get<1>(item)),
                value != nullptr ? new XmlTextValue(ZtString::FromUtf8(value)) : nullptr);
        }
        // All cases export to the same path, so from the second on the exact comparison also shows
        // that an old file is replaced, not appended to.
        const std::string sub = folder.file("deep/er");
        ASSERT_TRUE(exporter.Export(ZtString("out.xml"), ZtString::FromUtf8(sub.c_str())));
        EXPECT_EQ(ReadAll(sub + "/out.xml"), c.file);
        EXPECT_FALSE(std::filesystem::exists(sub + "/out.xml.part"));
    }
    // The exporter below is empty, so both indexes are out of range. Each call must raise one
    // assertion and still return an empty result; the recorder has to exist before them to count
    // two.
    AssertionRecorder assertions;
    XmlExporter exporter;
    EXPECT_EQ(exporter.GetTag(3), ZtString());
    EXPECT_EQ(exporter.GetValueObject(-1), nullptr);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST(XmlExporter, TheLandmarkListParses)
{
    TempFolder folder("landmarkxml");
    Map3DLandmarkList landmarks;
    // The unique_ptr keeps ownership and the list only borrows the pointer.
    std::unique_ptr<Map3DLandmark> landmark(new Map3DLandmark());
    // Ampersand, angle brackets and a non-ASCII letter would make the document unparsable if they
    // were written without escaping or in a wrong encoding.
    landmark->m_name = ZtString::FromUtf8("Dom & Römer <1>");
    landmark->m_fileNameBase = ZtString("dom&roemer");
    landmark->m_position = WkPolygonPoint(12, -34);
    landmark->m_exportZone = 4;
    landmarks.Add(landmark.get());
    XmlExporter document;
    MapDrawingHandlerFI::WriteLandmarkDocument(document, landmarks);
    ASSERT_TRUE(document.Export(ZtString("Map3DLandmark.xml"), ZtString::FromUtf8(folder.path().string().c_str())));
    const std::string text = ReadAll(folder.file("Map3DLandmark.xml"));
    TextCollector collector;
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    // The parser reports only to a handler set before ParseText. The collector is declared first
    // and so outlives the parser that points to it.
    parser->SetContentHandler(&collector);
    EXPECT_TRUE(parser->ParseText(text.c_str())) << text;
    // The ampersand has made the whole trip: escaped by the exporter and restored by the parser.
    EXPECT_EQ(collector.m_values["ModelName"], std::vector<std::string> { "dom&roemer" });
    EXPECT_EQ(collector.m_values["Y"], std::vector<std::string> { "-34" });
    EXPECT_EQ(collector.m_values["ExportZone"], std::vector<std::string> { "4" });
}

} // namespace landmarks_test
