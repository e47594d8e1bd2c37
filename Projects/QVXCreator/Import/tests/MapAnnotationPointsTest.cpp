// Annotation points of the supplier Nav2: which zoom levels draw them, their point types and the
// points that are left out.
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapAnnotationPointHandlerFDNT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace map_annotation_points_test {

namespace {

// Only the type and the integer are set; the text and name members keep their defaults. The one
// field that needs a name, "ON" below, is therefore written out as a whole GdfAttributeField.
GdfAttributeField Field(const char16_t* type, int32_t value)
{
    GdfAttributeField field;
    field.type = type;
    field.valueInt = value;
    return field;
}

} // namespace

TEST(AnnotationPoints, LevelsOfTheDisplayCategories)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    auto point = [&](int32_t x, int32_t category, int32_t display, int32_t featureClass = 9061) {
        GdfPointDef def;
        def.featureClassCode = featureClass;
        def.position = DbCoordXYZ { x, 500, 0 };
        def.exportZone = 4;
        // Field 58 is the category and 59 the display category. The 1 in field 47 comes back as
        // m_capital, and the name in "ON" as the single entry of m_names.
        def.attributes.push_back(gdf.Attr({ Field(u"58", category), Field(u"59", display), Field(u"47", 1),
            GdfAttributeField { u"ON", 0, u"", gdf.Name(u"Gipfel") } }));
        return static_cast<uint32_t>(gdf.Builder().AddPoint(def).getOid());
    };
    const uint32_t peak = point(100, 1, 3);
    const uint32_t hidden = point(200, 11, 0);
    const uint32_t unmapped = point(300, 30, 4);
    const uint32_t noDisplay = point(400, 1, 5);
    gdf.Open();
    ClusterDbConfig config(true);
    MapAnnotationPointHandlerFDNT handler;
    handler.SetLevels(8, &config);
    LogLines log;
    // Display category 3 is drawn on levels 5 and 6; 4 on level 4 to 6; category 11 never.
    const std::vector<std::vector<uint32_t>> expected
        = { {}, {}, {}, {}, { unmapped }, { peak, unmapped }, { peak, unmapped }, {} };
    // SetLevels got 8, so levels 0 to 7 are asked. The returned count and the id list are both
    // compared, and the ids must come in the order the points were added: peak before unmapped.
    for (int32_t level = 0; level < 8; level++) {
        MapFeatureIdList points;
        EXPECT_EQ(handler.CollectAnnotationPoints(level, points), static_cast<int32_t>(expected[level].size()));
        EXPECT_EQ(std::vector<uint32_t>(points.GetData(), points.GetData() + points.GetSize()), expected[level])
            << level;
    }
    EXPECT_TRUE(
        log.Has("MapAnnotationPointHandlerFDNT::RateFeatureRelevance: Point does not have a display category."));
    // All four points keep the default feature class 9061, so none of them may be refused for its
    // class.
    EXPECT_FALSE(log.Mentions("Point is not an annotation point"));
    (void)hidden;
    (void)noDisplay;

    PointFeatureProxyFDNT proxy;
    proxy.MoveTo(dbReference<DbPointFeature>(peak));
    std::unique_ptr<MapPoint> made(handler.CreateMapPoint(proxy));
    ASSERT_NE(made, nullptr);
    // The type is looked up from category 1; that it equals the display category 3 is a
    // coincidence.
    EXPECT_EQ(made->m_type, 3);
    EXPECT_EQ(made->m_exportZone, 4);
    EXPECT_EQ(made->m_capital, 1);
    EXPECT_EQ(made->m_pos.x, 100);
    ASSERT_EQ(made->m_names.GetSize(), 1);
    EXPECT_EQ(made->m_names[0].m_text, ZtString("Gipfel"));
    proxy.MoveTo(dbReference<DbPointFeature>(unmapped));
    // Category 30 was listed on levels 4 to 6 above, so collecting does not check the type
    // mapping. Creation can return null for a collected id, and a caller has to expect that.
    EXPECT_EQ(handler.CreateMapPoint(proxy), nullptr);
    EXPECT_TRUE(log.Has("ERROR: Annotation Category 30 not mapped to a point type ==> point was dropped"));
}

TEST(AnnotationPoints, LevelsBeyondTheThresholdsDrawNone)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfPointDef def;
    def.featureClassCode = 9061;
    def.attributes.push_back(gdf.Attr({ Field(u"58", 1), Field(u"59", 4) }));
    gdf.Builder().AddPoint(def);
    gdf.Open();
    ClusterDbConfig config(true);
    MapAnnotationPointHandlerFDNT handler;
    handler.SetLevels(10, &config);
    AssertionRecorder assertions;
    LogLines log;
    // Both levels are valid with ten levels set, so the result is an empty list and not an error.
    for (int32_t level : { 8, 9 }) {
        MapFeatureIdList points;
        EXPECT_EQ(handler.CollectAnnotationPoints(level, points), 0) << level;
    }
    MapFeatureIdList outside;
    // With ten levels 9 is the last valid one, which makes 10 the first outside: nothing is
    // collected and the range is logged.
    EXPECT_EQ(handler.CollectAnnotationPoints(10, outside), 0);
    EXPECT_TRUE(log.Has("MapAnnotationPointHandlerFDNT::RateFeatureRelevance: zoom level 10 out of valid range [0,9]"));
    EXPECT_EQ(MapAnnotationPointHandlerFDNT::PointTypeOf(55), 65535);
    EXPECT_EQ(MapAnnotationPointHandlerFDNT::PointTypeOf(71), 2542);
    EXPECT_EQ(MapAnnotationPointHandlerFDNT::PointTypeOf(22), 0);
}

} // namespace map_annotation_points_test
