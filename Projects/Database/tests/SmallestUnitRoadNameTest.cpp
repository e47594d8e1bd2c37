/*
 * Tests how smallest units, streets and road names of the cluster database find each other: units
 * inside areas, streets inside units, and the one unit that stands for a road name.
 * SmallestUnitTest sets up a small tree of areas for every test, and the tests hang units and
 * streets on it. The find-or-create calls return true for a record found and false for one made,
 * with the reference in an output argument. Where a lookup should report a problem, an
 * AssertionRecorder counts the reports.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace smallest_unit_road_name_test {

namespace {

// Germany -> Muenchen (order 8) -> Schwabing (a place of its own) and Muenchen-Mitte (named like
// Muenchen); Augsburg (order 8).
class SmallestUnitTest : public ClusterDbTest {
protected:
    // Parents are added before their children because AddArea takes the parent's reference, and
    // the base class comes first because it provides builder.
    void SetUp() override
    {
        ClusterDbTest::SetUp();
        germany = builder->AddArea(AreaKind::Country, u"Deutschland", {}, 0, 49);
        muenchen = builder->AddArea(AreaKind::Order8, u"München", germany, 3);
        schwabing = builder->AddArea(AreaKind::Plain, u"Schwabing", muenchen);
        mitte = builder->AddArea(AreaKind::Plain, u"München", muenchen);
        augsburg = builder->AddArea(AreaKind::Order8, u"Augsburg", germany, 5);
    }
    // Stores a street that carries nothing but its unit, which is the link the search for a
    // preferred unit follows. A null unit is allowed and is used by one case.
    dbReference<DbStreet> StreetIn(dbReference<DbSmallestUnit> unit)
    {
        DbStreet street;
        street.m_smallestUnit = unit;
        return insert(street);
    }

    dbReference<DbAdministrative> germany, muenchen, schwabing, mitte, augsburg;
};

} // namespace

TEST_F(SmallestUnitTest, UnitsAndStreetsAreFoundOrMadeOnce)
{
    // The calls below extend m_smallestUnits of the record this cursor holds, so it is opened for
    // update and written back with update().
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    DbAdministrative* area = areas.at(schwabing);
    dbReference<DbSmallestUnit> unit;
    EXPECT_FALSE(area->FindSmallestUnit(u"80801", unit));
    EXPECT_FALSE(area->GetOrCreateSmallestUnit(schwabing, u"80801", u"80801-S", unit)); // made
    dbReference<DbSmallestUnit> again;
    // The zip differs but the key is the same, so the first unit is found and keeps its zip 80801.
    EXPECT_TRUE(area->GetOrCreateSmallestUnit(schwabing, u"80802", u"80801-S", again)); // by key
    EXPECT_EQ(again, unit);
    EXPECT_TRUE(area->FindSmallestUnit(u"80801-S", again));
    dbReference<DbSmallestUnit> other;
    // Without a key argument the zip serves as the key, as the check of 80803 below shows.
    EXPECT_FALSE(area->GetOrCreateSmallestUnit(schwabing, u"80803", other));
    EXPECT_NE(other, unit);
    ASSERT_EQ(area->m_smallestUnits.length(), 2u);
    areas.update();
    {
        dbCursor<DbSmallestUnit> units;
        const DbSmallestUnit* record = units.at(unit);
        EXPECT_EQ(DbTextOf(record->m_zip), u"80801");
        EXPECT_EQ(DbTextOf(record->m_key), u"80801-S");
        EXPECT_EQ(record->m_administrative, schwabing);
        EXPECT_EQ(DbTextOf(units.at(other)->m_key), u"80803");
    }

    // Streets by name text and language.
    const dbReference<DbString> name = builder->AddString(u"Leopoldstraße", u"", 7);
    const dbReference<DbString> sameText = builder->AddString(u"Leopoldstraße", u"", 7);
    const dbReference<DbString> otherLanguage = builder->AddString(u"Leopoldstraße", u"", 8);
    // Bare references with no edge records made for them: a street only lists its edges.
    const dbReference<DbRoutingEdge> edge1(501), edge2(502);
    dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
    DbSmallestUnit* record = units.at(unit);
    dbReference<DbStreet> street;
    EXPECT_FALSE(record->AddStreetEdge(unit, name, edge1, street));
    dbReference<DbStreet> same;
    // Found although the string record is another one, since text and language 7 match; edge2
    // joins the same street.
    EXPECT_TRUE(record->AddStreetEdge(unit, sameText, edge2, same));
    EXPECT_EQ(same, street);
    EXPECT_TRUE(record->AddStreetEdge(unit, name, edge1, same)); // an edge that is listed stays once
    dbReference<DbStreet> third;
    EXPECT_FALSE(record->FindStreet(otherLanguage, third));
    EXPECT_FALSE(record->GetOrCreateStreet(unit, otherLanguage, third));
    EXPECT_NE(third, street);
    EXPECT_EQ(record->m_streets.length(), 2u);
    units.update();
    // The test never updates the street itself, so the edges read here were stored by
    // AddStreetEdge. The name is the string that made the street, not the equal one that found it
    // later.
    const DbStreet streetRecord = Read(street);
    EXPECT_EQ(streetRecord.m_smallestUnit, unit);
    EXPECT_EQ(streetRecord.m_name, name);
    EXPECT_EQ(std::vector<dbReference<DbRoutingEdge>>(streetRecord.m_edges.begin(), streetRecord.m_edges.end()),
        (std::vector<dbReference<DbRoutingEdge>> { edge1, edge2 }));

    DbSmallestUnit plain;
    const dbReference<DbRoutingCluster> cluster(77);
    // Here true means added and false means listed already, the reverse of the find-or-create
    // calls above.
    EXPECT_TRUE(plain.AddReferencedCluster(cluster));
    EXPECT_FALSE(plain.AddReferencedCluster(cluster));
    EXPECT_EQ(plain.m_referencedClusters.length(), 1u);
}

TEST_F(SmallestUnitTest, UnitsFindTheirOrder8Areas)
{
    const dbReference<DbAdministrative> corner = builder->AddArea(AreaKind::Plain, u"Ecke", schwabing);
    // belowOrder8 is the area on the way up that lies directly under the order-8 area. A unit in
    // corner climbs Ecke, Schwabing, München and gets Schwabing; a unit in München itself has no
    // such area and gets null.
    struct Case {
        dbReference<DbAdministrative> area;
        dbReference<DbAdministrative> order8, belowOrder8;
    } cases[] = {
        { corner, muenchen, schwabing },
        { schwabing, muenchen, schwabing },
        { muenchen, muenchen, {} },
    };
    AssertionRecorder recorder;
    for (const Case& c : cases) {
        const DbSmallestUnit unit = Read(builder->AddSmallestUnit(c.area, u"1"));
        EXPECT_EQ(unit.GetOrder8(), c.order8);
        EXPECT_EQ(unit.GetAreaBelowOrder8(), c.belowOrder8);
    }
    EXPECT_EQ(recorder.Count(), 0u);

    // A chain without an order-8 area ends in null, reported.
    const DbSmallestUnit stray = Read(builder->AddSmallestUnit(germany, u"2"));
    // Germany is a country with no order-8 area above it; each of the two getters reports once,
    // which makes the 2 below.
    EXPECT_TRUE(stray.GetOrder8().isNull());
    EXPECT_TRUE(stray.GetAreaBelowOrder8().isNull());
    EXPECT_EQ(recorder.Count(), 2u);

    // The language is set on München only, so a unit in corner gets its 9 from two areas further
    // up.
    Update(muenchen, [](DbAdministrative& area) { area.m_preferredLanguage = 9; });
    EXPECT_EQ(DbSmallestUnit::GetPreferredLanguage(builder->AddSmallestUnit(corner, u"3")), 9);
}

TEST_F(SmallestUnitTest, RoadNameLookupAndPreferredUnit)
{
    const dbReference<DbString> hauptstrasse = builder->AddString(u"Hauptstraße");
    const dbReference<DbString> b2 = builder->AddString(u"B2");
    DbRoadName roadName;
    roadName.m_officialNames.append(builder->AddString(u"Ludwigstraße"));
    for (const char16_t* alternate : { u"Ludwigstr.", u"Ludwig-Straße", u"Hauptstraße" })
        roadName.m_alternateNames.append(builder->AddString(alternate));
    roadName.m_routeNumberNames.append(builder->AddString(u"B2"));
    const dbReference<DbRoadName> roadNameRef = insert(roadName);

    // type tells which list holds the name: 0 official, 1 alternate, 2 route numbers; position is
    // the index in it. Hauptstraße is the third alternate name and gives 1 and 2. A name in no
    // list gives type 2 with position -1 and one report, so only position tells found from not
    // found.
    struct Case {
        dbReference<DbString> name;
        int32_t type, position;
        size_t reports;
    } cases[] = {
        { roadName.m_officialNames[0], 0, 0, 0 },
        { hauptstrasse, 1, 2, 0 }, // by text: a string of its own with the alternate name's text
        { b2, 2, 0, 0 },
        { builder->AddString(u"Ring"), 2, -1, 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        int32_t type = -9;
        int32_t position = -9;
        DbRoadName::FindName(c.name, roadNameRef, type, position);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(recorder.Count(), c.reports);
    }

    // The preferred unit: a place of its own inside an order-8 area wins over units directly in
    // order-8 areas, in anonymous areas, and in areas named like their order-8 area.
    const dbReference<DbSmallestUnit> inMuenchen = builder->AddSmallestUnit(muenchen, u"80331");
    const dbReference<DbSmallestUnit> inAugsburg = builder->AddSmallestUnit(augsburg, u"86150");
    const dbReference<DbSmallestUnit> inMitte = builder->AddSmallestUnit(mitte, u"80333");
    const dbReference<DbSmallestUnit> inSchwabing = builder->AddSmallestUnit(schwabing, u"80801");
    const dbReference<DbAdministrative> hidden = builder->AddArea(AreaKind::Plain, u"Versteck", muenchen);
    Update(hidden, [](DbAdministrative& area) { area.m_isAnonymouse = true; });
    const dbReference<DbSmallestUnit> inHidden = builder->AddSmallestUnit(hidden, u"80000");
    // A name takes its candidates from its streets, or from its own units when it has no streets,
    // and picks the first that is a place of its own. In the second case München is an order-8
    // area, Versteck is anonymous and Mitte carries the name München, which leaves Schwabing. If
    // none qualifies, the first unit that is set is taken, so inMitte on a street wins over
    // inSchwabing in the units.
    struct UnitCase {
        std::vector<dbReference<DbSmallestUnit>> streetUnits;
        std::vector<dbReference<DbSmallestUnit>> units;
        dbReference<DbSmallestUnit> preferred;
    } unitCases[] = {
        { { inMuenchen, inAugsburg }, {}, inMuenchen }, // all directly in order-8 areas: the first
        { { inMuenchen, inHidden, inMitte, inSchwabing }, {}, inSchwabing },
        { { {}, inMitte }, {}, inMitte }, // the first unit that is set
        { {}, { inAugsburg, inSchwabing }, inSchwabing }, // no streets: the units
        { {}, { inHidden, inMuenchen }, inHidden },
        { { inMitte }, { inSchwabing }, inMitte }, // streets come first
        { {}, {}, {} },
    };
    // The units known from one road name to the next (an exporter's) give the same answers.
    std::unordered_map<oid_t, bool> known;
    for (const UnitCase& c : unitCases) {
        DbRoadName name;
        for (const dbReference<DbSmallestUnit>& unit : c.streetUnits)
            name.m_streets.append(StreetIn(unit));
        for (const dbReference<DbSmallestUnit>& unit : c.units)
            name.m_smallestUnits.append(unit);
        // The case without streets and units expects null, so the start value 999 shows that the
        // output is overwritten even then.
        dbReference<DbSmallestUnit> preferred(999);
        name.FindPreferredSmallestUnit(preferred);
        EXPECT_EQ(preferred, c.preferred);
        dbReference<DbSmallestUnit> preferredKnown(999);
        name.FindPreferredSmallestUnit(preferredKnown, known);
        EXPECT_EQ(preferredKnown, c.preferred);
    }
    // known maps a unit's oid to whether it is a place of its own. count comes first, as
    // operator[] would insert a missing oid with false and hide its absence.
    EXPECT_TRUE(known.count(inMuenchen.getOid()) == 1 && !known[inMuenchen.getOid()]);
    EXPECT_TRUE(known.count(inSchwabing.getOid()) == 1 && known[inSchwabing.getOid()]);

    // A unit without an area is reported at every ask, known or not, and never stands for a name.
    DbSmallestUnit orphan;
    orphan.m_number = 4;
    const dbReference<DbSmallestUnit> inNowhere = insert(orphan);
    DbRoadName lost;
    lost.m_smallestUnits.append(inNowhere);
    // Augsburg is an order-8 area, so its unit does not qualify either and the choice falls back
    // to the first in the list.
    lost.m_smallestUnits.append(inAugsburg);
    AssertionRecorder recorder;
    for (int ask = 0; ask < 2; ask++) {
        dbReference<DbSmallestUnit> preferred;
        lost.FindPreferredSmallestUnit(preferred, known);
        EXPECT_EQ(preferred, inNowhere) << "the first unit, no unit qualifying";
    }
    dbReference<DbSmallestUnit> preferred;
    lost.FindPreferredSmallestUnit(preferred);
    EXPECT_EQ(preferred, inNowhere);
    // Two asks with known and one without it. The unit is not entered in known, which is why the
    // second ask reports it again.
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(known.count(inNowhere.getOid()), 0u);
}

TEST_F(SmallestUnitTest, RoadNamesAreEqualByTheirTexts)
{
    // Makes new string records at each call, so two lists with equal texts share no references and
    // equality has to come from the texts.
    auto strings = [&](std::initializer_list<const char16_t*> texts) {
        dbArray<dbReference<DbString>> list;
        for (const char16_t* text : texts)
            list.append(builder->AddString(text));
        return list;
    };
    auto base = [&]() {
        DbRoadName name;
        name.m_officialNames = strings({ u"Ludwigstraße" });
        name.m_alternateNames = strings({ u"Ludwigstr." });
        name.m_routeNumberNames = strings({ u"B2", u"E45" });
        name.m_routeNumberTypes.append(1);
        name.m_routeNumberTypes.append(5);
        name.m_additionalInfo = strings({ u"Zentrum" });
        DbSignpostInfo signpost;
        signpost.m_signpostStrings = strings({ u"Nürnberg" });
        DbSignpostAttribute attribute;
        attribute.m_signpostType = 2;
        signpost.m_signpostAttributes.append(attribute);
        signpost.m_fromEdges.append(dbReference<DbRoutingEdge>(11));
        name.m_signpostInfos.append(signpost);
        name.m_streets.append(StreetIn(builder->AddSmallestUnit(schwabing, u"1")));
        return name;
    };
    const DbRoadName reference = base();
    // Texts, their order, route number types, signposts and the preferred unit count for equality;
    // exit number and compass directions do not. The added street in München leaves the Schwabing
    // unit preferred, so the names stay equal, while a new unit in Schwabing replaces the
    // preferred one and makes them differ.
    struct Case {
        const char* what;
        std::function<void(DbRoadName&)> change;
        bool equal;
    } cases[] = {
        { "new strings with the same texts", [](DbRoadName&) {}, true },
        { "exit number", [&](DbRoadName& n) { n.m_exitNumber = builder->AddString(u"12"); }, true },
        { "compass directions", [](DbRoadName& n) { n.m_routeNumberCompassDirections.append(3); }, true },
        { "another street in an equal unit",
            [&](DbRoadName& n) { n.m_streets.append(StreetIn(builder->AddSmallestUnit(muenchen, u"2"))); }, true },
        { "official name", [&](DbRoadName& n) { n.m_officialNames = strings({ u"Ludwigstrasse" }); }, false },
        { "alternate names", [&](DbRoadName& n) { n.m_alternateNames = strings({}); }, false },
        { "route number order",
            [&](DbRoadName& n) {
                n.m_routeNumberNames = strings({ u"E45", u"B2" });
            },
            false },
        { "additional info", [&](DbRoadName& n) { n.m_additionalInfo = strings({ u"Mitte" }); }, false },
        { "route number type", [](DbRoadName& n) { n.m_routeNumberTypes[1] = 6; }, false },
        { "preferred unit",
            [&](DbRoadName& n) { n.m_streets[0] = StreetIn(builder->AddSmallestUnit(schwabing, u"3")); }, false },
        { "signpost text", [&](DbRoadName& n) { n.m_signpostInfos[0].m_signpostStrings = strings({ u"Nuernberg" }); },
            false },
        { "signpost attribute",
            [](DbRoadName& n) { n.m_signpostInfos[0].m_signpostAttributes[0].m_signpostSubType = 1; }, false },
        { "signpost edge", [](DbRoadName& n) { n.m_signpostInfos[0].m_fromEdges[0] = dbReference<DbRoutingEdge>(12); },
            false },
        { "signpost count", [](DbRoadName& n) { n.m_signpostInfos.append(DbSignpostInfo()); }, false },
    };
    for (const Case& c : cases) {
        DbRoadName changed = base();
        // base() has put in a new unit of its own, which would make the names differ by preferred
        // unit; sharing the reference's streets leaves the case's change as the only difference.
        changed.m_streets = reference.m_streets;
        c.change(changed);
        EXPECT_EQ(reference == changed, c.equal) << c.what;
        EXPECT_EQ(changed == reference, c.equal) << c.what;
    }
}

} // namespace smallest_unit_road_name_test
