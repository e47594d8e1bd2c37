#include "mapdata/features/FeatureHighwayData.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/features/FeatureSimpleStreetData.h"
#include "mapdata/features/FeatureStreetNameData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct LetterCase {
    const char* text;
    int value;
};

class HighwayKind : public ::testing::TestWithParam<LetterCase> {};
class StreetSide : public ::testing::TestWithParam<LetterCase> {};
class SpeedCategory : public ::testing::TestWithParam<LetterCase> {};

TEST_P(HighwayKind, FromTheFirstLetter)
{
    FeatureHighwayData data;
    data.setKindFromText(GetParam().text);
    EXPECT_EQ(data.getKind(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Letters, HighwayKind,
                         ::testing::Values(LetterCase{"H", 0}, LetterCase{"Bundesstrasse", 1}, LetterCase{"R", 2},
                                           LetterCase{"K", 3}, LetterCase{"", 3}, LetterCase{nullptr, 3}));

TEST_P(StreetSide, FromTheFirstLetterElseUnknown)
{
    FeaturePOIData data;
    data.setStreetSideFromText(GetParam().text);
    EXPECT_EQ(data.getStreetSide(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Letters, StreetSide,
                         ::testing::Values(LetterCase{"Links", 0}, LetterCase{"R", 1}, LetterCase{"", 2},
                                           LetterCase{nullptr, 2}, LetterCase{"l", 2}));

TEST_P(SpeedCategory, FromTheFirstCharacter)
{
    FeatureSimpleStreetData data;
    data.setSpeedCategoryFromText(GetParam().text);
    EXPECT_EQ(data.getSpeedCategory(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Characters, SpeedCategory,
                         ::testing::Values(LetterCase{"1", 0}, LetterCase{"8x", 7}, LetterCase{"9", 8},
                                           LetterCase{"0", 8}, LetterCase{"", 8}, LetterCase{nullptr, 8}));

TEST(FeatureRecords, TextsAreOwnedCopiesAndNullStaysNull)
{
    char buffer[] = "Hauptstrasse";
    FeaturePOIData data;
    EXPECT_EQ(data.getName(), nullptr);
    data.setName(buffer);
    std::strcpy(buffer, "changed");
    EXPECT_STREQ(data.getName(), "Hauptstrasse");
    FeaturePOIData copy(data);
    data.setName(nullptr);
    EXPECT_EQ(data.getName(), nullptr);
    EXPECT_STREQ(copy.getName(), "Hauptstrasse");
    EXPECT_EQ(copy.getStreetSide(), 2);
}

TEST(FeatureRecords, NameLists)
{
    FeatureStreetNameData data;
    data.addName("weg");
    data.addName(nullptr);
    EXPECT_EQ(data.nameCount(), 1);
    EXPECT_EQ(data.nameAt(1), nullptr);
    EXPECT_EQ(data.nameAt(-1), nullptr);
    EXPECT_FALSE(data.replaceName(0, nullptr));
    EXPECT_STREQ(data.nameAt(0), "weg");
    EXPECT_FALSE(data.replaceName(1, "x"));
    data.addName("WEG");
    // Byte for byte: the capitals remove the second entry only.
    EXPECT_TRUE(data.removeName("WEG"));
    EXPECT_EQ(data.nameCount(), 1);
    EXPECT_STREQ(data.nameAt(0), "weg");
    EXPECT_FALSE(data.removeName("nicht da"));
    EXPECT_FALSE(data.removeName(nullptr));
    data.addName("b");
    EXPECT_TRUE(data.removeName(0));
    EXPECT_STREQ(data.nameAt(0), "b");
    EXPECT_FALSE(data.removeName(5));
    FeatureStreetNameData copy(data);
    data.replaceName(0, "c");
    EXPECT_STREQ(copy.nameAt(0), "b");
}

TEST(FeatureRecords, SimpleStreetFlagsStayInTheirFields)
{
    FeatureSimpleStreetData data;
    EXPECT_EQ(data.getFlags2Open(), 1);
    EXPECT_EQ(data.getFlagsCode23(), 3);
    data.setYesNoFlag(19, 'Y');
    data.setYesNoFlag(20, 'Y');
    data.setYesNoFlag2(-1, 'N');
    EXPECT_EQ(data.getYesNoFlag(19), 'Y');
    EXPECT_EQ(data.getYesNoFlag(20), '\0');
    EXPECT_EQ(data.getYesNoFlag2(0), '\0');
    EXPECT_EQ(data.getFlags2Code7(), 3);
}

} // namespace
