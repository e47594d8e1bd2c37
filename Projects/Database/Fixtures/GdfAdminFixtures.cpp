/*
 * Builds four small GDF databases of known content: for each supplier family one with an
 * administrative hierarchy and one for geocoding. AdminBuilder shortens the calls to
 * GdfFixtureBuilder and gives each area its own square. The Build functions share one course:
 * features bottom up, because a complex feature is made from references to its parts, with the
 * relationships that join them, then the caller's hook, and Finish last, before the struct of
 * references is returned.
 */
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"

#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <vector>

namespace {

using Attributes = std::vector<dbReference<DbSegmentedAttribute>>;

// A small square ring; every area gets one of its own.
std::vector<DbCoordXYZ> Square(int32_t index)
{
    // Index n covers x from 1000n to 1000n + 500, so index 1 gives 1000 to 1500 and index 2 gives
    // 2000 to 2500. The gap keeps neighbours from touching, and the repeated first point closes
    // the ring.
    const int32_t x = 1000 * index;
    return { { x, 0, 0 }, { x + 500, 0, 0 }, { x + 500, 500, 0 }, { x, 500, 0 }, { x, 0, 0 } };
}

// Holds what the helpers depend on: the family, which decides the form of an official code, and
// the number of areas so far, which decides the next square.
class AdminBuilder {
public:
    AdminBuilder(const std::string& path, GdfSupplierFamily family)
        : m_builder(path, family)
        , m_family(family)
    {
    }

    // The official code of the family: a named "OC" entry (TeleAtlas) or an "OC" text (NAVTEQ).
    GdfAttributeField Code(const std::u16string& code)
    {
        // Code(u"09") gives either a field with empty text and a reference to the name 09, or the
        // text 09 with a null name reference.
        if (m_family == GdfSupplierFamily::TeleAtlas)
            return { u"OC", 0, u"", m_builder.AddName(code, u"UND") };
        return { u"OC", 0, code, dbReference<DbName>() };
    }
    GdfAttributeField Name(const std::u16string& text) { return { u"ON", 0, u"", m_builder.AddName(text, u"GER") }; }
    GdfAttributeField Value(const std::u16string& code, int32_t value) { return { code, value, u"", {} }; }

    Attributes Attrs(const std::vector<GdfAttributeField>& fields) { return { m_builder.AddAttributes(fields) }; }

    dbReference<DbAreaFeature> Area(int32_t featureClass, const std::vector<GdfAttributeField>& fields)
    {
        GdfAreaDef def;
        def.featureClassCode = featureClass;
        // The count rises before use, so the first area gets index 1. Complex features and points
        // take no square, so the order of Area calls alone decides where an area lies.
        def.boundary = Square(++m_areas);
        def.attributes = Attrs(fields);
        return m_builder.AddArea(def);
    }

    dbReference<DbComplexFeature> Complex(int32_t featureClass, const std::vector<GdfPart>& parts,
        const std::vector<GdfAttributeField>& fields, const std::u16string& iso = u"DEU")
    {
        return m_builder.AddComplexFeature(featureClass, parts, Attrs(fields), iso);
    }

    void Relate(uint16_t code, const std::vector<GdfPart>& parts, const std::vector<GdfAttributeField>& fields = {})
    {
        // Without fields the relationship gets an empty list; Attrs would still call AddAttributes
        // and list its result.
        m_builder.AddRelationship(code, parts, fields.empty() ? Attributes() : Attrs(fields));
    }

    GdfFixtureBuilder& Builder() { return m_builder; }

    // A point feature of the class at the position.
    dbReference<DbPointFeature> Point(
        int32_t featureClass, int32_t x, int32_t y, const std::vector<GdfAttributeField>& fields)
    {
        GdfPointDef def;
        def.featureClassCode = featureClass;
        def.position = DbCoordXYZ { x, y, 0 };
        def.attributes = Attrs(fields);
        return m_builder.AddPoint(def);
    }
    // A text value ("18", "19", "+U", ...).
    GdfAttributeField Text(const std::u16string& code, const std::u16string& text) { return { code, 0, text, {} }; }
    GdfAttributeField NamedValue(const std::u16string& code, const std::u16string& text)
    {
        return { code, 0, u"", m_builder.AddName(text, u"GER") };
    }
    // The low half of a new time domain's combined id, as "VP" names it.
    int32_t TimeDomain(const std::u16string& text)
    {
        const dbReference<DbTimeDomain> domain = m_builder.AddTimeDomain(text);
        dbCursor<DbTimeDomain> domains;
        // The id is read back from the stored record, since AddTimeDomain returns only a
        // reference. The mask keeps the lower 32 bits: 0x0000000500000007 gives 7.
        return static_cast<int32_t>(domains.at(domain)->m_combinedTimeDomainId & 0xffffffffu);
    }

private:
    GdfFixtureBuilder m_builder;
    GdfSupplierFamily m_family;
    int32_t m_areas = 0;
};

GdfPart Of(dbReference<DbAreaFeature> area)
{
    return GdfPart::Of(area);
}

GdfPart Of(dbReference<DbComplexFeature> complex)
{
    return GdfPart::Of(complex);
}

} // namespace

// The hook gets the struct with its references filled and the database still open, so it can
// attach records of its own to the fixture. An empty hook is skipped, as calling it would throw.
GdfAdminFixtureFDTA BuildGdfAdminFixtureFDTA(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfAdminFixtureFDTA&)>& more)
{
    AdminBuilder b(path, GdfSupplierFamily::TeleAtlas);
    GdfAdminFixtureFDTA f;
    f.order8A = b.Area(1119, { b.Code(u"09162000"), b.Name(u"München") });
    f.order8B = b.Area(1119, { b.Code(u"09162001") });
    f.probe = b.Area(1119, { b.Code(u"P") });
    f.county = b.Complex(1113, { Of(f.order8A), Of(f.order8B), Of(f.probe) }, { b.Code(u"162") });
    f.state = b.Complex(1112, { Of(f.county) }, { b.Code(u"09") });
    f.country = b.Complex(1111, { Of(f.state) }, { b.Code(u"DE"), b.Value(u"1F", 1) });

    // Part order matters here: the lower area stands first, the one above it second. This gives
    // the chains level10, level9, level8, county and level10Order9, order9, order8A, county, while
    // level9Order8 hangs directly under order8B. The value in 9X repeats the level.
    f.order9 = b.Area(1120, { b.Code(u"09162100") });
    b.Relate(9503, { Of(f.order9), Of(f.order8A) });
    f.level8 = b.Area(9200, { b.Name(u"L8"), b.Value(u"9X", 8) });
    b.Relate(2400, { Of(f.level8), Of(f.county) });
    f.level9 = b.Area(9200, { b.Name(u"L9"), b.Value(u"9X", 9) });
    b.Relate(2400, { Of(f.level9), Of(f.level8) });
    f.level10 = b.Area(9200, { b.Name(u"L10"), b.Value(u"9X", 10) });
    b.Relate(2400, { Of(f.level10), Of(f.level9) });
    f.level10Order9 = b.Area(9200, { b.Name(u"L10b"), b.Value(u"9X", 10) });
    b.Relate(2400, { Of(f.level10Order9), Of(f.order9) });
    f.level9Order8 = b.Area(9200, { b.Name(u"L9b"), b.Value(u"9X", 9) });
    b.Relate(2400, { Of(f.level9Order8), Of(f.order8B) });
    f.builtUp = b.Area(3110, { b.Name(u"Altstadt") });
    b.Relate(1007, { Of(f.builtUp), Of(f.order8A) });
    b.Relate(9203, { Of(f.builtUp), Of(f.level8) });

    f.in9204 = b.Area(1119, { b.Code(u"X") });
    // The probe, already a part of the county, stands first in relationships of different shapes:
    // three parts with an attribute, two parts without, another code, and one whose second part
    // also stands alone under 9204.
    b.Relate(1001, { Of(f.probe), Of(f.order8B), Of(f.county) }, { b.Value(u"8D", 2) });
    b.Relate(1001, { Of(f.probe), Of(f.level8) });
    b.Relate(1003, { Of(f.probe), Of(f.order8A) });
    b.Relate(1001, { Of(f.probe), Of(f.in9204) });
    b.Relate(9204, { Of(f.in9204) });

    // Until the hook runs, neither area is part of a complex feature or a relationship, so a walk
    // upwards ends at once.
    f.orphan = b.Area(1119, { b.Code(u"O") });
    f.orphan9200 = b.Area(9200, { b.Code(u"Q"), b.Value(u"9X", 8) });

    // A complex feature needs its parts at creation, so the loop is closed afterwards: inCycle
    // lies in cycleA, cycleA in cycleB, and AddComplexPart puts cycleB into cycleA. A walk upwards
    // from inCycle meets no 1111 feature and has no natural end.
    f.inCycle = b.Area(1119, { b.Code(u"Z") });
    f.cycleA = b.Complex(1112, { Of(f.inCycle) }, { b.Code(u"CA") });
    f.cycleB = b.Complex(1112, { Of(f.cycleA) }, { b.Code(u"CB") });
    b.Builder().AddComplexPart(f.cycleA, Of(f.cycleB));
    if (more)
        more(b.Builder(), f);
    b.Builder().Finish();
    return f;
}

GdfAdminFixtureFDNT BuildGdfAdminFixtureFDNT(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfAdminFixtureFDNT&)>& more)
{
    AdminBuilder b(path, GdfSupplierFamily::Navteq);
    GdfAdminFixtureFDNT f;
    f.order8A1 = b.Area(1119, { b.Code(u"9162000") });
    f.order8A2 = b.Area(1119, { b.Code(u"9163000") });
    f.order8B = b.Area(1119, { b.Code(u"9184000") });
    // Two counties under one state let areas share a county or only the state: order8A1 and
    // order8A2 share countyA, while order8B meets them at the state.
    f.countyA = b.Complex(1113, { Of(f.order8A1), Of(f.order8A2) }, { b.Code(u"91") });
    f.countyB = b.Complex(1113, { Of(f.order8B) }, { b.Code(u"92") });
    f.state = b.Complex(1112, { Of(f.countyA), Of(f.countyB) }, { b.Code(u"9") });
    f.country = b.Complex(1111, { Of(f.state) }, { b.Code(u"276") });

    f.builtUpA = b.Area(3110, { b.Code(u"1001") });
    f.builtUpB = b.Area(3110, { b.Code(u"1002") });
    f.postal1 = b.Area(3136, { b.Code(u"80331") });
    f.postal2 = b.Area(3136, { b.Code(u"80333") });
    f.postal3 = b.Area(3136, { b.Code(u"80335") });
    f.named = b.Area(3120, { b.Code(u"00123") });
    b.Relate(1007, { Of(f.builtUpA), Of(f.order8A1) });
    b.Relate(1007, { Of(f.builtUpB), Of(f.order8B) });
    // postal1 is tied to order8A1 and to builtUpA, postal2 to order8A1 alone, and postal3 to
    // nothing. The postal area stands second here, whereas f.named stands first in its own
    // relationships.
    b.Relate(1009, { Of(f.order8A1), Of(f.postal1) });
    b.Relate(1009, { Of(f.order8A1), Of(f.postal2) });
    b.Relate(1018, { Of(f.builtUpA), Of(f.postal1) });
    // The named area reaches order8A1 through builtUpA, order8B through builtUpB, and order8A2
    // directly. As these lie in both counties, the lowest feature above all of them is the state.
    b.Relate(1018, { Of(f.named), Of(f.builtUpA) });
    b.Relate(1018, { Of(f.named), Of(f.builtUpB) });
    b.Relate(1009, { Of(f.named), Of(f.order8A2) });

    // These countries skip steps of the hierarchy: greatBritain has no 1112 feature, and isleOfMan
    // holds its 1119 area directly. namedGbImn is tied to an area in each, so no single feature
    // lies above both.
    f.gbOrder8 = b.Area(1119, { b.Code(u"E100") });
    f.gbCounty = b.Complex(1113, { Of(f.gbOrder8) }, { b.Code(u"E1") }, u"GBR");
    f.greatBritain = b.Complex(1111, { Of(f.gbCounty) }, { b.Code(u"826") }, u"GBR");
    f.imnOrder8 = b.Area(1119, { b.Code(u"IM1") });
    f.isleOfMan = b.Complex(1111, { Of(f.imnOrder8) }, { b.Code(u"833") }, u"IMN");
    f.namedGbImn = b.Area(3120, { b.Code(u"77") });
    b.Relate(1009, { Of(f.namedGbImn), Of(f.gbOrder8) });
    b.Relate(1009, { Of(f.namedGbImn), Of(f.imnOrder8) });

    f.inCycle = b.Area(1119, { b.Code(u"3") });
    f.cycleA = b.Complex(1112, { Of(f.inCycle) }, { b.Code(u"1") });
    f.cycleB = b.Complex(1112, { Of(f.cycleA) }, { b.Code(u"2") });
    b.Builder().AddComplexPart(f.cycleA, Of(f.cycleB));
    if (more)
        more(b.Builder(), f);
    b.Builder().Finish();
    return f;
}

GdfGeocodingFixtureFDNT BuildGdfGeocodingFixtureFDNT(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfGeocodingFixtureFDNT&)>& more)
{
    AdminBuilder b(path, GdfSupplierFamily::Navteq);
    GdfGeocodingFixtureFDNT f;
    // Comes first because the country's VP value needs the id.
    const int32_t summer = b.TimeDomain(u"[[(M3l17h2){M8}]*[(M10l17h3){-M8}]]");
    f.order8 = b.Area(1119, { b.Code(u"9162000"), b.Name(u"München"), b.Text(u"18", u"1.00") });
    f.order8B = b.Area(1119, { b.Code(u"9163000"), b.Name(u"Freising") });
    f.unnamedOrder8 = b.Area(1119, { b.Code(u"9164000") });
    f.county = b.Complex(
        1113, { Of(f.order8), Of(f.order8B), Of(f.unnamedOrder8) }, { b.Code(u"91"), b.Name(u"Oberbayern") });
    f.state = b.Complex(1112, { Of(f.county) }, { b.Code(u"9"), b.Name(u"Bayern") });
    f.country = b.Complex(1111, { Of(f.state) },
        { b.Code(u"276"), b.Name(u"Deutschland"), b.Text(u"+U", u"KPH"), b.Text(u"18", u"1.00"), b.Text(u"19", u"1"),
            b.Value(u"VP", summer) });

    f.builtUp = b.Area(3110, { b.Code(u"1001"), b.Name(u"Schwabing") });
    f.builtUpB = b.Area(3110, { b.Code(u"1002"), b.Name(u"Haidhausen") });
    b.Relate(1007, { Of(f.builtUp), Of(f.order8) });
    b.Relate(1007, { Of(f.builtUpB), Of(f.order8) });
    f.named = b.Area(3120, { b.Code(u"00123"), b.Name(u"Isarvorstadt") });
    b.Relate(1018, { Of(f.named), Of(f.builtUp) });
    f.postal = b.Area(3136, { b.Code(u"80331"), b.NamedValue(u"PS", u"80331") });
    b.Relate(1018, { Of(f.builtUp), Of(f.postal) });

    // The points lie in the squares of their areas: order8 is the first area, hence 1100, and
    // builtUp and builtUpB are the fourth and fifth, hence 4100 and 5100. A new Area call placed
    // before them would shift the squares but not the points. MÜNCHEN differs from the area's name
    // only in case.
    f.munichCentre = b.Point(
        7379, 1100, 250, { b.Name(u"MÜNCHEN"), b.Value(u"$P", 1300000), b.Value(u"$T", 1), b.Value(u"$O", 1) });
    b.Relate(1006, { Of(f.order8), GdfPart::Of(f.munichCentre) });
    f.schwabingCentre = b.Point(7379, 4100, 250, { b.Name(u"Schwabing") });
    b.Relate(1016, { Of(f.builtUp), GdfPart::Of(f.schwabingCentre) });
    f.haidhausenCentre = b.Point(7379, 5100, 250, { b.Name(u"Haidhausen") });
    b.Relate(1016, { Of(f.builtUpB), GdfPart::Of(f.haidhausenCentre) });

    f.gbOrder8 = b.Area(1119, { b.Code(u"E100"), b.Name(u"Greater London") });
    f.gbCounty = b.Complex(1113, { Of(f.gbOrder8) }, { b.Code(u"E1"), b.Name(u"London") }, u"GBR");
    f.unitedKingdom = b.Complex(
        1111, { Of(f.gbCounty) }, { b.Code(u"826"), b.Name(u"United Kingdom"), b.Text(u"+U", u"MPH") }, u"GBR");
    f.cityOfLondon = b.Area(3110, { b.Code(u"2001"), b.Name(u"London") });
    f.westminster = b.Area(3110, { b.Code(u"2002"), b.Name(u"Westminster") });
    b.Relate(1007, { Of(f.cityOfLondon), Of(f.gbOrder8) });
    b.Relate(1007, { Of(f.westminster), Of(f.gbOrder8) });
    // Written in lower case while the area is London, so an exact comparison does not join them.
    // The returned struct leaves this point out; its 1016 relationship leads to it.
    const auto london = b.Point(7379, 9100, 250, { b.Name(u"london"), b.Value(u"$T", 1), b.Value(u"$O", 0) });
    b.Relate(1016, { Of(f.cityOfLondon), GdfPart::Of(london) });
    const auto westminster
        = b.Point(7379, 10100, 250, { b.Name(u"Westminster"), b.Value(u"$T", 1), b.Value(u"$O", 0) });
    b.Relate(1016, { Of(f.westminster), GdfPart::Of(westminster) });

    f.frOrder8 = b.Area(1119, { b.Code(u"75056"), b.Name(u"Paris") });
    f.france
        = b.Complex(1111, { Of(f.frOrder8) }, { b.Code(u"250"), b.Name(u"France"), b.Text(u"+U", u"KMH") }, u"FRA");
    if (more)
        more(b.Builder(), f);
    b.Builder().Finish();
    return f;
}

GdfGeocodingFixtureFDTA BuildGdfGeocodingFixtureFDTA(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfGeocodingFixtureFDTA&)>& more)
{
    AdminBuilder b(path, GdfSupplierFamily::TeleAtlas);
    GdfGeocodingFixtureFDTA f;
    f.order8 = b.Area(1119, { b.Code(u"09162000"), b.Name(u"München"), b.Text(u"TZ", u"1.00") });
    f.berlin = b.Area(1119, { b.Code(u"09162001"), b.Name(u"Berlin") });
    f.hidden = b.Area(1119, { b.Code(u"$1"), b.Name(u"Versteckt") });
    f.county = b.Complex(1113, { Of(f.order8), Of(f.berlin), Of(f.hidden) }, { b.Code(u"162"), b.Name(u"Oberbayern") });
    f.state = b.Complex(1112, { Of(f.county) }, { b.Code(u"09"), b.Name(u"Bayern") });
    f.country = b.Complex(1111, { Of(f.state) }, { b.Code(u"DE"), b.Name(u"Deutschland"), b.Text(u"TZ", u"1.00") });

    // Three points compete for order8: München has the area's name, Laim and Pasing do not, and
    // Laim is tied by 1016 where the others use 1006. Only München carries a 6B value.
    f.munichCentre = b.Point(7379, 1100, 250, { b.Name(u"München"), b.Value(u"6B", 2) });
    b.Relate(1006, { Of(f.order8), GdfPart::Of(f.munichCentre) });
    f.stray = b.Point(7379, 1200, 250, { b.Name(u"Laim") });
    b.Relate(1016, { Of(f.order8), GdfPart::Of(f.stray) });
    f.pasing = b.Point(7379, 1300, 250, { b.Name(u"Pasing") });
    b.Relate(1006, { Of(f.order8), GdfPart::Of(f.pasing) });
    const auto mitte = b.Point(7379, 2100, 250, { b.Name(u"Berlin-Mitte") });
    const auto bern = b.Point(7379, 2200, 250, { b.Name(u"Bern") });
    // Bern is related first although it was made second. Neither name equals Berlin, but
    // Berlin-Mitte begins with it, so the first relationship and the closest name lead to
    // different points.
    b.Relate(1016, { Of(f.berlin), GdfPart::Of(bern) });
    b.Relate(1016, { Of(f.berlin), GdfPart::Of(mitte) });

    // There is no 1113 feature here: the state holds the area itself.
    f.usOrder8 = b.Area(1119, { b.Code(u"06075"), b.Name(u"San Francisco") });
    f.usState = b.Complex(1112, { Of(f.usOrder8) }, { b.Code(u"06"), b.Name(u"California") }, u"USA");
    f.usa = b.Complex(1111, { Of(f.usState) }, { b.Code(u"US"), b.Name(u"United States") }, u"USA");
    f.usCentre = b.Point(7379, 3100, 250, { b.Name(u"San Francisco"), b.Value(u"6B", 4) });
    b.Relate(1006, { Of(f.usOrder8), GdfPart::Of(f.usCentre) });
    const auto missionCentre = b.Point(7379, 3200, 250, { b.Name(u"Mission"), b.Value(u"6B", 7) });
    b.Relate(1006, { Of(f.usOrder8), GdfPart::Of(missionCentre) });
    // Only this locality is given a point, the one that shares its name; the other two have none.
    f.localityA = b.Builder().AddLocality(u"Mission", u"USA", missionCentre);
    f.localityB = b.Builder().AddLocality(u"Noe Valley", u"USA");
    f.localityC = b.Builder().AddLocality(u"Castro", u"USA");
    if (more)
        more(b.Builder(), f);
    b.Builder().Finish();
    return f;
}
