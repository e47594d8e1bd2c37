// The administrative areas of both families built from the geocoding fixtures: the hierarchy from the
// country down with names, codes, country settings, time zones and city centres; smallest units;
// alternative areas; the TeleAtlas units of localities, left-over city centres and sub postal codes.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/AdministrativeHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/CityCentresFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"

namespace administrative_handlers_test {

using namespace GeocodingTest;

namespace {

WkSmartPtr<AdminUnitRef> AreaRef(dbReference<DbAreaFeature> area)
{
    return area.isNull() ? WkSmartPtr<AdminUnitRef>()
                         : WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kArea, area.getOid()));
}

std::string Centre(dbReference<DbAdministrative> area)
{
    const DbAdministrative record = Load(area);
    return std::to_string(record.m_cityCenter.m_x) + "," + std::to_string(record.m_cityCenter.m_y)
        + (record.m_cityCenterValid ? " valid" : "") + (record.m_cityCenterNameIsMatching ? " matching" : "");
}

std::string ZoneOf(dbReference<DbAdministrative> area)
{
    const dbReference<DbTimeZone> zone = Load(area).m_timeZone;
    if (zone.isNull())
        return "none";
    const DbTimeZone record = Load(zone);
    return std::to_string(record.m_timeOffset) + (record.m_hasDST ? " dst" : "");
}

dbReference<DbAdministrative> Parent(dbReference<DbAdministrative> area)
{
    return Load(area).m_parent;
}

// A GDF database of a geocoding fixture, open for reading, and a cluster database with the
// countries of the fixtures, open for writing, with the family's name writer and a handler.
template<class Fixture, class Handler, class Writer> class Administratives : public ::testing::Test {
protected:
    template<class Build> Administratives(Build build, int32_t supplier)
    {
        m_fixture = build(m_folder.file("gdf.dbs"), nullptr);
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_folder.file("gdf.dbs");
        parameters.accessType = dbDatabase::dbReadOnly;
        EXPECT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
        m_cluster.reset(new ClusterDb(supplier));
        (*m_cluster)->AddCountry(33, u"FR", u"FRA", u"France");
        m_writer.reset(new Writer());
        m_handler.SetNameWriter(m_writer.get());
        m_handler.SetPermanentStorage(&m_store);
        m_handler.SetConfig(&m_config);
    }
    ~Administratives() override
    {
        m_writer.reset();
        m_cluster.reset();
        ProDatabase::GetGDFDatabase().close();
    }

    TempFolder m_folder { "geocoding-gdf" };
    Fixture m_fixture;
    std::unique_ptr<ClusterDb> m_cluster;
    std::unique_ptr<Writer> m_writer;
    FakePermanentStorage m_store;
    ClusterDbConfig m_config { true };
    Handler m_handler;
};

class NavteqAdministratives
    : public Administratives<GdfGeocodingFixtureFDNT, AdministrativeHandlerFDNT, NameWriterFDNT> {
protected:
    NavteqAdministratives()
        : Administratives(BuildGdfGeocodingFixtureFDNT, 0)
    {
    }

    dbReference<DbSmallestUnit> Unit(dbReference<DbAreaFeature> order8, dbReference<DbAreaFeature> builtUp = {},
        dbReference<DbAreaFeature> named = {}, dbReference<DbAreaFeature> postal = {})
    {
        dbReference<DbSmallestUnit> unit;
        m_handler.GetSmallestUnit(unit,
            WkSmartPtr<SmallestUnitPathFI>(
                new SmallestUnitPathFDNT(AreaRef(postal), AreaRef(order8), AreaRef(builtUp), AreaRef(named))));
        return unit;
    }
};

class TeleAtlasAdministratives
    : public Administratives<GdfGeocodingFixtureFDTA, AdministrativeHandlerFDTA, NameWriterFDTA> {
protected:
    TeleAtlasAdministratives()
        : Administratives(BuildGdfGeocodingFixtureFDTA, 1)
    {
        CityCentresFDTA::Forget();
    }

    WkSmartPtr<SmallestUnitPathFI> Path(
        dbReference<DbAreaFeature> order8, const char* placeName, dbReference<DbLocality> locality = {})
    {
        SmallestUnitPathFDTA* path = new SmallestUnitPathFDTA(AreaRef(order8), {}, {});
        path->m_placeName = ZtString(placeName);
        if (!locality.isNull()) {
            path->m_isLocality = true;
            path->m_locality = WkSmartPtr<AdminUnitRefFDTA>(AdminUnitRefFDTA::NewLocality(locality.getOid()));
        }
        return WkSmartPtr<SmallestUnitPathFI>(path);
    }
};

} // namespace

TEST_F(NavteqAdministratives, HierarchyFromTheCountryDownToABuiltUpArea)
{
    LogLines log;
    const dbReference<DbSmallestUnit> unit = Unit(m_fixture.order8, m_fixture.builtUp, {}, m_fixture.postal);
    ASSERT_FALSE(unit.isNull());
    {
        dbCursor<DbSmallestUnit> units;
        EXPECT_EQ(Utf8(units.at(unit)->m_key), "80331");
    }
    const dbReference<DbAdministrative> builtUp = Load(unit).m_administrative;
    const dbReference<DbAdministrative> order8 = Parent(builtUp);
    const dbReference<DbAdministrative> county = Parent(order8);
    const dbReference<DbAdministrative> state = Parent(county);
    const dbReference<DbAdministrative> country = Parent(state);
    EXPECT_EQ(Hierarchy(builtUp), "276;9;91;9162000;1001");
    EXPECT_EQ(Hierarchy(country), "276");
    EXPECT_EQ(FirstName(builtUp), "Schwabing");
    EXPECT_EQ(FirstName(order8), "München");
    EXPECT_EQ(FirstName(country), "Deutschland");
    EXPECT_TRUE(Load(country).IsCountry());
    EXPECT_TRUE(Load(order8).IsOrder8());
    EXPECT_FALSE(Load(builtUp).IsOrder8());
    EXPECT_EQ(Load(state).m_childs.size(), 1u);
    const DbCountry settings = Load(Load(country).m_country);
    EXPECT_EQ(settings.m_countryCode, 49);
    EXPECT_EQ(settings.m_speedLimitUnit, 0);
    EXPECT_FALSE(settings.m_builtUpAreCities);
    EXPECT_TRUE(settings.m_streetIndexOnOrder8);
    EXPECT_FALSE(settings.m_streetIndexOnBuiltUp);
    for (int32_t level = 0; level < 5; level++)
        EXPECT_EQ(m_handler.GetLevelCount(level), 1) << level;
    EXPECT_TRUE(log.Has("Country created: [276] Deutschland"));
    EXPECT_TRUE(log.Has("Administrative(1) created: [276 9] Bayern"));

    // The order-8 area takes the offset of its own and the country's daylight saving.
    EXPECT_EQ(ZoneOf(order8), "60 dst");
    EXPECT_EQ(ZoneOf(country), "60 dst");
    EXPECT_EQ(ZoneOf(state), "none");
    // The order-8 area's centre point (its name in other letter case) gives way to the centre of the
    // built-up area found by its name.
    EXPECT_EQ(Centre(builtUp), "4100,250 valid matching");
    EXPECT_EQ(Centre(order8), "4100,250 valid matching");
    EXPECT_EQ(Load(order8).m_population, 0);

    // The same path again: the known areas and unit.
    const int areas = Count<DbAdministrative>();
    EXPECT_EQ(Unit(m_fixture.order8, m_fixture.builtUp, {}, m_fixture.postal), unit);
    EXPECT_EQ(Count<DbAdministrative>(), areas);
    // A second built-up area matched by name at another place: the error, and its centre wins.
    Unit(m_fixture.order8, m_fixture.builtUpB);
    EXPECT_TRUE(log.Has("Error: Multiple CityCentre for Administrative [276;9;91;9162000], oldCityCentre: X=4100, "
                        "Y=250, newCityCentre: X=5100, Y=250."));
    EXPECT_EQ(Centre(order8), "5100,250 valid matching");
}

TEST_F(NavteqAdministratives, Order8AreaCentreByNameIgnoringCase)
{
    const dbReference<DbSmallestUnit> unit = Unit(m_fixture.order8);
    const dbReference<DbAdministrative> order8 = Load(unit).m_administrative;
    EXPECT_EQ(Centre(order8), "1100,250 valid matching");
    EXPECT_EQ(Load(order8).m_population, 1300000);
    EXPECT_FALSE(Load(order8).m_isCapitalOfCountry);
    // No city-centre point: no valid centre.
    const dbReference<DbAdministrative> freising = Load(Unit(m_fixture.order8B)).m_administrative;
    EXPECT_FALSE(Load(freising).m_cityCenterValid);
}

TEST_F(NavteqAdministratives, AnAreaWithoutNamesEndsTheWalk)
{
    LogLines log;
    const dbReference<DbSmallestUnit> unit = Unit(m_fixture.unnamedOrder8);
    ASSERT_FALSE(unit.isNull());
    EXPECT_EQ(Hierarchy(Load(unit).m_administrative), "276;9;91");
    dbCursor<DbAreaFeature> areas;
    EXPECT_TRUE(
        log.Has("Area Feature without any name (oid:" + std::to_string(m_fixture.unnamedOrder8.getOid()) + ")"));
}

TEST_F(NavteqAdministratives, SpeedLimitUnitsOfCountries)
{
    LogLines log;
    const dbReference<DbAdministrative> paris = Load(Unit(m_fixture.frOrder8)).m_administrative;
    const DbCountry france = Load(Load(Parent(paris)).m_country);
    EXPECT_EQ(france.m_countryCode, 33);
    EXPECT_EQ(france.m_speedLimitUnit, 0);
    EXPECT_TRUE(log.Has("Unknown Speed Limit Unit: KMH"));
    const dbReference<DbAdministrative> london = Load(Unit(m_fixture.gbOrder8)).m_administrative;
    EXPECT_EQ(Load(Load(DbAdministrative::GetCountryLevel(london)).m_country).m_speedLimitUnit, 1);
}

TEST_F(NavteqAdministratives, InGreatBritainOnlyLondonMakesTheCapital)
{
    LogLines log;
    const dbReference<DbAdministrative> westminster
        = Load(Unit(m_fixture.gbOrder8, m_fixture.westminster)).m_administrative;
    const dbReference<DbAdministrative> greaterLondon = Parent(westminster);
    EXPECT_FALSE(Load(greaterLondon).m_isCapitalOfCountry);
    Unit(m_fixture.gbOrder8, m_fixture.cityOfLondon);
    EXPECT_TRUE(Load(greaterLondon).m_isCapitalOfCountry);
    EXPECT_TRUE(log.Has("Capital of country found."));
}

TEST_F(NavteqAdministratives, NamedAreasBecomeAnonymousAlternatives)
{
    const WkSmartPtr<SmallestUnitPathFI> path(
        new SmallestUnitPathFDNT({}, AreaRef(m_fixture.order8), AreaRef(m_fixture.builtUp), AreaRef(m_fixture.named)));
    dbReference<DbSmallestUnit> unit;
    m_handler.GetSmallestUnit(unit, path);
    const dbReference<DbAdministrative> named = Load(unit).m_administrative;
    const DbAdministrative record = Load(named);
    EXPECT_TRUE(record.m_isAnonymouse);
    EXPECT_TRUE(record.IsAlternativeAdministrative());
    EXPECT_EQ(m_handler.GetAlternativeCount(), 1);
    // Linked twice: listed once, counted twice.
    EXPECT_EQ(m_handler.AddAlternativeAdministrative(path, unit), named);
    EXPECT_EQ(m_handler.GetAlternativeCount(), 2);
    EXPECT_EQ(Load(named).m_smallestUnits.size(), 1u);
}

TEST_F(TeleAtlasAdministratives, HierarchyUnitsCentresAndZones)
{
    const WkSmartPtr<SmallestUnitPathFI> path = Path(m_fixture.order8, "Altstadt");
    dbReference<DbSmallestUnit> unit;
    m_handler.GetSmallestUnit(unit, path);
    ASSERT_FALSE(unit.isNull());
    {
        dbCursor<DbSmallestUnit> units;
        EXPECT_EQ(Utf8(units.at(unit)->m_key), "Altstadt");
    }
    const dbReference<DbAdministrative> order8 = Load(unit).m_administrative;
    EXPECT_EQ(Hierarchy(order8), "DE;09;162;09162000");
    EXPECT_TRUE(Load(order8).IsOrder8());
    EXPECT_EQ(FirstName(order8), "München");
    EXPECT_EQ(Centre(order8), "1100,250 valid matching");
    EXPECT_EQ(Load(order8).m_population, 2100000);
    EXPECT_EQ(ZoneOf(order8), "60");
    EXPECT_EQ(ZoneOf(DbAdministrative::GetCountryLevel(order8)), "60");
    EXPECT_EQ(Load(Load(DbAdministrative::GetCountryLevel(order8)).m_country).m_countryCode, 49);

    // A code beginning with "$" makes no area and no unit.
    m_handler.GetSmallestUnit(unit, Path(m_fixture.hidden, "x"));
    EXPECT_TRUE(unit.isNull());

    // Berlin takes Berlin-Mitte over Bern: the longer common beginning, and its whole name.
    m_handler.GetSmallestUnit(unit, Path(m_fixture.berlin, "Mitte"));
    EXPECT_EQ(Centre(Load(unit).m_administrative), "2100,250 valid matching");
}

TEST_F(TeleAtlasAdministratives, LeftOverCityCentresBecomeBuiltUpAreas)
{
    dbReference<DbSmallestUnit> unit;
    m_handler.GetSmallestUnit(unit, Path(m_fixture.order8, "Altstadt"));
    const dbReference<DbAdministrative> order8 = Load(unit).m_administrative;
    LogLines log;
    m_handler.PostProcess();
    EXPECT_TRUE(log.Has("Unused CityCenter Laim with Rel 1016 to area, but admin München is order8 - ignored. "));
    EXPECT_TRUE(log.Has("CC Pasing Rel 1006 in München"));
    EXPECT_TRUE(log.Has("Created built-up in order8 München from point with name Pasing"));
    const DbAdministrative record = Load(order8);
    ASSERT_EQ(record.m_childs.size(), 1u);
    const dbReference<DbAdministrative> builtUp = record.m_childs[0];
    EXPECT_EQ(FirstName(builtUp), "Pasing");
    EXPECT_EQ(Hierarchy(builtUp), "DE;09;162;09162000;" + std::to_string(m_fixture.pasing.getOid()));
    EXPECT_EQ(Load(builtUp).m_originOfAdministrative, 2);
    EXPECT_EQ(Centre(builtUp), "1300,250 valid matching");
}

TEST_F(TeleAtlasAdministratives, ACloneOfAnAreaIsAnAlternativeBesideItsOrder8Area)
{
    dbReference<DbSmallestUnit> unit;
    m_handler.GetSmallestUnit(unit, Path(m_fixture.order8, "Altstadt"));
    const dbReference<DbAdministrative> order8 = Load(unit).m_administrative;
    const dbReference<DbAdministrative> below = m_cluster->Builder().AddArea(AreaKind::Plain, u"Laim", order8);
    Change(below, [&](DbAdministrative& area) {
        area.m_smallestUnits.append(unit);
        area.m_population = 50000;
    });
    PointFeatureProxyFDTA point;
    point.MoveTo(m_fixture.stray);
    LogLines log;
    m_handler.CloneAdministrativeFromPoint(point, below);
    const dbReference<DbAdministrative> county = Parent(order8);
    const DbAdministrative countyRecord = Load(county);
    const dbReference<DbAdministrative> clone = countyRecord.m_childs[countyRecord.m_childs.size() - 1];
    EXPECT_TRUE(Load(clone).IsAlternativeAdministrative());
    EXPECT_EQ(Load(clone).m_originOfAdministrative, 1);
    EXPECT_EQ(Load(clone).m_population, 50000);
    EXPECT_EQ(Hierarchy(clone), "DE;09;162;" + std::to_string(m_fixture.stray.getOid() | 0x80000000u));
    EXPECT_EQ(Load(unit).m_altAdmins.size(), 1u);
    EXPECT_TRUE(log.Mentions("Cloned admin Laim from point with name Laim"));
}

TEST_F(TeleAtlasAdministratives, LocalitiesOfALineShareOneUnit)
{
    SmallestUnitPathList features;
    features.Add(Path(m_fixture.usOrder8, "Mission District", m_fixture.localityA));
    features.Add(Path(m_fixture.usOrder8, "Mission District", m_fixture.localityC));
    features.Add(Path(m_fixture.usOrder8, "Mission District", m_fixture.localityB));
    dbArray<dbReference<DbSmallestUnit>> units;
    m_handler.GetSmallestUnitsOfLine(features, units);
    ASSERT_EQ(units.size(), 1u);

    const dbReference<DbAdministrative> mission = Load(units[0]).m_administrative;
    EXPECT_EQ(FirstName(mission), "Mission");
    EXPECT_EQ(Centre(mission), "3200,250 valid matching");
    EXPECT_GT(Load(mission).m_population, 0);
    EXPECT_EQ(FirstName(Parent(mission)), "San Francisco");
    dbCursor<DbLocality> localities;
    auto id = [&](dbReference<DbLocality> locality) { return std::to_string(localities.at(locality)->m_nameId); };
    std::vector<std::string> further = { id(m_fixture.localityC), id(m_fixture.localityB) };
    std::sort(further.begin(), further.end());
    {
        dbCursor<DbSmallestUnit> cursor;
        EXPECT_EQ(Utf8(cursor.at(units[0])->m_key),
            id(m_fixture.localityA) + ";" + further[0] + ";" + further[1] + ";Mission District");
        EXPECT_EQ(Utf8(cursor.at(units[0])->m_zip), "Mission District");
    }
    const DbSmallestUnit unit = Load(units[0]);
    ASSERT_EQ(unit.m_altAdmins.size(), 2u);
    for (const dbReference<DbAdministrative>& alternative : unit.m_altAdmins) {
        EXPECT_TRUE(Load(alternative).IsAlternativeAdministrative());
        EXPECT_EQ(FirstName(Parent(alternative)), "California");
        EXPECT_EQ(Hierarchy(alternative).substr(0, 7), "US;06;-");
    }
    EXPECT_EQ(FirstName(unit.m_altAdmins[0]), "Castro");
    EXPECT_EQ(FirstName(unit.m_altAdmins[1]), "Noe Valley");

    // The same localities again: the same unit, no further areas.
    const int areas = Count<DbAdministrative>();
    dbArray<dbReference<DbSmallestUnit>> again;
    m_handler.GetSmallestUnitsOfLine(features, again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], units[0]);
    EXPECT_EQ(Count<DbAdministrative>(), areas);
    EXPECT_EQ(Load(units[0]).m_altAdmins.size(), 2u);
}

TEST(TeleAtlasSubPostalCodes, EachPostalNameOfACountryOnce)
{
    GdfFile gdf(GdfSupplierFamily::TeleAtlas);
    std::vector<uint64_t> lines;
    for (const char16_t* postal : { u"80331", u"80331", u"80333", u"" }) {
        TestLine line;
        if (*postal != 0)
            line.records = { { Field(u"PS", 0, u"", gdf.Name(postal)) } };
        const auto reference = AddTestLine(gdf, line);
        dbCursor<DbLineFeature> cursor;
        lines.push_back(cursor.at(reference)->m_combinedLineFeatureId);
    }
    gdf.Open();
    ClusterDb cluster(1);
    for (size_t i = 0; i < lines.size(); i++) {
        RoutingEdgeDef def;
        GuidanceEdgeDef guidance;
        guidance.lineFeature = lines[i];
        def.guidance = { guidance };
        def.isoCountryCode = i < 3 ? u"DEU" : u"USA";
        cluster->AddRoutingEdge(def);
    }
    NameWriterFDTA writer;
    AdministrativeHandlerFDTA handler;
    handler.SetNameWriter(&writer);
    handler.MarkCountryWithSubPostalCodes(49);
    LogLines log;
    handler.SetSubPostalCodes();
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Start setting Sub Postal Codes.",
            "Setting Sub Postal Codes for Country Deutschland", "Finished setting Sub Postal Codes." }));
    std::vector<std::string> codes;
    dbCursor<DbExtZip> zips;
    for (DbExtZip* zip = zips.select() ? zips.get() : nullptr; zip != nullptr; zip = zips.next()) {
        codes.push_back(Utf8(zip->m_zipCode));
        EXPECT_EQ(zip->m_country, 49);
        EXPECT_EQ(zip->m_position.m_x, 0);
    }
    EXPECT_EQ(codes, (std::vector<std::string> { "80331", "80333" }));
}

} // namespace administrative_handlers_test
