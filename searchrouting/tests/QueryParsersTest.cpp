/*
 * Checks how typed search text is taken apart into postal code and place name, into street and
 * house number, and at the comma between the two halves of an address. The first two tests walk
 * tables of inputs and expected fields, so a new case is just another row; the last calls the
 * combined parser twice on the same output objects.
 */
#include "searchrouting/engines/QueryParsers.h"

#include <gtest/gtest.h>

namespace {

// The range covers the codes that a partial entry can stand for, found by filling up to five
// digits: "0106" gives 1060 to 1069, "01" gives 1000 to 1999. Six digits are not filled up, so
// "010671" gives 10671 twice, and a number too large for an int gives -1 twice.
struct PlaceCase {
    const char* text;
    bool isPostal;
    const char* name;
    const char* digits;
    int lowest;
    int highest;
};

// Postal code length 5 throughout.
const PlaceCase placeCases[] = {
    { "", false, "", "", 0, 0 },
    { "0106", true, "", "0106", 1060, 1069 },
    { "01067", true, "", "01067", 1067, 1067 },
    { "010671", true, "", "010671", 10671, 10671 },
    { "01067 dre", true, "dre", "01067", 1067, 1067 },
    { "01 Neu Stadt", true, "Neu Stadt", "01", 1000, 1999 },
    { "Berlin", false, "Berlin", "", 0, 0 },
    { "12a Berlin", false, "12a Berlin", "", 0, 0 },
    { "12345678901", true, "", "12345678901", -1, -1 },
};

TEST(QueryParsers, PostalCodeAndName)
{
    for (const PlaceCase& c : placeCases) {
        SCOPED_TRACE(c.text);
        PostalCodeAndName out;
        EXPECT_EQ(parsePostalCodeAndName(QString::fromUtf8(c.text), 5, out), c.isPostal);
        EXPECT_EQ(out.isPostal, c.isPostal);
        EXPECT_EQ(out.name, QString::fromUtf8(c.name));
        EXPECT_EQ(out.digits, QString::fromUtf8(c.digits));
        EXPECT_EQ(out.lowest, c.lowest);
        EXPECT_EQ(out.highest, c.highest);
    }
}

struct StreetCase {
    const char* text;
    bool hasHouseNumber;
    const char* street;
    int houseNumber;
};

// Only a last word made of digits and above zero is a house number. Otherwise the text stays whole
// with -1, as for "Hauptstr 0" and "Hauptstr 12a".
const StreetCase streetCases[] = {
    { "Haupt", false, "Haupt", -1 },
    { "Hauptstr 12", true, "Hauptstr", 12 },
    { "Am  alten   Markt 3", true, "Am alten Markt", 3 },
    { "Hauptstr 0", false, "Hauptstr 0", -1 },
    { "Hauptstr 12a", false, "Hauptstr 12a", -1 },
    { "7", true, "", 7 },
    { "", false, "", -1 },
};

TEST(QueryParsers, StreetAndHouseNumber)
{
    for (const StreetCase& c : streetCases) {
        SCOPED_TRACE(c.text);
        StreetAndHouseNumber out;
        EXPECT_EQ(parseStreetAndHouseNumber(QString::fromUtf8(c.text), out), c.hasHouseNumber);
        EXPECT_EQ(out.street, QString::fromUtf8(c.street));
        EXPECT_EQ(out.houseNumber, c.houseNumber);
    }
}

TEST(QueryParsers, AddressSplitsAtTheFirstCommaAndTrimsBothParts)
{
    PostalCodeAndName place;
    StreetAndHouseNumber street;
    // The rest after the first comma is "Haupt, 5"; its own comma is no separator and stays with
    // the street.
    EXPECT_TRUE(parseAddressQuery(QStringLiteral(" 01067 Dresden , Haupt, 5 "), 5, place, street));
    EXPECT_TRUE(place.isPostal);
    EXPECT_EQ(place.name, QStringLiteral("Dresden"));
    EXPECT_TRUE(street.hasHouseNumber);
    EXPECT_EQ(street.street, QStringLiteral("Haupt,"));
    EXPECT_EQ(street.houseNumber, 5);

    // Reusing both objects shows that a call overwrites what the last one left, here a house
    // number of 5. Without a comma the whole text is the place and the return value is false.
    EXPECT_FALSE(parseAddressQuery(QStringLiteral("  Berlin "), 5, place, street));
    EXPECT_EQ(place.name, QStringLiteral("Berlin"));
    EXPECT_FALSE(street.hasHouseNumber);
}

} // namespace
