// City centres of administrative areas: the city-centre points related to an area chosen by name,
// populations of capitals and of place points, and the centre computed from the related lines when
// an area has no point.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/CityCentresFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/CityCentresFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"

namespace city_centres_test {

namespace {

// Builds GDF areas with the points and lines a test relates to them.
class Places {
public:
    // Keeps a reference only, so the GdfFile has to outlive this object.
    explicit Places(GdfFile& gdf)
        : m_gdf(gdf)
    {
    }

    // The boundary starts and ends at the origin. With size 0 all its corners coincide, which
    // gives the rectangle without extent used by one of the cases.
    dbReference<DbAreaFeature> Area(int32_t featureClass = 1119, int32_t size = 1000)
    {
        GdfAreaDef def;
        def.featureClassCode = featureClass;
        def.boundary = { { 0, 0, 0 }, { size, 0, 0 }, { size, size, 0 }, { 0, 0, 0 } };
        return m_gdf.Builder().AddArea(def);
    }
    dbReference<DbPointFeature> Point(
        int32_t featureClass, int32_t x, int32_t y, const std::vector<GdfAttributeField>& fields)
    {
        GdfPointDef def;
        def.featureClassCode = featureClass;
        def.position = { x, y, 0 };
        def.attributes = { m_gdf.Attr(fields) };
        return m_gdf.Builder().AddPoint(def);
    }
    GdfAttributeField Name(const std::u16string& text) { return Field(u"ON", 0, u"", m_gdf.Name(text)); }
    // The area is the first part of the relationship and the point the second; RelateLine() keeps
    // the same order.
    void Relate(uint16_t code, dbReference<DbAreaFeature> area, dbReference<DbPointFeature> point)
    {
        m_gdf.Builder().AddRelationship(code, { GdfPart::Of(area), GdfPart::Of(point) });
    }
    // The line lies on y = 0, so a computed centre with another y must have been moved.
    void RelateLine(uint16_t code, dbReference<DbAreaFeature> area, int32_t x0, int32_t x1)
    {
        GdfLineDef line;
        line.coordinates = { { x0, 0, 0 }, { x1, 0, 0 } };
        m_gdf.Builder().AddRelationship(code, { GdfPart::Of(area), GdfPart::Of(m_gdf.Builder().AddLine(line)) });
    }

private:
    GdfFile& m_gdf;
};

std::string Position(const DbCoord& position)
{
    return std::to_string(position.m_x) + "," + std::to_string(position.m_y);
}

} // namespace

// All areas of the table are built in one database before it is opened, then each row computes one
// centre. The rows go from a match by name, over points without a match, to centres computed from
// lines.
TEST(CityCentres, NavteqChoicesOfPoints)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    Places p(gdf);
    // Asked for "dorf", both 7379 points match, so case does not count. The second one wins with
    // 20,5; the point of class 4444 at 30,5 is passed over although its name matches too.
    const auto twice = p.Area();
    p.Relate(1006, twice, p.Point(7379, 10, 5, { p.Name(u"Dorf") }));
    p.Relate(1006, twice, p.Point(7379, 20, 5, { p.Name(u"DORF") }));
    p.Relate(1006, twice, p.Point(4444, 30, 5, { p.Name(u"Dorf") })); // not a city centre
    const auto capital = p.Area();
    // No field here holds 2000000; the expected population is a value filled in for a capital that
    // has none.
    p.Relate(1016, capital,
        p.Point(7379, 40, 5, { p.Name(u"Hauptstadt"), Field(u"$T", 1), Field(u"$O", 2), Field(u"$O", 0) }));
    const auto otherName = p.Area();
    p.Relate(9906, otherName, p.Point(7379, 50, 5, { p.Name(u"Anders") }));
    p.Relate(1006, otherName, p.Point(7379, 60, 5, { p.Name(u"Auch anders") }));
    const auto lines = p.Area();
    // The line runs from 100 to 700, so its middle is 400,0. The road at y = 100 then pulls it to
    // 400,100, the position expected below.
    p.RelateLine(1011, lines, 100, 700);
    const auto degenerate = p.Area(1119, 0);
    p.RelateLine(1019, degenerate, 100, 700);
    const auto nothing = p.Area();
    gdf.Open();
    GeocodingTest::ClusterDb cluster;
    // A road on the network 100 units north of the lines.
    RoutingEdgeDef road;
    // Only the two cases with lines can be moved onto this road. The area without points or lines
    // stays at 0,0.
    road.nodeA = cluster->AddRoutingNode(0, 100);
    road.nodeB = cluster->AddRoutingNode(1000, 100);
    GuidanceEdgeDef guidance;
    guidance.coords = { { 0, 100 }, { 1000, 100 } };
    road.guidance = { guidance };
    cluster->AddRoutingEdge(road);
    const RegionalSettingsFDNT* settings = RegionalSettingsManagerFDNT::GetInstance()->GetCountrySettings(49);

    const struct {
        const char* name;
        dbReference<DbAreaFeature> area;
        const char* areaName;
        std::string position;
        int32_t population;
        bool capital;
        bool byName;
        bool computed;
        bool secondFound;
        // A null pointer means the log is not looked at for this row, not that it has to be empty.
        const char* log;
    } cases[] = {
        { "the later of two equal names", twice, "dorf", "20,5", 0, false, true, false, true, nullptr },
        { "a capital without population", capital, "x", "40,5", 2000000, true, false, false, false,
            "Capital of country found." },
        { "the first point when none has the name", otherName, "x", "50,5", 0, false, false, false, false, nullptr },
        { "lines moved onto the network", lines, "x", "400,100", 0, false, false, true, false,
            "Area without 7379 city centre: id(" },
        { "a rectangle without area searches 5000 units", degenerate, "x", "400,100", 0, false, false, true, false,
            "Area without 7379 city centre: id(" },
        { "neither points nor lines", nothing, "x", "0,0", 0, false, false, true, false,
            "Unable to calc city centre: id(" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFeatureProxyFDNT area;
        area.MoveTo(c.area);
        // Made anew per row, so that a message from an earlier area cannot satisfy the check.
        LogLines log;
        const CityCentreFDNT centre
            = CityCentresFDNT::ComputeCityCentre(area, ZtString(c.areaName), ZtString(c.areaName), settings);
        EXPECT_EQ(Position(centre.m_position), c.position);
        EXPECT_EQ(centre.m_population, c.population);
        EXPECT_EQ(centre.m_capital, c.capital);
        EXPECT_EQ(centre.m_foundByName, c.byName);
        EXPECT_EQ(centre.m_isComputed, c.computed);
        // A point taken without a name match also sets m_secondFound. For the capital and the area
        // with other names the table says false, yet true is expected because neither byName nor
        // computed holds.
        EXPECT_EQ(centre.m_secondFound, c.secondFound || (!c.byName && !c.computed));
        if (c.log != nullptr) {
            EXPECT_TRUE(log.Mentions(c.log));
        }
    }
}

// The area is related only to the place point of class 8000, which has no population fields. The
// 7379 point is tied to it by nothing but the shared position 30,30 and the searched name "Dorf",
// so a population in the result must come from there.
TEST(CityCentres, TeleAtlasPlacePointsBorrowTheirPopulation)
{
    GdfFile gdf(GdfSupplierFamily::TeleAtlas);
    Places p(gdf);
    const auto area = p.Area();
    // The city-centre point of the place: population class 4, importance 3.
    p.Point(7379, 30, 30, { p.Name(u"Dorf"), Field(u"6B", 4), Field(u"9E", 3) });
    const auto place = p.Point(8000, 30, 30, { p.Name(u"Ortsmitte") });
    p.Relate(1029, area, place);
    const auto unnamed = p.Area();
    // The record does contain the text "Leer", but together with the field "2N" set to 1 the point
    // is expected not to count.
    p.Relate(1006, unnamed, p.Point(7379, 40, 40, { p.Name(u"Leer"), Field(u"2N", 1) }));
    gdf.Open();
    GeocodingTest::ClusterDb cluster(1);
    const RegionalSettingsFDTA* settings = RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(49);
    // A static call made before the first computation, so that the result does not depend on what
    // other tests left in the class.
    CityCentresFDTA::Forget();

    WkArrayExtL<GDFName> names;
    names.Add(GDFName(ZtString("Dorf")));
    AreaFeatureProxyFDTA proxy;
    proxy.MoveTo(area);
    // The centre keeps the position of the place point, while 1700000 stems from population class
    // 4 and importance 3 of the other point. The references 7 and 8 are merely distinct values for
    // the two areas.
    const CityCentreFDTA centre
        = CityCentresFDTA::ComputeAreaCityCentre(proxy, names, settings, dbReference<DbAdministrative>(7));
    EXPECT_EQ(Position(centre.m_position), "30,30");
    EXPECT_TRUE(centre.m_found);
    EXPECT_EQ(centre.m_population, 1700000);

    // A point without a name of its own is no candidate.
    proxy.MoveTo(unnamed);
    // Starts after the first computation, so the message can only come from the second area.
    LogLines log;
    const CityCentreFDTA none
        = CityCentresFDTA::ComputeAreaCityCentre(proxy, names, settings, dbReference<DbAdministrative>(8));
    EXPECT_FALSE(none.m_found);
    EXPECT_TRUE(log.Mentions("Area without 7379 city centre"));
}

} // namespace city_centres_test
