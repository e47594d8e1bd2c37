#include "mapdata/features/FeatureSimpleStreet.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/labels/PlaceLabels.h"
#include "mapdata/labels/SimpleNamePosition.h"
#include "mapdata/manager/FeatureManager.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

namespace labels_test {

namespace {

using vectormap::namePosition;
using vectormap::positionBlob;

// A street label size of 1 map unit: eye height 47 over a viewport of 1000 pixels.
class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        FeatureManager::setEyeHeight2D(47.0);
        FeatureManager::setViewportHeight2D(1000.0);
    }
};

struct LengthCase {
    double length;
    std::vector<double> anchorsX;
    std::vector<int> alignments;
};

class NamePositionsAlongAStreet : public Labels, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(NamePositionsAlongAStreet, EndsAndEverySixtyUnits)
{
    FeatureSimpleStreet street;
    auto* shape = new StreetShape();
    shape->addPoint(P2D(0, 0));
    shape->addPoint(P2D(GetParam().length, 0));
    street.setShape(shape);
    EXPECT_EQ(street.getBoundingBox().max.x, GetParam().length);
    FeatureStreetName name;
    street.createNamePositions(name);
    ASSERT_EQ(name.positionCount(), static_cast<int>(GetParam().anchorsX.size()));
    for (int i = 0; i < name.positionCount(); ++i) {
        EXPECT_DOUBLE_EQ(name.positionAt(i)->getAnchor().x, GetParam().anchorsX[i]) << i;
        EXPECT_EQ(name.positionAt(i)->getAlignment(), GetParam().alignments[i]) << i;
        EXPECT_GT(name.positionAt(i)->getDirection().x, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, NamePositionsAlongAStreet,
    ::testing::Values(LengthCase { 9, {}, {} }, LengthCase { 50, { 25 }, { 5 } },
        LengthCase { 150, { 0, 75, 150 }, { 4, 5, 6 } },
        LengthCase { 300, { 0, 60, 120, 180, 240, 300 }, { 4, 5, 5, 5, 5, 6 } }));

TEST_F(Labels, OverlapOfEnlargedBoxes)
{
    // Two labels 10 wide and 2 high on crossing streets.
    SimpleNamePosition a = namePosition(0, 0, 1, 0, 4);
    SimpleNamePosition b = namePosition(5, -5, 0, 1, 4);
    a.setTextSize(10, 2);
    b.setTextSize(10, 2);
    EXPECT_TRUE(a.overlaps("A", &b, "B"));
    EXPECT_TRUE(b.overlaps("B", &a, "A"));
    // Side by side with a gap of 0.5: the 10 % enlargement (0.5 at each end) makes them touch.
    SimpleNamePosition c = namePosition(10.5, 0, 1, 0, 4);
    c.setTextSize(10, 2);
    EXPECT_TRUE(a.overlaps("A", &c, "C"));
    SimpleNamePosition d = namePosition(11.5, 0, 1, 0, 4);
    d.setTextSize(10, 2);
    EXPECT_FALSE(a.overlaps("A", &d, "D"));
    // Missing texts or partners collide.
    EXPECT_TRUE(a.overlaps(nullptr, &d, "D"));
    EXPECT_TRUE(a.overlaps("A", nullptr, "D"));
}

TEST_F(Labels, AlignmentOffsetAndBoxes)
{
    SimpleNamePosition p = namePosition(100, 100, 2, 0, 5);
    p.setTextSize(10, 2);
    EXPECT_EQ(p.alignmentOffset(V2D(2, 0), 5), V2D(-5, -1));
    EXPECT_EQ(p.alignmentOffset(V2D(0, 3), 6), V2D(1, -10));
    EXPECT_EQ(p.alignmentOffset(V2D(2, 0), 3), V2D(0, 0));
    const P2D* corners = p.boxCorners();
    // Centred on the anchor: (95, 99)-(105, 101), enlarged by 10 % about (100, 100).
    EXPECT_EQ(corners[0], P2D(94.5, 98.9));
    EXPECT_EQ(corners[2], P2D(105.5, 101.1));
    const BBox2D box = p.getBoundingBox("x");
    EXPECT_EQ(box.min, P2D(100, 100));
    EXPECT_EQ(box.max, P2D(110, 102));
    EXPECT_TRUE(p.getBoundingBox(nullptr).isDisjoint(box));
    EXPECT_DOUBLE_EQ(p.overflow("x"), 4.0);
    EXPECT_DOUBLE_EQ(p.overflow(nullptr), 1000.0);
    // Without a label size there is no offset.
    FeatureManager::setViewportHeight2D(0);
    EXPECT_EQ(p.alignmentOffset(V2D(2, 0), 5), V2D(0, 0));
}

struct PositionBlobCase {
    const char* name;
    std::vector<std::uint8_t> blob;
    int positions;
};

std::vector<std::uint8_t> mixedKinds()
{
    std::vector<std::uint8_t> blob
        = positionBlob({ namePosition(1, 2, 1, 0, 4), namePosition(3, 4, 1, 0, 5), namePosition(5, 6, 1, 0, 6) });
    blob[5 + 20] = 2; // the second entry's kind
    return blob;
}

std::vector<std::uint8_t> claimsMore()
{
    std::vector<std::uint8_t> blob = positionBlob({ namePosition(1, 2, 1, 0, 4), namePosition(3, 4, 1, 0, 5) });
    blob[1] = 0xFF;
    blob[2] = 0xFF;
    blob.resize(5 + 20 + 7); // the second entry is cut off in its payload
    return blob;
}

std::vector<std::uint8_t> wrongPayloadLength()
{
    std::vector<std::uint8_t> blob = positionBlob({ namePosition(1, 2, 1, 0, 4) });
    blob[6] = 3; // L = 3: read and left empty
    return blob;
}

class PositionBlob : public Labels, public ::testing::WithParamInterface<PositionBlobCase> { };

TEST_P(PositionBlob, ReadsWithinItsSize)
{
    FeatureStreetName name;
    name.addNamePosition(new SimpleNamePosition());
    const auto& blob = GetParam().blob;
    name.readPositions(blob.data(), static_cast<int>(blob.size()));
    EXPECT_EQ(name.positionCount(), GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(Blobs, PositionBlob,
    ::testing::Values(
        PositionBlobCase { "three",
            positionBlob({ namePosition(1, 2, 1, 0, 4), namePosition(3, 4, 1, 0, 5), namePosition(5, 6, 1, 0, 6) }),
            3 },
        PositionBlobCase { "kinds_1_2_1", mixedKinds(), 1 }, PositionBlobCase { "count_beyond_blob", claimsMore(), 1 },
        PositionBlobCase { "payload_length_3", wrongPayloadLength(), 1 },
        PositionBlobCase { "version_1", { 1, 0, 0, 0, 0 }, 1 }, // nothing read, list kept
        PositionBlobCase { "header_only", { 0, 5, 0, 0 }, 0 }, PositionBlobCase { "empty", {}, 1 }),
    [](const ::testing::TestParamInfo<PositionBlobCase>& info) { return std::string(info.param.name); });

TEST_F(Labels, PositionBlobRoundTrip)
{
    FeatureStreetName name;
    name.addNamePosition(new SimpleNamePosition(namePosition(10.5, -3.25, 0.5, 2, 6)));
    name.addNamePosition(nullptr);
    name.addNamePosition(new SimpleNamePosition(namePosition(1, 2, 3, 4, 4)));
    const auto blob = name.writePositions();
    EXPECT_EQ(blob.size(), 5u + 21u * 2u);
    FeatureStreetName back;
    back.readPositions(blob.data(), static_cast<int>(blob.size()));
    ASSERT_EQ(back.positionCount(), 2);
    EXPECT_EQ(back.positionAt(0)->getAnchor(), P2D(10.5, -3.25));
    EXPECT_EQ(back.positionAt(0)->getDirection(), V2D(0.5, 2));
    EXPECT_EQ(back.positionAt(0)->getAlignment(), 6);
    // Clipping keeps the positions whose anchor lies in the box.
    auto clipped = back.clipTo(BBox2D(P2D(0, 0), P2D(5, 5)));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->positionCount(), 1);
    EXPECT_FALSE(back.clipTo(BBox2D(P2D(50, 50), P2D(60, 60))));
    EXPECT_TRUE(back.intersects(BBox2D(P2D(10, -4), P2D(11, -3))));
}

TEST(PlaceLabelPlacement, SlidesBelowOrIsDropped)
{
    PlaceLabels::PlacedBoxes placed;
    const BBox2D first(P2D(0, 0), P2D(10, 4));
    placed.emplace(first.max.y, first);
    // At the same spot: the centre is not below the placed label's bottom edge.
    P2D origin(1, 1);
    BBox2D box = first;
    EXPECT_FALSE(PlaceLabels::resolve(origin, box, placed));
    EXPECT_EQ(origin, P2D(1, 1));
    // Its upper part overlaps, its centre lies below the placed label: it slides down until its top
    // is 0.01 below that label's bottom.
    origin = P2D(2, -3);
    box = BBox2D(P2D(2, -4), P2D(12, 1));
    EXPECT_TRUE(PlaceLabels::resolve(origin, box, placed));
    EXPECT_NEAR(box.max.y, -0.01, 1e-6);
    EXPECT_NEAR(origin.y, -4.01, 1e-6);
    // Near the map's origin (y <= 0.1) a label is still placed.
    placed.clear();
    origin = P2D(-5, -20);
    box = BBox2D(P2D(-6, -21), P2D(4, -18));
    EXPECT_TRUE(PlaceLabels::resolve(origin, box, placed));
    EXPECT_EQ(origin, P2D(-5, -20));
}

} // namespace

} // namespace labels_test
