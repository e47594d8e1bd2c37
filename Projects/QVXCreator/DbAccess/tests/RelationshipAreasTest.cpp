// The area parts of the relationships and the class codes of the areas, each read with one select
// (RelationshipAreas, AreaClassCodes), and the related areas of a line taken from them after the
// GDF database is opened again on another file.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"

namespace relationship_areas_test {

namespace {

dbReference<DbAreaFeature> AddSquare(GdfFixtureBuilder& builder, int32_t featureClassCode)
{
    GdfAreaDef def;
    def.featureClassCode = featureClassCode;
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    return builder.AddArea(def);
}

std::vector<oid_t> Oids(std::initializer_list<dbAnyReference> references)
{
    std::vector<oid_t> oids;
    for (const dbAnyReference& reference : references)
        oids.push_back(reference.getOid());
    return oids;
}

} // namespace

TEST(RelationshipAreas, TheAreaPartsOfEachRelationshipInPartOrder)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const dbReference<DbLineFeature> line = AddTestLine(b, {});
    const dbReference<DbPointFeature> point = b.AddJunction(0, 0);
    const dbReference<DbAreaFeature> first = AddSquare(b, 1119);
    const dbReference<DbAreaFeature> second = AddSquare(b, 3110);
    const dbReference<DbRelationship> lineAndArea = b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(first) });
    const dbReference<DbRelationship> mixed
        = b.AddRelationship(1007, { GdfPart::Of(second), GdfPart::Of(point), GdfPart::Of(first), GdfPart::Of(line) });
    const dbReference<DbRelationship> noArea = b.AddRelationship(2101, { GdfPart::Of(line), GdfPart::Of(point) });
    gdf.Open();

    struct Case {
        const char* what;
        oid_t relationship;
        bool found;
        std::vector<oid_t> areas;
    } cases[] = {
        { "a line and an area", lineAndArea.getOid(), true, Oids({ first }) },
        { "areas among other parts keep their order", mixed.getOid(), true, Oids({ second, first }) },
        { "no area part", noArea.getOid(), true, {} },
        { "an id of another table", line.getOid(), false, {} },
        { "past the last relationship", noArea.getOid() + 1000, false, {} },
    };
    RelationshipAreas& areas = GDFLookupCaches::Instance().m_relationshipAreas;
    // Each asked twice in a row, the cases forwards and then backwards: a look-up starts where the
    // one before found its relationship.
    const size_t count = sizeof cases / sizeof cases[0];
    for (const bool backwards : { false, true }) {
        for (size_t k = 0; k < 2 * count; k++) {
            const Case& c = cases[backwards ? count - 1 - k / 2 : k / 2];
            const std::string where = std::string(c.what) + (backwards ? ", backwards" : ", forwards");
            const oid_t* begin = nullptr;
            const oid_t* end = nullptr;
            ASSERT_EQ(areas.Find(c.relationship, begin, end), c.found) << where;
            if (c.found) {
                EXPECT_EQ(std::vector<oid_t>(begin, end), c.areas) << where;
            }
        }
    }
}

TEST(RelationshipAreas, AnotherFileOpenedIsReadAgain)
{
    // Two files whose records have the same ids; the relationship names another area in each. The
    // table answers for the file open at the time, whatever an earlier file or case read.
    for (const int32_t related : { 0, 1 }) {
        GdfFile gdf(GdfSupplierFamily::Navteq);
        GdfFixtureBuilder& b = gdf.Builder();
        const dbReference<DbLineFeature> line = AddTestLine(b, {});
        const dbReference<DbAreaFeature> areas[] = { AddSquare(b, 1119), AddSquare(b, 1119) };
        const dbReference<DbRelationship> relationship
            = b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(areas[related]) });
        gdf.Open();
        const oid_t* begin = nullptr;
        const oid_t* end = nullptr;
        ASSERT_TRUE(GDFLookupCaches::Instance().m_relationshipAreas.Find(relationship.getOid(), begin, end)) << related;
        EXPECT_EQ(std::vector<oid_t>(begin, end), Oids({ areas[related] })) << related;
        dbCursor<DbLineFeature> lines;
        AdminUnitRefList out;
        AreaFeatureProxyFDNT::CollectRelatedAreas(lines.at(line)->m_usedInRelationship, 1001, 1119, out);
        ASSERT_EQ(out.GetSize(), 1) << related;
        EXPECT_EQ(static_cast<oid_t>(out[0]->GetOid()), areas[related].getOid()) << related;
    }
}

TEST(AreaClassCodes, EachAreaOfTheFileOpen)
{
    // Two files whose areas have the same ids and the two classes the other way round: the codes
    // and the areas of a class that a line's relationship finds are those of the file open. The
    // areas' ids near each other (kept by id) and spread far apart by many junctions before them
    // (searched).
    for (const int junctions : { 0, 400 }) {
        for (const bool swapped : { false, true }) {
            const std::string where = std::to_string(junctions) + (swapped ? " swapped" : "");
            GdfFile gdf(GdfSupplierFamily::Navteq);
            GdfFixtureBuilder& b = gdf.Builder();
            for (int j = 0; j < junctions; j++)
                b.AddJunction(j, j);
            const dbReference<DbLineFeature> line = AddTestLine(b, {});
            const dbReference<DbAreaFeature> order8 = AddSquare(b, swapped ? 3110 : 1119);
            const dbReference<DbAreaFeature> builtUp = AddSquare(b, swapped ? 1119 : 3110);
            b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(order8), GdfPart::Of(builtUp) });
            gdf.Open();
            if (junctions > 0) {
                ASSERT_GT(order8.getOid(), 2u * 64u) << where;
            }
            AreaClassCodes& codes = GDFLookupCaches::Instance().m_areaClassCodes;
            const struct {
                oid_t area;
                bool found;
                int32_t code;
            } cases[]
                = { { order8.getOid(), true, swapped ? 3110 : 1119 }, { builtUp.getOid(), true, swapped ? 1119 : 3110 },
                      { order8.getOid() - 1, false, 0 }, { builtUp.getOid() + 1000, false, 0 } };
            for (const auto& c : cases) {
                int32_t code = 0;
                ASSERT_EQ(codes.Find(c.area, code), c.found) << c.area << " " << where;
                if (c.found) {
                    EXPECT_EQ(code, c.code) << c.area << " " << where;
                }
            }
            dbCursor<DbLineFeature> lines;
            AdminUnitRefList out;
            AreaFeatureProxyFDNT::CollectRelatedAreas(lines.at(line)->m_usedInRelationship, 1001, 1119, out);
            ASSERT_EQ(out.GetSize(), 1) << where;
            EXPECT_EQ(static_cast<oid_t>(out[0]->GetOid()), (swapped ? builtUp : order8).getOid()) << where;
        }
    }
}

} // namespace relationship_areas_test
