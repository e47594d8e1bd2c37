#include "Projects/Database/Fixtures/GdfAdminFixtures.h"

#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"

#include <vector>

namespace {

using Attributes = std::vector<dbReference<DbSegmentedAttribute>>;

// A small square ring; every area gets one of its own.
std::vector<DbCoordXYZ> Square(int32_t index)
{
    const int32_t x = 1000 * index;
    return { { x, 0, 0 }, { x + 500, 0, 0 }, { x + 500, 500, 0 }, { x, 500, 0 }, { x, 0, 0 } };
}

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
        if (m_family == GdfSupplierFamily::TeleAtlas)
            return { u"OC", 0, u"", m_builder.AddName(code, u"UND") };
        return { u"OC", 0, code, dbReference<DbName>() };
    }
    GdfAttributeField Name(const std::u16string& text) { return { u"ON", 0, u"", m_builder.AddName(text, u"GER") }; }
    GdfAttributeField Value(const std::u16string& code, int32_t value) { return { code, value, u"", {} }; }

    Attributes Attrs(const std::vector<GdfAttributeField>& fields)
    {
        return { m_builder.AddAttributes(fields) };
    }

    dbReference<DbAreaFeature> Area(int32_t featureClass, const std::vector<GdfAttributeField>& fields)
    {
        GdfAreaDef def;
        def.featureClassCode = featureClass;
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
        m_builder.AddRelationship(code, parts, fields.empty() ? Attributes() : Attrs(fields));
    }

    GdfFixtureBuilder& Builder() { return m_builder; }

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
    b.Relate(1001, { Of(f.probe), Of(f.order8B), Of(f.county) }, { b.Value(u"8D", 2) });
    b.Relate(1001, { Of(f.probe), Of(f.level8) });
    b.Relate(1003, { Of(f.probe), Of(f.order8A) });
    b.Relate(1001, { Of(f.probe), Of(f.in9204) });
    b.Relate(9204, { Of(f.in9204) });

    f.orphan = b.Area(1119, { b.Code(u"O") });
    f.orphan9200 = b.Area(9200, { b.Code(u"Q"), b.Value(u"9X", 8) });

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
    b.Relate(1009, { Of(f.order8A1), Of(f.postal1) });
    b.Relate(1009, { Of(f.order8A1), Of(f.postal2) });
    b.Relate(1018, { Of(f.builtUpA), Of(f.postal1) });
    b.Relate(1018, { Of(f.named), Of(f.builtUpA) });
    b.Relate(1018, { Of(f.named), Of(f.builtUpB) });
    b.Relate(1009, { Of(f.named), Of(f.order8A2) });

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
