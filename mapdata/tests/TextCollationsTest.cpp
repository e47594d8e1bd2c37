/*
 * Checks two SQLite text collations at three levels: the compare functions called directly, the
 * byte folding beneath them, and SQL run on a connection whose open() makes both available. Both
 * ignore case and treat a stored name as equal to its beginning, but they place names starting
 * with an umlaut at opposite ends. The SQL tests share one table of five names, filled in SetUp(),
 * and read results through names().
 */
#include "mapdata/db/TextCollations.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"

#include "mapdata/tests/DatabaseTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace text_collations_test {

namespace {

// Keys are Latin-1 byte strings: \xdf is ß, \xc4/\xe4 Ä/ä, \xd6/\xf6 Ö/ö, \xdc/\xfc Ü/ü.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// The lengths go in explicitly, as SQLite passes keys without relying on a terminating zero; the
// leading null is the callback's context pointer.
int noLen(const std::string& a, const std::string& b)
{
    return compareNoLen(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
}

int noLenIndex(const std::string& a, const std::string& b)
{
    return compareNoLenIndex(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
}

struct CompareCase {
    const char* what;
    std::string a;
    std::string b;
    int noLenSign;
    int indexSign;
};

// The order of the keys matters for compareNoLen: a longer A matches B, but a shorter A gives -1,
// whereas compareNoLenIndex returns 0 both ways. An empty key is no such prefix and differs from
// "berg" in both. The first byte counts as signed in compareNoLen and unsigned in the other, so
// folded \xf6 is -10 or 246 against the 97 of 'a'. Later bytes are unsigned in both, which puts
// \xdf after s.
const CompareCase kCompare[] = {
    { "prefix of the first key",
        "Hauptstra\xdf"
        "e",
        "haupt", 0, 0 },
    { "first key is the prefix", "haupt",
        "Hauptstra\xdf"
        "e",
        -1, 0 },
    { "umlaut against ASCII first byte", "\xd6l", "apfel", -1, 1 },
    { "ASCII against umlaut first byte", "apfel", "\xd6l", 1, -1 },
    { "upper and lower umlauts", "\xc4RGER", "\xe4rger", 0, 0 },
    { "sharp s is not expanded", "STRASSE",
        "stra\xdf"
        "e",
        -1, -1 },
    { "sharp s sorts after s",
        "stra\xdf"
        "e",
        "STRASSE", 1, 1 },
    { "Ü folds to ü", "M\xdcLLER", "m\xfcller", 0, 0 },
    { "other accents stay",
        "\xc9"
        "cole",
        "\xe9"
        "cole",
        -1, -1 },
    { "empty against ASCII", "", "berg", -1, -1 },
    { "two empty keys", "", "", 0, 0 },
    { "different later byte", "berlin", "bern", -1, -1 },
    { "same letters other case", "BERN", "bern", 0, 0 },
};

TEST(TextCollationsTest, CompareFunctions)
{
    for (const CompareCase& c : kCompare) {
        EXPECT_EQ(sign(noLen(c.a, c.b)), c.noLenSign) << c.what;
        EXPECT_EQ(sign(noLenIndex(c.a, c.b)), c.indexSign) << c.what;
    }
    // With an empty B the result is A's folded first byte as a signed number.
    EXPECT_EQ(noLen("Berg", ""), 'b');
    EXPECT_EQ(noLen("\xd6l", ""), -10);
    // Only the given bytes belong to a key.
    EXPECT_EQ(compareNoLen(nullptr, 3, "abcX", 3, "ABCY"), 0);
}

// All 256 byte values are tried, so a fold added for another accent fails here. Adding 32 gives
// the lower-case form: 0xC4 becomes 0xE4, while 0xC9 must stay 0xC9.
TEST(TextCollationsTest, FoldingChangesOnlyAsciiCaseAndThreeUmlauts)
{
    for (int c = 0; c < 256; ++c) {
        const uint8_t folded = foldCollationByte(uint8_t(c));
        uint8_t expected = uint8_t(c);
        if (c >= 'A' && c <= 'Z')
            expected = uint8_t(c + 32);
        else if (c == 0xC4 || c == 0xD6 || c == 0xDC)
            expected = uint8_t(c + 32);
        EXPECT_EQ(folded, expected) << c;
    }
    uint8_t key[] = { 'A', 0xC4, 0xDF, 'z', 0xDC };
    foldCollationKey(key, sizeof key);
    EXPECT_EQ(std::memcmp(key, "a\xe4\xdfz\xfc", 5), 0);
}

class CollationSqlTest : public testing::Test {
protected:
    void SetUp() override
    {
        dbtest::registerLayers();
        connection.setPath(folder.file("names.dbc").c_str());
        ASSERT_TRUE(connection.open());
        // The collation belongs to the column, so a plain = or ORDER BY on Name uses it without
        // naming it.
        ASSERT_TRUE(connection.execute("CREATE TABLE names(Name TEXT COLLATE KtDAL_STRING_NOLEN)"));
        std::unique_ptr<SQLPreparedCommand> insert(connection.prepare("INSERT INTO names VALUES(?)"));
        for (const char* name : { "Hauptstra\xdf"
                                  "e",
                 "Bahnhofstra\xdf"
                 "e",
                 "M\xfcllerweg", "\xd6lm\xfchle", "apfelallee" }) {
            ASSERT_TRUE(insert->reset());
            ASSERT_TRUE(insert->bindText(0, name));
            ASSERT_TRUE(insert->execute());
        }
    }

    // A failed query records a test failure and returns an empty list, so a test expecting no
    // names cannot pass on broken SQL. The first column must not be NULL, since its text becomes a
    // std::string.
    std::vector<std::string> names(const char* sql)
    {
        std::vector<std::string> out;
        std::unique_ptr<SQLDataSet> rows(connection.query(sql));
        EXPECT_TRUE(rows) << sql << ": " << (connection.getLastError() ? connection.getLastError() : "");
        while (rows && !rows->isEof()) {
            out.push_back(rows->getText(0));
            rows->next(0);
        }
        return out;
    }

    // Declared before the connection and therefore destroyed after it.
    TempFolder folder { "collation" };
    SQLiteConnection connection;
};

TEST_F(CollationSqlTest, EqualityOnANameColumnIsACaseInsensitivePrefixMatch)
{
    EXPECT_EQ(names("SELECT Name FROM names WHERE Name = 'haupt'"),
        std::vector<std::string> { "Hauptstra\xdf"
                                   "e" });
    EXPECT_EQ(names("SELECT Name FROM names WHERE Name = 'M\xdcLLER'"), std::vector<std::string> { "M\xfcllerweg" });
    EXPECT_EQ(names("SELECT Name FROM names WHERE Name = '\xf6LM'"), std::vector<std::string> { "\xd6lm\xfchle" });
    // Sharp s is one byte and is not expanded, so the tenth byte differs: \xdf in the stored name,
    // s in the key.
    EXPECT_TRUE(names("SELECT Name FROM names WHERE Name = 'hauptstrasse'").empty());
}

TEST_F(CollationSqlTest, OrdersDifferInTheFirstByte)
{
    EXPECT_EQ(names("SELECT Name FROM names ORDER BY Name"),
        (std::vector<std::string> { "\xd6lm\xfchle", "apfelallee",
            "Bahnhofstra\xdf"
            "e",
            "Hauptstra\xdf"
            "e",
            "M\xfcllerweg" }));
    EXPECT_EQ(names("SELECT Name FROM names ORDER BY Name COLLATE KtDAL_STRING_NOLEN_INDEX"),
        (std::vector<std::string> { "apfelallee",
            "Bahnhofstra\xdf"
            "e",
            "Hauptstra\xdf"
            "e",
            "M\xfcllerweg", "\xd6lm\xfchle" }));
    // A stored index in the collation's order is used for the prefix lookups.
    ASSERT_TRUE(connection.execute("CREATE INDEX byName ON names(Name COLLATE KtDAL_STRING_NOLEN_INDEX)"));
    // The COLLATE after the literal overrides the column's own collation and matches the index,
    // without which SQLite could not use byName for this comparison.
    EXPECT_EQ(names("SELECT Name FROM names WHERE Name = 'bahnhof' COLLATE KtDAL_STRING_NOLEN_INDEX"),
        std::vector<std::string> { "Bahnhofstra\xdf"
                                   "e" });
}

TEST_F(CollationSqlTest, EveryDatabaseOpenedGetsBothCollations)
{
    connection.close();
    for (bool readOnly : { false, true }) {
        SQLiteConnection again;
        again.setPath(folder.file("names.dbc").c_str());
        again.setReadOnly(readOnly);
        ASSERT_TRUE(again.open());
        // The table definition names the first collation, so this query would fail on a connection
        // that lacks it; the query on 'x' and 'X' checks the second one by name.
        std::unique_ptr<SQLDataSet> rows(again.query("SELECT count(*) FROM names WHERE Name = 'HAUPT'"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->getInt(0), 1);
        std::unique_ptr<SQLDataSet> index(again.query("SELECT 'x' = 'X' COLLATE KtDAL_STRING_NOLEN_INDEX"));
        ASSERT_TRUE(index);
        EXPECT_EQ(index->getInt(0), 1);
    }
}

} // namespace

} // namespace text_collations_test
