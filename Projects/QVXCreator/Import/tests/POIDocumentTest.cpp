// The POI document reader: values of each POIElement, names with pictures, extensions, the Config
// section, the supplier, the link to the routing network and documents that do not parse.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMedia.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMetaData.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdXMLHandler.h"
#include "Projects/QVXCreator/Import/POIFI/POIZoneGroups.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

namespace poi_document_test {

using namespace POITest;

namespace {

// The value goes in as it stands, without escaping. That keeps the padding and line breaks some
// tests depend on, but a value with "<" or "&" would spoil the document.
std::string Element(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

std::string POI(const std::string& content)
{
    return "<POIElement>" + content + "</POIElement>\n";
}

// Coordinate system "0" means degrees and "1" means map units, which decides how the tests must
// write their positions. The type list has a blank and an empty item on purpose: "1, 2,,3" has to
// arrive as 1, 2, 3. An empty supplier leaves the attribute out altogether, which is not the same
// as giving it an empty value.
std::string Document(
    const std::string& body, const std::string& coordinateSystem = "0", const std::string& supplier = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<POIDocument"
        + (supplier.empty() ? "" : " supplier=\"" + supplier + "\"") + ">\n<Config>"
        + Element("coordinateSystem", coordinateSystem) + "<typeResolutionMapping>" + Element("poiTypeList", "1, 2,,3")
        + Element("resolutionList", "4,5") + "</typeResolutionMapping></Config>\n" + body + "</POIDocument>\n";
}

// Wraps a single name in its list. The transliteration is the same for every name, so a test of it
// needs just one POI.
std::string Name(const std::string& text, const std::string& language = "3")
{
    return "<names><name languageCode=\"" + language + "\" transliteration=\"tr\" nameStr=\"" + text + "\"/></names>";
}

// Returns the result of the import and, through kept, the handler itself, whose counters and
// supplier are asked for afterwards.
int32_t Import(ClusterDb& db, Stage& stage, const std::string& content, StdXMLHandler** kept = nullptr)
{
    const std::string path = WriteFile(db, "data.xml", content);
    // Static so that the pointer handed out through kept outlives this call. The next Import
    // replaces the handler, and a pointer kept from before is then dangling; read its counters
    // first.
    static std::unique_ptr<StdXMLHandler> handler;
    handler.reset(new StdXMLHandler(&stage));
    if (kept != nullptr)
        *kept = handler.get();
    return handler->ImportFile(ZtString::FromUtf8(path.c_str()));
}

// A stage that takes the documents' POIs for the clustering, as Run does when documents alone are read.
class HandingStage : public Stage {
public:
    // Setting the inherited member is what makes the import collect POIs for the clustering
    // besides storing them. It must happen before the import starts, hence the constructor.
    HandingStage() { m_documentPOIs.reset(new POIZoneGroups); }
    POIZoneGroups& Handed() { return *m_documentPOIs; }
};

// A routing edge of export zone 3 from (1000000, 6000000) to (1001000, 6000000) in a district of a city.
void AddEdgeInACity(ClusterDb& db)
{
    // The areas are built from the top down because each takes its parent as an argument: country,
    // then city, then district. The postal unit belongs to the district, and the road name ties
    // the unit to the edge.
    const dbReference<DbAdministrative> country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const dbReference<DbAdministrative> city = db->AddArea(AreaKind::Order8, u"Stadt", country, 3);
    const dbReference<DbAdministrative> district = db->AddArea(AreaKind::Plain, u"Viertel", city, 3);
    RoadNameDef roadName;
    roadName.officialNames.push_back(db->AddString(u"Hauptstr"));
    roadName.smallestUnits = { db->AddSmallestUnit(district, u"80331") };
    RoutingEdgeDef def;
    def.nodeA = db->AddRoutingNode(1000000, 6000000);
    def.nodeB = db->AddRoutingNode(1001000, 6000000);
    def.guidance.push_back(GuidanceEdgeDef { { { 1000000, 6000000 }, { 1001000, 6000000 } } });
    // Differs from zone 1, which a POI without an edge gets, so the zone of a stored POI shows
    // whether the link was made.
    def.exportZone = 3;
    def.roadName = db->AddRoadName(roadName);
    db->AddRoutingEdge(def);
    // Comes after the edge is in the table and before a document is imported.
    DbRoutingEdge::CreateIndexes();
}

// Uses the projection class itself, so that positions can be compared exactly and without a
// tolerance.
DbCoord MapUnits(double longitude, double latitude)
{
    MercatorPosition position;
    position.SetWGS(longitude, latitude);
    return DbCoord { position.m_x, position.m_y };
}

} // namespace

// The reader meets the elements one after another, so a value left from one could slip into the
// next. The first POI therefore fills nearly everything and the second gives just a type and a
// position.
TEST(POIDocument, ValuesOfEachPOIElementStartEmpty)
{
    ClusterDb db;
    AssertionRecorder assertions;
    LogCapture log;
    Stage stage;
    // Nine elements, of which types 700, 1, 705 and 706 are stored. The other five are dropped for
    // their coordinates, and they stand between the good ones so that a dropped element must not
    // disturb the POI after it.
    const std::string body
        = POI(Element("countryCode", "49") + Element("type", "700") + Name("Museum") + Element("longitude", "11.5")
              + Element("latitude", "48.1") + Element("street", "Hauptstr") + Element("telephone", "089 1")
              + Element("postCode", "80331") + Element("state", "Bayern") + Element("upperVisibilityLimit", "30")
              + Element("lowerVisibilityLimit", "2") + "<extension>" + Element("extensionType", "B")
              + Element("extensionContent", "4A0") + "</extension>")
        // Nothing carried over; no limits: zoom grades by type.
        + POI(Element("type", "1") + Element("longitude", "0.5") + Element("latitude", "0.25"))
        // A coordinate of exactly 0 is none: dropped.
        + POI(Element("type", "707") + Element("longitude", "0") + Element("latitude", "10"))
        + POI(Element("type", "708") + Element("longitude", "10") + Element("latitude", "0.0"))
        + POI(Element("type", "702") + Element("longitude", "181") + Element("latitude", "10")) // dropped
        + POI(Element("type", "703") + Element("longitude", "-0.5") + Element("latitude", "-91")) // dropped
        + POI(Element("type", "704") + Element("longitude", "x") + Element("latitude", "10")) // dropped
        + POI(Element("type", "705") + Element("longitude", "-0.5") + Element("latitude", "51")
            + Element("unknown", "9") + Element("upperVisibilityLimit", "12") + "<extension>"
            + Element("extensionType", "T") + Element("extensionContent", "AB") + "</extension>")
        + POI(Element("type", "706") + Element("longitude", "1") + Element("latitude", "1") + "<extension>"
            + Element("extensionType", "T") + Element("extensionContent", "") + "</extension>");
    StdXMLHandler* handler = nullptr;
    ASSERT_EQ(Import(db, stage, Document(body), &handler), 0);
    EXPECT_EQ(handler->GetSupplier(), 255u);
    EXPECT_EQ(handler->GetCreatedCount(), 4u);
    // The database has no routing edge here, so each of the four stored POIs counts as one without
    // an edge.
    EXPECT_EQ(handler->GetNoEdgeCount(), 4u);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 4u);
    const StoredPOI& museum = pois[0];
    EXPECT_EQ(museum.record.m_type, 700);
    EXPECT_EQ(museum.record.m_countryCode, 49);
    EXPECT_EQ(museum.names, std::vector<std::string> { "Museum" });
    EXPECT_EQ(museum.street, "Hauptstr");
    EXPECT_EQ(museum.telephone, "089 1");
    EXPECT_EQ(museum.postalCode, "80331");
    EXPECT_EQ(museum.state, "Bayern");
    EXPECT_EQ(museum.record.m_maxZoomGrade, 30);
    EXPECT_EQ(museum.record.m_minZoomGrade, 2);
    // An odd number of hex digits is accepted here: "4A0" becomes 4A and 00. The standard CSV
    // layout refuses such content, so the two readers cannot share this expectation.
    EXPECT_EQ(museum.extension, (std::vector<uint8_t> { 0x4A, 0x00 }));
    EXPECT_EQ(museum.record.m_position.m_x, MapUnits(11.5, 48.1).m_x);
    EXPECT_EQ(museum.record.m_position.m_y, MapUnits(11.5, 48.1).m_y);
    EXPECT_EQ(museum.record.m_exportZone, 1u);
    {
        dbCursor<DbString> strings;
        // The language and transliteration come from the name element, but the country of the
        // string comes from the POI's own countryCode.
        const DbString* name = strings.at(museum.record.m_officialNames[0]);
        EXPECT_EQ(name->m_languageCode, 3);
        EXPECT_EQ(name->m_countryCode, 49);
        EXPECT_EQ(Text(name->m_transliteration), "tr");
    }

    const StoredPOI& origin = pois[1];
    EXPECT_EQ(origin.record.m_type, 1);
    EXPECT_EQ(origin.record.m_countryCode, 0);
    EXPECT_TRUE(origin.names.empty());
    EXPECT_EQ(origin.street, ""); // no edge: empty text, not the previous street
    EXPECT_EQ(origin.telephone, "");
    EXPECT_TRUE(origin.extension.empty());
    // Checked besides the empty bytes above, because a POI without an extension must have no
    // extension record at all, not an empty one.
    EXPECT_TRUE(origin.record.m_genericExtension.isNull());
    EXPECT_EQ(origin.record.m_position.m_x, MapUnits(0.5, 0.25).m_x);
    EXPECT_EQ(origin.record.m_position.m_y, MapUnits(0.5, 0.25).m_y);
    // With neither limit given the grades come from the type: type 1 without national importance
    // gets 150. One given limit is enough to switch this off, as the POI of type 705 shows.
    EXPECT_EQ(origin.record.m_maxZoomGrade, 150); // type 1 by the stage's rules
    // No name here refers to a picture, and the id is 1. After two pictures the picture test
    // expects 3 for such POIs.
    EXPECT_EQ(origin.record.m_combinedPointFeatureId, 1u);

    const StoredPOI& text = pois[2];
    EXPECT_EQ(text.record.m_type, 705);
    EXPECT_EQ(text.extension, (std::vector<uint8_t> { 'A', 'B' }));
    EXPECT_EQ(text.record.m_maxZoomGrade, 12);
    // The missing lower limit stays at -1; it is not filled in from the rules, which would give a
    // minimum of 0.
    EXPECT_EQ(text.record.m_minZoomGrade, -1); // only an upper limit given
    EXPECT_TRUE(pois[3].record.m_genericExtension.isNull()); // empty content: no record

    // A coordinate of 0 is reported with the same words as the unreadable "x", whereas values out
    // of range have a message of their own. The value is quoted as written in the document, so
    // "0.0" is not shortened to "0".
    for (const char* line : { "StdXMLHandler: longitude '181' is beyond 180 degrees",
             "StdXMLHandler: latitude '-91' is beyond 90 degrees", "StdXMLHandler: error parsing longitude '0'",
             "StdXMLHandler: error parsing latitude '0.0'", "StdXMLHandler: error parsing longitude 'x'",
             "4 extern POIs created.", "4 extern POIs are without a valid edge." })
        EXPECT_TRUE(log.Has(line)) << line;

    // The Config section.
    dbCursor<DbMetaData> metaData;
    // One record for each of the three settings in the Config section that Document writes.
    ASSERT_EQ(metaData.select(), 3);
    // Each row is the record's type, its key and then its values. The first holds coordinate
    // system 0, the second the types 1, 2, 3 without the empty item, the third the resolutions 4
    // and 5.
    const std::vector<std::vector<int32_t>> expected = { { 2, 6, 0 }, { 11, 7, 1, 2, 3 }, { 13, 8, 4, 5 } };
    for (const std::vector<int32_t>& entry : expected) {
        std::vector<int32_t> actual = { metaData->m_type, metaData->m_key };
        for (size_t i = 0; i < metaData->m_valueUInt.size(); i++)
            actual.push_back(int32_t(metaData->m_valueUInt[i]));
        EXPECT_EQ(actual, entry);
        // Rows are matched by position, so the records must also be stored in this order.
        metaData.next();
    }
}

// The numbers of a POI element as digits alone, padded, with leading zeros, past 16 bits or not
// numbers at all: each is read as the locale reads it.
TEST(POIDocument, NumbersInEveryForm)
{
    ClusterDb db;
    Stage stage;
    struct Case {
        const char* type;
        uint16_t expected;
        const char* longitude; // every one 11 degrees
        const char* language; // every one 3
    };
    // A type that cannot be read or does not fit becomes 0 and the POI is still stored, unlike a
    // bad coordinate, which drops it. The large values tell refusal from cutting to 16 bits:
    // 123456789 would be cut to 52501 and 1234567890 to 722, but 0 is expected for both. The zeros
    // put before 11 and 3 give numbers of nine and ten digits whose value is still small.
    const Case cases[] = {
        { "700", 700, "11", "3" },
        { "0700", 700, "011", "03" },
        { " 700\n", 700, " 11 ", " 3" },
        { "65535", 65535, "11.0", "3" },
        { "65536", 0, "11", "3" },
        { "123456789", 0, "000000011", "000000003" },
        { "1234567890", 0, "0000000011", "0000000003" },
        { "7a", 0, "11", "3" },
        { "", 0, "11", "3" },
    };
    std::string body;
    for (const Case& c : cases)
        body += POI(Element("type", c.type) + Name("N", c.language) + Element("longitude", c.longitude)
            + Element("latitude", "48"));
    ASSERT_EQ(Import(db, stage, Document(body)), 0);
    const std::vector<StoredPOI> pois = StoredPOIs();
    // Compared with the size of the table of cases, so that a dropped POI fails here and does not
    // shift the comparisons below.
    ASSERT_EQ(pois.size(), sizeof(cases) / sizeof(cases[0]));
    for (size_t i = 0; i < pois.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pois[i].record.m_type, cases[i].expected);
        EXPECT_EQ(pois[i].record.m_position.m_x, MapUnits(11, 48).m_x);
        EXPECT_EQ(pois[i].record.m_position.m_y, MapUnits(11, 48).m_y);
        dbCursor<DbString> strings;
        ASSERT_EQ(pois[i].record.m_officialNames.size(), 1u);
        EXPECT_EQ(strings.at(pois[i].record.m_officialNames[0])->m_languageCode, 3);
    }
}

// A name made of a .jpg path and four numbers is taken as a picture: the path moves to a media
// record and the name keeps that record's index in its place. Other names stay as they are.
TEST(POIDocument, PicturesAndMapUnits)
{
    ClusterDb db;
    Stage stage;
    std::string body;
    // The first four POIs share one picture and the next four another, so eight POIs must lead to
    // two media records. The escapes put two backslashes at each separator of the first path,
    // while the second path uses slashes; both must give the bare file name.
    for (int i = 0; i < 8; i++)
        body += POI(Element("type", "800") + Name(i < 4 ? "C:\\\\pics\\\\one.jpg;1;2;3;4" : "pics/two.jpg;5;6;7;8")
            + Element("longitude", "1291896.7") + Element("latitude", "6153179.2"));
    // Not taken as a picture, because the ending is in upper case.
    body += POI(
        Element("type", "801") + Name("photo.JPG;1;2;3;4") + Element("longitude", "1") + Element("latitude", "2"));
    // Not taken as a picture either: the ending fits, but three numbers follow instead of four.
    body
        += POI(Element("type", "802") + Name("photo.jpg;1;2;3") + Element("longitude", "1") + Element("latitude", "2"));
    ASSERT_EQ(Import(db, stage, Document(body, "1")), 0);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 10u);
    // Picture POIs carry the index of their picture, which groups those that share one. The last
    // two have no picture and get 3, the next number after both indexes.
    const std::vector<uint64_t> ids = { 1, 1, 1, 1, 2, 2, 2, 2, 3, 3 };
    for (size_t i = 0; i < pois.size(); i++)
        EXPECT_EQ(pois[i].record.m_combinedPointFeatureId, ids[i]) << i;
    // "C:\\pics\\one.jpg;1;2;3;4" has become "1;1;2;3;4": the leading 1 is the media index and the
    // rest is unchanged.
    EXPECT_EQ(pois[0].names[0], "1;1;2;3;4");
    EXPECT_EQ(pois[4].names[0], "2;5;6;7;8");
    EXPECT_EQ(pois[8].names[0], "photo.JPG;1;2;3;4");
    EXPECT_EQ(pois[9].names[0], "photo.jpg;1;2;3");
    // The fraction is cut off, not rounded: 1291896.7 would round to 1291897.
    EXPECT_EQ(pois[0].record.m_position.m_x, 1291896);
    EXPECT_EQ(pois[0].record.m_position.m_y, 6153179);

    dbCursor<DbMedia> media;
    ASSERT_EQ(media.select(), 2);
    EXPECT_EQ(media->m_index, 1);
    EXPECT_EQ(Text(media->m_fileName), "one.jpg");
    // The source keeps the path exactly as the document gave it, doubled backslashes included.
    EXPECT_EQ(Text(media->m_source), "C:\\\\pics\\\\one.jpg");
    media.next();
    EXPECT_EQ(media->m_index, 2);
    EXPECT_EQ(Text(media->m_fileName), "two.jpg");
}

// An unusable supplier is no reason to refuse a document, but a fault in its XML is.
TEST(POIDocument, SupplierAndDocumentsThatDoNotParse)
{
    struct Case {
        std::string content;
        int32_t result;
        uint32_t supplier;
        int stored;
    };
    const std::string one = POI(Element("type", "1") + Element("longitude", "1") + Element("latitude", "2"));
    // Supplier 7 is accepted, while 17 and "x" fall back to 255, the value for none. In the fourth
    // case the fault comes after the document's end, so the POI read before it stays stored
    // although the result is -4003. In the fifth the wrong closing tag is inside the POI, which is
    // therefore not stored.
    const Case cases[] = {
        { Document(one, "0", "7"), 0, 7, 1 },
        { Document(one, "0", "17"), 0, 255, 1 },
        { Document(one, "0", "x"), 0, 255, 1 },
        { Document(one) + "<trailing/>", -4003, 255, 1 },
        { "<POIDocument><POIElement><type>1</POIElement></POIDocument>", -4003, 255, 0 },
        // An element out of its place is reported and handled all the same.
        { Document("<names/>" + one), 0, 255, 1 },
    };
    for (const Case& c : cases) {
        ClusterDb db;
        AssertionRecorder assertions;
        Stage stage;
        StdXMLHandler* handler = nullptr;
        EXPECT_EQ(Import(db, stage, c.content, &handler), c.result) << c.content;
        EXPECT_EQ(handler->GetSupplier(), c.supplier) << c.content;
        EXPECT_EQ(int(StoredPOIs().size()), c.stored) << c.content;
    }
}

// The POIs and names of a document are written many at a time: every POI keeps its own texts and
// names, across the writes in the document and up to a fault that ends it.
TEST(POIDocument, ManyPOIsKeepTheirOwnTexts)
{
    // Large enough to need several writes, so that texts are checked on both sides of the borders
    // between them.
    const int count = 9000;
    // The index makes every text unique, and the kind of text in front tells a swap of fields from
    // a swap of POIs. Letters outside ASCII take more than one byte in UTF-8, so a mix-up of
    // letters and bytes would show as well.
    const auto text = [](const char* what, int i) { return std::string(what) + " Straße é " + std::to_string(i); };
    std::string body;
    for (int i = 0; i < count; i++)
        body += POI(Element("type", "1") + Name(text("Name", i)) + Element("longitude", std::to_string(1000 + i))
            + Element("latitude", "2000") + Element("street", text("Gasse", i))
            + Element("houseNumber", std::to_string(i)) + Element("telephone", text("Tel", i))
            + Element("postCode", std::to_string(10000 + i)) + Element("city", text("Stadt", i))
            + Element("state", text("Land", i)));
    struct Case {
        std::string content;
        int32_t result;
    };
    // The closing tag of the document and its line break take 15 bytes, so cutting 200 reaches
    // back into the last POI, number 8999. The 8999 before it are complete and must all be stored,
    // including those still waiting to be written when the fault is met.
    const Case cases[] = {
        { Document(body, "1"), 0 },
        // Cut in the POI after the last one read.
        { Document(body, "1").substr(0, Document(body, "1").size() - 200), -4003 },
    };
    for (const Case& c : cases) {
        ClusterDb db;
        AssertionRecorder assertions;
        Stage stage;
        ASSERT_EQ(Import(db, stage, c.content), c.result);
        const std::vector<StoredPOI> pois = StoredPOIs();
        ASSERT_EQ(int(pois.size()), c.result == 0 ? count : count - 1);
        for (int i = 0; i < int(pois.size()); i++) {
            const StoredPOI& poi = pois[size_t(i)];
            // ASSERT stops at the first difference; once POIs are shifted by one, every later
            // check would fail too.
            ASSERT_EQ(poi.names, std::vector<std::string> { text("Name", i) }) << i;
            ASSERT_EQ(poi.street, text("Gasse", i)) << i;
            ASSERT_EQ(poi.houseNumber, std::to_string(i)) << i;
            ASSERT_EQ(poi.telephone, text("Tel", i)) << i;
            ASSERT_EQ(poi.postalCode, std::to_string(10000 + i)) << i;
            ASSERT_EQ(poi.city, text("Stadt", i)) << i;
            ASSERT_EQ(poi.state, text("Land", i)) << i;
            ASSERT_EQ(poi.record.m_position.m_x, 1000 + i) << i;
        }
    }
}

TEST(POIDocument, LongTextsWaitingForOneWriteStayWhole)
{
    // Texts of thousands of letters, one longer than any piece the reader keeps texts in, all read
    // before their POIs and names are written.
    const int count = 40;
    // Lengths run from 3000 letters for the first POI to 6900 for the last, with 70000 at index 5,
    // which is also more than 16 bits can count. The filling letter changes from one POI to the
    // next, so a piece of a neighbour's text would be noticed.
    const auto text = [](const char* what, int i) {
        const size_t letters = i == 5 ? 70000 : size_t(3000 + 100 * i);
        return std::string(what) + std::to_string(i) + std::string(letters, char('a' + i % 26));
    };
    std::string body;
    for (int i = 0; i < count; i++)
        body += POI(Element("type", "1") + Name(text("Name", i)) + Element("longitude", std::to_string(1000 + i))
            + Element("latitude", "2000") + Element("street", text("Gasse", i)) + Element("city", text("Stadt", i)));
    ClusterDb db;
    AssertionRecorder assertions;
    Stage stage;
    ASSERT_EQ(Import(db, stage, Document(body, "1")), 0);
    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(int(pois.size()), count);
    for (int i = 0; i < count; i++) {
        const StoredPOI& poi = pois[size_t(i)];
        ASSERT_EQ(poi.names, std::vector<std::string> { text("Name", i) }) << i;
        ASSERT_EQ(poi.street, text("Gasse", i)) << i;
        ASSERT_EQ(poi.city, text("Stadt", i)) << i;
    }
}

// The supplier of the configuration starts at 255, which stands for unset. The first document that
// names one settles it.
TEST(POIDocument, StageTakesTheDocumentsSupplierOnlyWhileUnset)
{
    ClusterDb db(255);
    Stage stage;
    const std::string one = POI(Element("type", "1") + Element("longitude", "1") + Element("latitude", "2"));
    WkArray<FilePathEntry> entries;
    // The four files are read in this order: a sets supplier 7, b offers 3 too late, c has a root
    // element that is not closed, and d is valid but comes after the fault. The upper-case
    // extension of the first must still lead to the document reader.
    entries.Add(FilePathEntry(ZtString::FromUtf8(WriteFile(db, "a.XML", Document(one, "0", "7")).c_str())));
    entries.Add(FilePathEntry(ZtString::FromUtf8(WriteFile(db, "b.xml", Document(one, "0", "3")).c_str())));
    entries.Add(FilePathEntry(ZtString::FromUtf8(WriteFile(db, "c.xml", "<POIDocument>").c_str())));
    entries.Add(FilePathEntry(ZtString::FromUtf8(WriteFile(db, "d.xml", Document(one)).c_str())));
    stage.SetInputFiles(entries);
    // The code of the faulty document is passed on, and what a and b stored remains.
    EXPECT_EQ(stage.ImportCustomPOIFiles(), -4003);
    dbCursor<DbClusterConfig> configs;
    configs.select();
    EXPECT_EQ(configs->m_supplier, 7);
    EXPECT_EQ(StoredPOIs().size(), 2u); // the file after the bad one is not read
    entries.RemoveAll();
    entries.Add(FilePathEntry(ZtString::FromUtf8(db.File("missing.xml").c_str())));
    stage.SetInputFiles(entries);
    // A file that does not exist has a code of its own, distinct from the -4003 of one that does
    // not parse.
    EXPECT_EQ(stage.ImportCustomPOIFiles(), -4001);
}

// Three POIs cover the three outcomes: on the edge, near it and too far away. The outcome decides
// whether zone, street and areas come from the network or from the document.
TEST(POIDocument, LinkToTheNearestRoutingEdge)
{
    ClusterDb db;
    LogCapture log;
    const dbReference<DbAdministrative> country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const dbReference<DbAdministrative> city = db->AddArea(AreaKind::Order8, u"Stadt", country, 3);
    const dbReference<DbAdministrative> district = db->AddArea(AreaKind::Plain, u"Viertel", city, 3);
    const dbReference<DbSmallestUnit> unit = db->AddSmallestUnit(district, u"80331");
    const dbReference<DbSmallestUnit> otherUnit = db->AddSmallestUnit(district, u"80999");
    RoadNameDef roadName;
    roadName.officialNames.push_back(db->AddString(u"Hauptstr"));
    // Both units belong to the same road name, so the edge alone cannot say which of them a POI is
    // in; its postal code has to decide.
    roadName.smallestUnits = { unit, otherUnit };
    RoutingEdgeDef def;
    def.nodeA = db->AddRoutingNode(1000000, 6000000);
    def.nodeB = db->AddRoutingNode(1001000, 6000000);
    def.guidance.push_back(GuidanceEdgeDef { { { 1000000, 6000000 }, { 1001000, 6000000 } } });
    def.exportZone = 3;
    def.roadName = db->AddRoadName(roadName);
    const dbReference<DbRoutingEdge> edge = db->AddRoutingEdge(def);
    DbRoutingEdge::CreateIndexes();

    // The edge runs along y = 6000000 from x = 1000000 to 1001000. The first POI lies at its
    // middle, the second 150 units beside it, and the third 199000 units past its end.
    const std::string body
        = POI(Element("type", "1") + Name("On") + Element("longitude", "1000500") + Element("latitude", "6000000")
              + Element("street", "Gasse") + Element("postCode", "80331") + Element("city", "Stadt"))
        + POI(Element("type", "1") + Name("Near") + Element("longitude", "1000500") + Element("latitude", "6000150"))
        + POI(Element("type", "1") + Name("Far") + Element("longitude", "1200000") + Element("latitude", "6000000")
            + Element("city", "Dorf"));
    Stage stage;
    StdXMLHandler* handler = nullptr;
    ASSERT_EQ(Import(db, stage, Document(body, "1"), &handler), 0);
    // Each POI is counted in exactly one of the three counters, which therefore add up to the
    // number stored.
    EXPECT_EQ(handler->GetOnEdgeCount(), 1u);
    EXPECT_EQ(handler->GetNearEdgeCount(), 1u);
    EXPECT_EQ(handler->GetNoEdgeCount(), 1u);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 3u);
    EXPECT_EQ(pois[0].record.m_edge, edge);
    EXPECT_EQ(pois[0].record.m_exportZone, 3u);
    EXPECT_EQ(pois[0].street, ""); // on the edge: the street comes from the edge
    // From the smallest area upwards. The country is not in the list although it is the city's
    // parent.
    EXPECT_EQ(pois[0].record.m_administratives.size(), 2u); // the district, then its order-8 city
    EXPECT_EQ(pois[0].record.m_administratives[0], district);
    EXPECT_EQ(pois[0].record.m_administratives[1], city);
    // The city is dropped because the areas above already name it. The far POI, without areas,
    // keeps "Dorf".
    EXPECT_EQ(pois[0].city, "");
    EXPECT_EQ(pois[1].record.m_edge, edge);
    EXPECT_TRUE(pois[2].record.m_edge.isNull());
    EXPECT_EQ(pois[2].record.m_exportZone, 1u);
    EXPECT_EQ(pois[2].city, "Dorf");

    // The first POI's postal code picks its unit; the second has none and joins both.
    const DbSmallestUnit first = GeocodingTest::Load(unit);
    const DbSmallestUnit second = GeocodingTest::Load(otherUnit);
    // "On" has the postal code 80331 and joins that unit alone. "Near" has none and joins both, so
    // the first unit lists two POIs and the second one.
    EXPECT_EQ(first.m_pois.size(), 2u);
    EXPECT_EQ(second.m_pois.size(), 1u);
    EXPECT_EQ(first.m_pois[0], pois[0].ref);
    EXPECT_EQ(second.m_pois[0], pois[1].ref);
    for (const char* line : { "POI - On - on edge", "POI - Near - near edge (<200m)",
             "No routing edge found for POI with coordination (X = 1200000, Y = 6000000)",
             "POI has no admin (type=1, name=Far, city=Dorf)" })
        EXPECT_TRUE(log.Has(line)) << line;
}

// The clustering can get its POIs from the import directly or read them back from the table. Both
// ways must give the same groups, entries and keys, or the clusters would depend on how the POIs
// came in.
TEST(POIDocument, POIsHandedToTheClusteringAsTheTableHoldsThem)
{
    const std::string longName(3000, 'n');
    // The three places used by the cases: on the edge, 150 units beside it and far from it. The
    // first two lead to zone 3 and the last to zone 1.
    const std::string at = Element("longitude", "1000500") + Element("latitude", "6000000");
    const std::string near = Element("longitude", "1000500") + Element("latitude", "6000150");
    const std::string far = Element("longitude", "1200000") + Element("latitude", "6000000");
    // The cases vary what a POI's size can depend on: long, empty, missing and several names,
    // texts that an edge replaces, and extensions. In the last case the POI with longitude 0 is
    // dropped, so five elements store four POIs and the ones after the gap must still be handed
    // over under their right references.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        { "names of each length, none, two and empty ones",
            POI(Element("type", "1") + Name(longName) + far) + POI(Element("type", "2") + far)
                + POI(Element("type", "3") + "<names><name languageCode=\"3\" nameStr=\"Eins\"/>"
                    + "<name languageCode=\"3\" nameStr=\"" + longName + "\"/></names>" + near)
                + POI(Element("type", "4") + Name("") + at) + POI(Element("type", "5") + Name("x") + far) },
        { "texts with and without an edge",
            POI(Element("type", "1") + Name("On") + at + Element("street", "Gasse") + Element("postCode", "80331")
                + Element("city", "Stadt") + Element("houseNumber", "12a") + Element("telephone", "089 1"))
                + POI(Element("type", "1") + Name("Far") + far + Element("street", "Lange Gasse")
                    + Element("postCode", "80999") + Element("city", "Dorf") + Element("telephone", "089 22")) },
        { "extensions",
            POI(Element("type", "7") + Name("T") + far + "<extension>" + Element("extensionType", "T")
                + Element("extensionContent", std::string(500, 'e')) + "</extension>")
                + POI(Element("type", "8") + Name("B") + near + "<extension>" + Element("extensionType", "B")
                    + Element("extensionContent", "4A0F") + "</extension>") },
        { "countries and zones mixed, a POI left out between them",
            POI(Element("countryCode", "44") + Element("type", "1") + Name("a") + far)
                + POI(Element("countryCode", "49") + Element("type", "2") + Name("b") + at)
                + POI(Element("countryCode", "49") + Element("type", "3") + Name("c") + Element("longitude", "0")
                    + Element("latitude", "6000000"))
                + POI(Element("countryCode", "44") + Element("type", "4") + Name("d") + near)
                + POI(Element("countryCode", "49") + Element("type", "5") + Name("e") + far) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClusterDb db;
        LogCapture log;
        // Has to be there before the import, which links the POIs while it reads them.
        AddEdgeInACity(db);
        HandingStage stage;
        ASSERT_EQ(Import(db, stage, Document(c.body, "1")), 0);
        // Zone 3 is listed twice to see what a repeated zone gets. The result has one place for
        // each listed zone, in the order of this list.
        const std::vector<uint32_t> zones { 3, 1, 3 };
        // Counted before TakeByZones, which takes the POIs out.
        EXPECT_EQ(stage.Handed().GetCount(), StoredPOIs().size());
        const std::vector<std::vector<CountryPOIGroup>> handed = stage.Handed().TakeByZones(zones);
        // The table side asks for the same zones in the same order, so the groups can be compared
        // place by place.
        const std::vector<std::vector<CountryPOIGroup>> read = POIZoneGroups::Read(zones).TakeByZones(zones);
        ASSERT_EQ(handed.size(), read.size());
        for (size_t z = 0; z < read.size(); z++) {
            ASSERT_EQ(handed[z].size(), read[z].size()) << z;
            for (size_t g = 0; g < read[z].size(); g++) {
                const CountryPOIGroup& mine = handed[z][g];
                const CountryPOIGroup& table = read[z][g];
                EXPECT_EQ(mine.m_countryCode, table.m_countryCode);
                // The two boxes are compared as lists of left, top, right and bottom, so that a
                // failure prints all four numbers at once.
                EXPECT_EQ(std::vector<int32_t>({ mine.m_left, mine.m_top, mine.m_right, mine.m_bottom }),
                    std::vector<int32_t>({ table.m_left, table.m_top, table.m_right, table.m_bottom }));
                EXPECT_EQ(mine.m_areas, table.m_areas);
                ASSERT_EQ(mine.m_entries.size(), table.m_entries.size());
                for (size_t i = 0; i < table.m_entries.size(); i++) {
                    const POIClusterEntry& a = mine.m_entries[i];
                    const POIClusterEntry& b = table.m_entries[i];
                    EXPECT_EQ(a.m_poi, b.m_poi) << i;
                    // The handed size is worked out without reading the record back, so it must
                    // agree with the table's for each mix of texts, names and extensions above.
                    EXPECT_EQ(a.m_bytes, b.m_bytes) << i;
                    EXPECT_EQ(a.m_type, b.m_type) << i;
                    // Where an entry's areas start and how many it has must both agree; with the
                    // equal area lists checked above, this gives each POI the same areas.
                    EXPECT_EQ(
                        std::make_pair(a.m_firstArea, a.m_areaCount), std::make_pair(b.m_firstArea, b.m_areaCount))
                        << i;
                    // Keys are compared index by index, so their order has to match too, not just
                    // their content.
                    EXPECT_EQ(mine.m_keys[i].m_x, table.m_keys[i].m_x) << i;
                    EXPECT_EQ(mine.m_keys[i].m_y, table.m_keys[i].m_y) << i;
                    EXPECT_EQ(mine.m_keys[i].m_entry, table.m_keys[i].m_entry) << i;
                }
            }
        }
        // The zone listed twice takes its POIs at its first place alone.
        EXPECT_TRUE(handed[2].empty());
    }
}

} // namespace poi_document_test
