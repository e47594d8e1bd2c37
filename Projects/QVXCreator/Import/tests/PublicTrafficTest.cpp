// Public traffic lines: Traffic objects of the XML file as map edges, with their names, types and
// vertices, and the bad numbers and categories that are left out.
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace public_traffic_test {

namespace {

// Takes over each edge handed to it, so the edges live as long as the collector and can be
// examined after reading. The number returned is the edge's index, starting at 0.
class EdgeCollector : public MapEdgeSink {
public:
    int32_t AddMapEdge(MapEdge* edge) override
    {
        m_edges.emplace_back(edge);
        return static_cast<int32_t>(m_edges.size()) - 1;
    }
    std::vector<std::unique_ptr<MapEdge>> m_edges;
};

// Writes one Traffic element. The strings go in unescaped, so a test can pass a character
// reference such as &#223;. CatID and GeomLIN are written even when empty; a test for an object
// without CatID spells out its own text.
std::string Object(const std::string& id, const std::string& category, const std::vector<std::string>& names,
    const std::vector<std::pair<std::string, std::string>>& vertices)
{
    std::string text = "<Traffic><ObjID>" + id + "</ObjID><CatID>" + category + "</CatID>";
    for (const std::string& name : names)
        text += "<ObjName>" + name + "</ObjName>";
    text += "<GeomLIN>";
    for (const auto& v : vertices)
        text += "<GeoCode><GeoX>" + v.first + "</GeoX><GeoY>" + v.second + "</GeoY></GeoCode>";
    return text + "</GeomLIN></Traffic>\n";
}

// Result of one run. The sink is part of it, so the edges outlive the handler that made them.
struct Read {
    bool ok = false;
    int32_t count = 0;
    EdgeCollector sink;
};

// Every call writes the same file name and replaces the earlier content, so one folder serves a
// whole table of cases.
std::unique_ptr<Read> ReadText(const TempFolder& folder, const std::string& body)
{
    const std::string path = folder.file("traffic.xml");
    std::ofstream(path, std::ios::binary) << body;
    std::unique_ptr<Read> read(new Read());
    PublicTrafficHandler handler;
    read->ok = handler.Read(ZtString::FromUtf8(path.c_str()), read->sink, read->count);
    return read;
}

// Expected vertex for a longitude and latitude in degrees, to be compared with the edge's stored
// Mercator coordinates.
WkPolygonPoint Mercator(double x, double y)
{
    MercatorPosition position;
    position.SetWGS(x, y);
    return WkPolygonPoint(position.m_x, position.m_y);
}

} // namespace

TEST(PublicTraffic, ObjectsBecomeEdges)
{
    TempFolder folder("traffic");
    LogCapture log;
    const auto read = ReadText(folder,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Net>\n"
            + Object("1", "210", { "A", "B" }, { { "11.5", "48.1" }, { "11.6", "48.2" } })
            + Object("2", "230", { "Stra&#223;enbahn" }, { { "11.5", "48.1" } }) + Object("3", "240", {}, {})
            + "<traffic><ObjID>4</ObjID></traffic></Net>\n");
    ASSERT_TRUE(read->ok);
    // The document holds four objects, but the lower-case "traffic" element is not taken for one.
    // Object 3 counts although it has neither names nor vertices.
    EXPECT_EQ(read->count, 3);
    ASSERT_EQ(read->sink.m_edges.size(), 3u);
    const MapEdge& first = *read->sink.m_edges[0];
    // The type follows from the category: 210 gives 16, 230 gives 14 and 240 gives 15.
    EXPECT_EQ(first.m_type, 16);
    ASSERT_EQ(first.m_names.GetSize(), 1);
    // Several ObjName elements become a single name, joined by a comma without a space.
    EXPECT_EQ(first.m_names[0].m_text, ZtString("A,B"));
    EXPECT_EQ(first.m_names[0].m_nameKind, 0);
    ASSERT_EQ(first.m_geometry.GetSize(), 2);
    EXPECT_EQ(first.m_geometry[1].GetX(), Mercator(11.6, 48.2).GetX());
    EXPECT_EQ(first.m_geometry[1].GetY(), Mercator(11.6, 48.2).GetY());
    EXPECT_EQ(read->sink.m_edges[1]->m_type, 14);
    // The character reference in the file must arrive as the letter itself.
    EXPECT_EQ(read->sink.m_edges[1]->m_names[0].m_text, ZtString::FromUtf8("Straßenbahn"));
    EXPECT_EQ(read->sink.m_edges[2]->m_type, 15);
    EXPECT_EQ(read->sink.m_edges[2]->m_names.GetSize(), 0);
    EXPECT_TRUE(log.Has("Start read public traffic map data ... "));
    EXPECT_TRUE(log.Has("3 map edges created."));
}

TEST(PublicTraffic, BadNumbersAndCategoriesAreLeftOut)
{
    TempFolder folder("traffic");
    // The lines are parts of log messages that must occur, in no checked order. The last member is
    // the number of failed assertions the run must raise.
    struct Case {
        const char* name;
        std::string body;
        int32_t edges;
        int32_t vertices; // of the first edge
        std::vector<std::string> lines;
        size_t assertions;
    };
    // A bad coordinate costs one vertex: of "11,5" and "11.5" the second stays, so one vertex is
    // left. A bad category costs the whole object, while the objects after it are still read, as
    // object 10 after object 9. Bad coordinates raise no assertion, an unknown or absent category
    // one, and a category that is no number two.
    const std::vector<Case> cases = {
        { "a GeoX that does not parse drops its vertex only",
            Object("7", "210", { "T" }, { { "11,5", "48.1" }, { "11.5", "48.2" } }), 1, 1,
            { "ERROR: PublicTrafficHandler.cpp, line ", "  PublicTrafficHandler: error parsing X-coordinate '11,5'",
                "  within <ObjID> 7" },
            0 },
        { "a GeoY that does not parse drops its vertex only", Object("8", "230", {}, { { "11.5", "north" } }), 1, 0,
            { "  PublicTrafficHandler: error parsing Y-coordinate 'north'", "  within <ObjID> 8" }, 0 },
        { "CatID 220 drops the object", Object("9", "220", { "X" }, { { "1", "2" } }) + Object("10", "240", {}, {}), 1,
            0, { "ERROR: PublicTrafficHandler.cpp, line ", "  Invalid <CatID> in <ObjID> 9" }, 1 },
        { "a CatID that is no number drops the object", Object("11", "tram", {}, {}), 0, 0,
            { "  Invalid <CatID> in <ObjID> 11" }, 2 },
        { "an object without CatID is dropped",
            "<Traffic><ObjID>12</ObjID><ObjName>Bus</ObjName><GeomLIN><GeoCode><GeoX>1</GeoX><GeoY>2</GeoY></GeoCode>"
            "</GeomLIN></Traffic>"
                + Object("13", "230", {}, {}),
            1, 0, { "ERROR: PublicTrafficHandler.cpp, line ", "  Invalid <CatID> in <ObjID> 12" }, 1 },
        { "an empty object is dropped", "<Traffic></Traffic>", 0, 0, { "  Invalid <CatID> in <ObjID> 0" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Made anew for each case, so the count below belongs to this case alone.
        AssertionRecorder assertions;
        const auto read = ReadText(folder, "<Net>" + c.body + "</Net>");
        // Objects left out do not make the read fail; only the count and the log show them.
        EXPECT_TRUE(read->ok);
        EXPECT_EQ(read->count, c.edges);
        ASSERT_EQ(static_cast<int32_t>(read->sink.m_edges.size()), c.edges);
        if (c.edges > 0) {
            // Guarded because some cases expect no edge at all, and then there is no first one to
            // look at.
            EXPECT_EQ(read->sink.m_edges[0]->m_geometry.GetSize(), c.vertices);
        }
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.Mentions(line)) << line;
        EXPECT_TRUE(log.Mentions(std::string(49, '-')));
        EXPECT_EQ(assertions.Count(), c.assertions);
        // No edge may reach the sink with type 0, the sign of a category without a type.
        for (const auto& edge : read->sink.m_edges)
            EXPECT_NE(edge->m_type, 0);
    }
}

TEST(PublicTraffic, MissingAndBrokenFiles)
{
    TempFolder folder("traffic");
    {
        LogCapture log;
        EdgeCollector sink;
        // Starts at -1 so that the 0 expected below proves that the handler sets the count even
        // when the file cannot be opened.
        int32_t count = -1;
        PublicTrafficHandler handler;
        EXPECT_FALSE(handler.Read(ZtString::FromUtf8(folder.file("none.xml").c_str()), sink, count));
        EXPECT_EQ(count, 0);
        // Compares the entire log, so the closing line with the number of edges is required after
        // the error too.
        EXPECT_EQ(log.Lines(),
            (std::vector<std::string> {
                "Start read public traffic map data ... ", "Error: Unable to open file!", "0 map edges created." }));
    }
    AssertionRecorder assertions;
    // The text breaks off inside a closing tag of the second object. The first object is complete
    // and has already been handed to the sink, so it stays there and is counted although the read
    // fails.
    const auto read = ReadText(folder, "<Net>" + Object("1", "210", {}, { { "1", "2" } }) + "<Traffic><CatID>210</Cat");
    EXPECT_FALSE(read->ok);
    EXPECT_EQ(read->count, 1) << "the object cut short is not handed on";
    EXPECT_EQ(assertions.Count(), 1u);
}

} // namespace public_traffic_test
