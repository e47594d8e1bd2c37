// Polygon labelling: names of the first source feature, labels reused on the next coarser level while
// the polygon still holds their point, and the algorithm chosen by the fill of the bounding box (the
// algorithms are fakes here).
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/PolygonLabelerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace polygon_labeling_test {

using namespace MapDrawingTest;

namespace {

// Places the given points, whichever algorithm is asked for, and records the kinds asked.
class FakeAlgorithm : public IterativePolyLabelingAlgorithm {
public:
    // The base class gets the polygon's points, but the fake does not look at them; its answer is
    // fixed by the result list.
    FakeAlgorithm(const MapMercatorPolyLine& points, const std::vector<std::pair<int32_t, int32_t>>& result)
        : IterativePolyLabelingAlgorithm(points)
        , m_result(result)
    {
    }
    void Init() override { m_steps = 3; }
    // After Init the calls give true, true, false. The labeler has to go on until false and then
    // stop, since one call more would leave the counter at -1.
    bool Step() override { return --m_steps > 0; }
    bool GetResult(PolyLabelPointList& labels) override
    {
        // The radius is an arbitrary non-zero value the first test looks for on the polygon, to
        // see that it is carried over along with the coordinate.
        for (const auto& point : m_result) {
            PolyLabelPoint label;
            label.m_coordinate = WkPolygonPoint(point.first, point.second);
            label.m_circleRadius = 7;
            label.m_angle = 3;
            labels.Add(label);
        }
        // Succeeds with at least one point and a counter of exactly 0, so a run broken off early
        // counts as a failure. An empty result list makes the placement fail on demand.
        return !m_result.empty() && m_steps == 0;
    }
    std::vector<std::pair<int32_t, int32_t>> m_result;
    int m_steps = 0;
};

// Replaces the creation of algorithms alone; choosing, reusing and counting remain those of the
// real labeler.
class FakeLabeler : public PolygonLabelerFI {
public:
    IterativePolyLabelingAlgorithm* CreateAlgorithm(AlgorithmKind kind, const MapMercatorPolyLine& points) override
    {
        // Recorded before the kind is examined, so a request for no algorithm would show as well.
        // The object returned is not kept here, so its release is up to the caller.
        m_kinds.push_back(kind);
        return kind == kNoAlgorithm ? nullptr : new FakeAlgorithm(points, m_result);
    }
    std::vector<AlgorithmKind> m_kinds;
    std::vector<std::pair<int32_t, int32_t>> m_result { { 50, 50 }, { 20, 20 } };
};

class PolygonLabeling : public ::testing::Test {
protected:
    // Adds a source feature with one ON attribute per name and returns its id. Its boundary is
    // just a closed triangle: the shape to be labelled comes from Polygon.
    uint32_t Area(const std::vector<const char16_t*>& names)
    {
        GdfAreaDef area;
        area.featureClassCode = 4310;
        area.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
        for (const char16_t* name : names)
            area.attributes.push_back(m_gdf.Attr({ GdfAttributeField { u"ON", 0, u"", m_gdf.Name(name) } }));
        return m_gdf.Builder().AddArea(area).getOid();
    }
    // Call it after the areas have been added, as it opens the source file they are written to,
    // and before the first Label, which needs the proxies and the name writer.
    void Start()
    {
        m_gdf.Open();
        m_labeler.SetProxyFactory(&m_proxies);
        m_labeler.SetNameWriter(&m_names);
    }
    static MapFeatureIdList Features(uint32_t id)
    {
        MapFeatureIdList list;
        list.Add(id);
        return list;
    }
    // The default id 5 makes polygons of successive levels the same feature, so a label can be
    // found again. Polygons that must not share it get another id.
    static std::unique_ptr<MapPolygon> Polygon(const Ring& ring, uint32_t id = 5)
    {
        std::unique_ptr<MapPolygon> polygon(MakePolygon({ ring }));
        polygon->m_id = id;
        return polygon;
    }

    GeocodingTest::ClusterDb m_db { 1 };
    GdfFile m_gdf { GdfSupplierFamily::TeleAtlas };
    FeatureProxyFactoryFDTA m_proxies;
    NameWriterFDTA m_names;
    FakeLabeler m_labeler;
};

} // namespace

// Each level runs in the same order: look up a label to reuse, label, finish the level. The last
// argument of Label is true on the most detailed level, where both points are kept, and false on
// the coarser ones, where one remains.
TEST_F(PolygonLabeling, ALabelIsReusedWhileThePolygonHoldsItsPoint)
{
    const uint32_t lake = Area({ u"Ammersee" });
    const uint32_t unnamed = Area({});
    Start();
    LogCapture log;
    // Most detailed level: both points of the algorithm.
    auto polygon = Polygon(Square(0, 0, 100, 100));
    m_labeler.LookupReuse(*polygon);
    m_labeler.Label(*polygon, Features(lake), true);
    ASSERT_EQ(polygon->m_labelPoints.GetSize(), 2);
    EXPECT_EQ(polygon->m_labelPoints[1].m_coordinate.GetX(), 20);
    EXPECT_EQ(polygon->m_labelPoints[0].m_circleRadius, 7);
    EXPECT_EQ(polygon->m_labelNames.GetSize(), 1);
    EXPECT_EQ(polygon->m_labelArea, 10000u);
    // Without names, or with fewer than 3 points: no label, no count.
    auto plain = Polygon(Square(0, 0, 100, 100), 6);
    m_labeler.Label(*plain, Features(unnamed), true);
    auto line = Polygon({ { 0, 0 }, { 10, 10 } }, 7);
    m_labeler.Label(*line, Features(lake), true);
    EXPECT_EQ(plain->m_labelPoints.GetSize(), 0);
    // Three polygons were labelled but one counts: the second has no name and the third, though
    // named, has just two points.
    EXPECT_EQ(m_labeler.GetNamedCount(), 1);
    EXPECT_EQ(m_labeler.GetCalculatedCount(), 1);
    m_labeler.FinishLevel();
    EXPECT_TRUE(log.Has("Polygons with name= 1, Polygons with name not labeled=0!"));
    EXPECT_TRUE(log.Has("Reused Labels=0! New calculated Labels=1"));

    // Next level: the simplified lake still holds (50, 50): its first point only, reused.
    auto coarser = Polygon(Square(10, 10, 90, 90));
    m_labeler.LookupReuse(*coarser);
    m_labeler.Label(*coarser, Features(lake), false);
    ASSERT_EQ(coarser->m_labelPoints.GetSize(), 1);
    EXPECT_EQ(coarser->m_labelPoints[0].m_coordinate.GetX(), 50);
    // The coarser square itself measures 80 x 80, which is 6400; the 10000 comes from the 100 x
    // 100 square of the level before.
    EXPECT_EQ(coarser->m_labelArea, 10000u) << "the area of the label reused";
    EXPECT_EQ(m_labeler.GetReusedCount(), 1);
    m_labeler.FinishLevel();

    // Then the shore moved past the point: a new placement, one point on this level.
    m_labeler.m_result = { { 70, 70 }, { 75, 75 } };
    auto moved = Polygon(Square(60, 60, 90, 90));
    m_labeler.LookupReuse(*moved);
    m_labeler.Label(*moved, Features(lake), false);
    ASSERT_EQ(moved->m_labelPoints.GetSize(), 1);
    EXPECT_EQ(moved->m_labelPoints[0].m_coordinate.GetX(), 70);
    EXPECT_EQ(m_labeler.GetCalculatedCount(), 1);
    // FinishLevel starts the counts afresh: the reuse of the level before is not carried into this
    // one.
    EXPECT_EQ(m_labeler.GetReusedCount(), 0);
}

TEST_F(PolygonLabeling, TheFillChoosesTheAlgorithm)
{
    const uint32_t river = Area({ u"Isar" });
    Start();
    struct Case {
        const char* name;
        Ring ring;
        PolygonLabelerFI::AlgorithmKind kind;
    };
    // The fill is the polygon's area divided by that of its box. The square comes to nearly 1. For
    // the band, half the cross product sum of 1000 gives an area of 500, about 0.049 of 10201 and
    // so just under the limit of 0.05.
    const std::vector<Case> cases = {
        { "a square fills its box", Square(0, 0, 100, 100), PolygonLabelerFI::kGenetic },
        // A thin diagonal band: area 1000 in a box of 101 x 101.
        { "a thin band is labelled along its course", { { 0, 0 }, { 100, 90 }, { 100, 100 }, { 10, 10 } },
            PolygonLabelerFI::kRiverOriented },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The labeler serves all cases and its list grows with each call. Once cleared, the
        // comparison below also proves that exactly one algorithm was asked for.
        m_labeler.m_kinds.clear();
        auto polygon = Polygon(c.ring);
        m_labeler.Label(*polygon, Features(river), true);
        EXPECT_EQ(m_labeler.m_kinds, std::vector<PolygonLabelerFI::AlgorithmKind> { c.kind });
    }
    // A fill above 1 cannot come from a proper polygon and gets no algorithm. The limit belongs to
    // the river side: 0.05 is still river oriented, 0.0501 is not.
    EXPECT_EQ(PolygonLabelerFI::ChooseAlgorithm(1.01), PolygonLabelerFI::kNoAlgorithm);
    EXPECT_EQ(PolygonLabelerFI::ChooseAlgorithm(0.05), PolygonLabelerFI::kRiverOriented);
    EXPECT_EQ(PolygonLabelerFI::ChooseAlgorithm(0.0501), PolygonLabelerFI::kGenetic);
    // An algorithm that finds nothing: counted as not labelled.
    m_labeler.m_result.clear();
    auto polygon = Polygon(Square(0, 0, 100, 100));
    m_labeler.Label(*polygon, Features(river), true);
    EXPECT_EQ(polygon->m_labelPoints.GetSize(), 0);
    // No level is finished in this test, so the count spans all three polygons; the two before it
    // got their labels.
    EXPECT_EQ(m_labeler.GetNotLabelledCount(), 1);
}

// Both features stand for the same polygon id, with names that differ by a space and a capital.
// The difference is reported, with the new name first and the stored one second, but does not
// prevent the reuse.
TEST_F(PolygonLabeling, ANameChangedBetweenLevelsIsLoggedAndTheLabelReused)
{
    const uint32_t before = Area({ u"Chiemsee" });
    const uint32_t after = Area({ u"Chiem See" });
    Start();
    LogCapture log;
    auto polygon = Polygon(Square(0, 0, 100, 100));
    // No lookup comes first, as there is no earlier level that could hold a label.
    m_labeler.Label(*polygon, Features(before), true);
    m_labeler.FinishLevel();
    auto coarser = Polygon(Square(0, 0, 100, 100));
    m_labeler.LookupReuse(*coarser);
    m_labeler.Label(*coarser, Features(after), false);
    EXPECT_TRUE(log.Has("Mismatching Label with ID=5, String Index=0, StringOne='Chiem See', StringTwo='Chiemsee'"));
    EXPECT_EQ(m_labeler.GetReusedCount(), 1);
    ASSERT_EQ(coarser->m_labelPoints.GetSize(), 1);
}

} // namespace polygon_labeling_test
