/*
 * Checks the plain data records and the feature classes built on them, without a database or a
 * manager. The first part covers text codes, owned strings, name lists and flag fields, each with
 * null, empty and out-of-range input. The second part covers the factory, the lists, validity and
 * copying. Ownership runs through all of it: records copy the texts they are given, while lists
 * and features take over the objects handed to them, so the tests use new for whatever is accepted
 * and locals for whatever is refused.
 */
#include "mapdata/features/FeatureHighwayData.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/features/FeatureSimpleStreetData.h"
#include "mapdata/features/FeatureStreetNameData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One input and its expected code, shared by the three suites below. The text may be null.
struct LetterCase {
    const char* text;
    int value;
};

// Three empty classes, because gtest ties the tests and their values to the class name and each
// suite needs its own table.
class HighwayKind : public ::testing::TestWithParam<LetterCase> { };
class StreetSide : public ::testing::TestWithParam<LetterCase> { };
class SpeedCategory : public ::testing::TestWithParam<LetterCase> { };

TEST_P(HighwayKind, FromTheFirstLetter)
{
    FeatureHighwayData data;
    data.setKindFromText(GetParam().text);
    EXPECT_EQ(data.getKind(), GetParam().value);
}

// Only the first letter counts, so "Bundesstrasse" gives 1. Empty and null texts fall back to 3,
// the same value as "K", and cannot be told from it afterwards.
INSTANTIATE_TEST_SUITE_P(Letters, HighwayKind,
    ::testing::Values(LetterCase { "H", 0 }, LetterCase { "Bundesstrasse", 1 }, LetterCase { "R", 2 },
        LetterCase { "K", 3 }, LetterCase { "", 3 }, LetterCase { nullptr, 3 }));

TEST_P(StreetSide, FromTheFirstLetterElseUnknown)
{
    FeaturePOIData data;
    data.setStreetSideFromText(GetParam().text);
    EXPECT_EQ(data.getStreetSide(), GetParam().value);
}

// Capitals only: "Links" gives 0, but a small "l" counts as unknown, which is 2.
INSTANTIATE_TEST_SUITE_P(Letters, StreetSide,
    ::testing::Values(LetterCase { "Links", 0 }, LetterCase { "R", 1 }, LetterCase { "", 2 }, LetterCase { nullptr, 2 },
        LetterCase { "l", 2 }));

TEST_P(SpeedCategory, FromTheFirstCharacter)
{
    FeatureSimpleStreetData data;
    data.setSpeedCategoryFromText(GetParam().text);
    EXPECT_EQ(data.getSpeedCategory(), GetParam().value);
}

// The value is the digit less one: "1" gives 0 and "8x" gives 7, the rest of the text being
// ignored. Everything else ends at 8, including "0", which must not become -1.
INSTANTIATE_TEST_SUITE_P(Characters, SpeedCategory,
    ::testing::Values(LetterCase { "1", 0 }, LetterCase { "8x", 7 }, LetterCase { "9", 8 }, LetterCase { "0", 8 },
        LetterCase { "", 8 }, LetterCase { nullptr, 8 }));

TEST(FeatureRecords, TextsAreOwnedCopiesAndNullStaysNull)
{
    char buffer[] = "Hauptstrasse";
    FeaturePOIData data;
    EXPECT_EQ(data.getName(), nullptr);
    data.setName(buffer);
    // Overwrites the caller's buffer; a record that kept only the pointer would now read
    // "changed".
    std::strcpy(buffer, "changed");
    EXPECT_STREQ(data.getName(), "Hauptstrasse");
    FeaturePOIData copy(data);
    // Clears the original after the copy was made, so the copy must hold a string of its own.
    data.setName(nullptr);
    EXPECT_EQ(data.getName(), nullptr);
    EXPECT_STREQ(copy.getName(), "Hauptstrasse");
    EXPECT_EQ(copy.getStreetSide(), 2);
}

TEST(FeatureRecords, NameLists)
{
    FeatureStreetNameData data;
    data.addName("weg");
    // A null name is skipped and takes no entry, so the count stays at 1.
    data.addName(nullptr);
    EXPECT_EQ(data.nameCount(), 1);
    EXPECT_EQ(data.nameAt(1), nullptr);
    EXPECT_EQ(data.nameAt(-1), nullptr);
    // A refused replacement leaves the old name in place.
    EXPECT_FALSE(data.replaceName(0, nullptr));
    EXPECT_STREQ(data.nameAt(0), "weg");
    // Index 1 is just past the end; replaceName does not append.
    EXPECT_FALSE(data.replaceName(1, "x"));
    data.addName("WEG");
    // Byte for byte: the capitals remove the second entry only.
    EXPECT_TRUE(data.removeName("WEG"));
    EXPECT_EQ(data.nameCount(), 1);
    EXPECT_STREQ(data.nameAt(0), "weg");
    EXPECT_FALSE(data.removeName("nicht da"));
    EXPECT_FALSE(data.removeName(nullptr));
    data.addName("b");
    // The literal 0 is an int and picks the overload by index, while nullptr above can only go to
    // the one by text. Removal closes the gap, so "b" moves from index 1 to 0.
    EXPECT_TRUE(data.removeName(0));
    EXPECT_STREQ(data.nameAt(0), "b");
    EXPECT_FALSE(data.removeName(5));
    FeatureStreetNameData copy(data);
    // Changes the original only; the copy has its own list of names.
    data.replaceName(0, "c");
    EXPECT_STREQ(copy.nameAt(0), "b");
}

TEST(FeatureRecords, SimpleStreetFlagsStayInTheirFields)
{
    FeatureSimpleStreetData data;
    // A new record does not start at zero in every field: these defaults are 1 and 3.
    EXPECT_EQ(data.getFlags2Open(), 1);
    EXPECT_EQ(data.getFlagsCode23(), 3);
    data.setYesNoFlag(19, 'Y');
    // 19 is the last valid index. Writing to 20 or to -1 must change nothing, and reading out of
    // range gives a zero character.
    data.setYesNoFlag(20, 'Y');
    data.setYesNoFlag2(-1, 'N');
    EXPECT_EQ(data.getYesNoFlag(19), 'Y');
    EXPECT_EQ(data.getYesNoFlag(20), '\0');
    EXPECT_EQ(data.getYesNoFlag2(0), '\0');
    // Still 3 after the write to index -1, which must not spill into a neighbouring field.
    EXPECT_EQ(data.getFlags2Code7(), 3);
}

} // namespace

#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/features/FeatureSimpleStreet.h"
#include "mapdata/features/FeatureStreetName.h"

#include <memory>

namespace feature_records_test {

namespace {

// The caller owns what the factory returns, hence the unique_ptr. A new feature has id 0, level -1
// and cache state 0, and the numbers 5 and 6 inside the range make no feature.
TEST(FeatureClasses, FactoryMakesTheFiveKinds)
{
    for (int kind : { 1, 2, 3, 4, 7 }) {
        std::unique_ptr<Feature> feature(createFeature(kind));
        ASSERT_TRUE(feature) << kind;
        EXPECT_EQ(feature->type(), kind);
        EXPECT_EQ(feature->getId(), 0);
        EXPECT_EQ(feature->getLevel(), -1);
        EXPECT_EQ(feature->getCacheState(), 0);
    }
    for (int kind : { 0, 5, 6, 8, -1 })
        EXPECT_EQ(createFeature(kind), nullptr) << kind;
}

TEST(FeatureClasses, ListsHoldOneKindAndOneRoadClass)
{
    FeatureList list(nullptr);
    // The list deletes the features it accepts, so these come from new. The two that are refused
    // stay with the test and can be locals.
    auto* first = new FeatureHighway();
    // Set before the insert, because the first feature fixes the road class the list accepts from
    // then on.
    first->setRoadType(5);
    ASSERT_TRUE(list.insert(first));
    FeatureHighway other;
    other.setRoadType(3);
    EXPECT_FALSE(list.insert(&other));
    FeaturePOI poi;
    EXPECT_FALSE(list.insert(&poi));
    auto* same = new FeatureHighway();
    same->setRoadType(5);
    same->setId(9);
    EXPECT_TRUE(list.insert(same));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.findById(9), same);
    EXPECT_EQ(list.findById(10), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_FALSE(list.allValid()) << "no shape, design or data";
    // An empty list counts as valid, since no feature in it fails the check.
    EXPECT_TRUE(FeatureList(nullptr).allValid());
}

TEST(FeatureClasses, ValidityOfPOIsAndPlaces)
{
    FeaturePOI poi;
    poi.setPOIType(1);
    poi.setPOISubType(7);
    // The origin is matched with some tolerance: (0.5, 0.5) is already taken as no position.
    poi.setPosition(0.5, 0.5, 0);
    EXPECT_FALSE(poi.isValid()) << "at the origin";
    poi.setPosition(400, 700, 0);
    EXPECT_TRUE(poi.isValid());
    poi.setPOISubType(0);
    EXPECT_FALSE(poi.isValid());
    // A missing design makes drawing return false, and so does a missing data record for the place
    // below.
    EXPECT_FALSE(poi.draw2D()) << "without design";
    FeatureCity city;
    city.setPosition(400, 700, 0);
    EXPECT_FALSE(city.isValid());
    EXPECT_FALSE(city.draw(false)) << "without a data record";
    city.setId(12);
    city.setName("Neustadt");
    EXPECT_TRUE(city.isValid());
    // The id was given to the feature, not to the record, and has to be found in the record as
    // well.
    EXPECT_EQ(city.getData()->getFeatureId(), 12);
}

TEST(FeatureClasses, CopiesOwnTheirParts)
{
    FeatureHighway highway;
    highway.setId(3);
    highway.setRoadType(4);
    highway.setBoundingBox(BBox2D(P2D(0, 0), P2D(5, 5)));
    auto* shape = new StreetShape();
    shape->addPoint(P2D(0, 0));
    shape->addPoint(P2D(20, 0));
    // The highway owns the shape from here on. The pointer stays usable below only because the
    // highway lives to the end of the test.
    highway.setShape(shape);
    highway.setCacheState(2);
    highway.setLevel(7);
    FeatureHighway copy(highway);
    EXPECT_EQ(copy.getId(), 3);
    EXPECT_EQ(copy.getRoadType(), 4);
    EXPECT_EQ(copy.getCacheState(), 2);
    EXPECT_EQ(copy.getBoundingBox().max, P2D(5, 5));
    // The level is not copied: the source has 7, the copy starts again at -1.
    EXPECT_EQ(copy.getLevel(), -1);
    ASSERT_NE(copy.getShape(), shape);
    EXPECT_EQ(copy.getShape()->getPointCount(), 2);
    // Split at a box: one copy per piece, each with its own shape.
    auto parts = highway.splitAt(BBox2D(P2D(5, -1), P2D(10, 1)));
    // The line runs from x = 0 to 20 and the box covers x = 5 to 10, so one piece remains, cut
    // exactly at both edges.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->getShape()->firstPoint(), P2D(5, 0));
    EXPECT_EQ(parts[0]->getShape()->lastPoint(), P2D(10, 0));
    EXPECT_TRUE(highway.splitAt(BBox2D(P2D(50, 50), P2D(60, 60))).empty());
    EXPECT_TRUE(highway.intersects(BBox2D(P2D(5, -1), P2D(10, 1))));

    FeatureCity city;
    city.setName("Ort");
    city.setAdminLevel(3);
    FeatureCity cityCopy(city);
    city.setName("Anders");
    EXPECT_STREQ(cityCopy.getData()->getName(), "Ort");
    EXPECT_EQ(cityCopy.getAdminLevel(), 3);

    FeatureSimpleStreet street;
    // A copy of the shape, because the highway still owns the original and each feature deletes
    // its own.
    street.setShape(new StreetShape(*shape));
    // A simple street takes its box from the shape, whereas the highway above kept the box up to
    // (5, 5) although its line reaches x = 20.
    EXPECT_EQ(street.getBoundingBox().max, P2D(20, 0));
    street.setShape(nullptr);
    // Without a shape the box is empty, not a point at the origin, so it is disjoint even from a
    // box of 2e9 units on each side.
    EXPECT_TRUE(street.getBoundingBox().isDisjoint(BBox2D(P2D(-1e9, -1e9), P2D(1e9, 1e9))));
}

} // namespace

} // namespace feature_records_test
