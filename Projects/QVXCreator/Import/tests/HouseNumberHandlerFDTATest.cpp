// The TeleAtlas house number ranges: the ranges of a line's house number composite per side and
// direction, and the rules that turn a pair of numbers into ranges and single numbers.
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/HouseNumberHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/SignPostHandlerFDTA.h"

namespace house_number_handler_fdta_test {

namespace {

// "kind first-last", with "L" or "R" for the side and "m" for a mixed range.
std::vector<std::string> Describe(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    // One text stands for one range, in list order, so comparing the vectors also checks the order
    // of the ranges. A left range of type 1 from 1 to 11 that is not mixed reads "L 1 1-11"; with
    // m_mixed set it would read "Lm 1 1-11".
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ranges.GetSize(); i++) {
        const DbHouseNumberRange& range = ranges[i];
        texts.push_back(std::string(range.m_leftSide ? "L" : "R") + (range.m_mixed ? "m " : " ")
            + std::to_string(range.m_type) + " " + Utf8(ZtString(range.m_firstNumber)) + "-"
            + Utf8(ZtString(range.m_lastNumber)));
    }
    return texts;
}

} // namespace

TEST(HouseNumberHandlerFDTA, PairsOfNumbers)
{
    // The digit in an expected text is m_type. Two plain numbers give one range of type 1, and a
    // number with letters stands alone as type 2. "1a" to "9a" share their letter and give one
    // range of type 3, while the neighbours "1a" and "3a" give two single numbers. "1a" to "9b"
    // splits into 1a, the plain range 1-9 and 9b, but stays one range of type 4 when irregular is
    // set.
    struct Case {
        const char* from;
        const char* to;
        bool irregular;
        std::vector<std::string> ranges;
        bool logged;
    } cases[] = {
        { "12", "12", false, { "R 1 12-12" }, false },
        { "12", "20", false, { "R 1 12-20" }, false },
        { "12a", "12a", false, { "R 2 12a-12a" }, false },
        { "1a", "3a", false, { "R 2 1a-1a", "R 2 3a-3a" }, false },
        { "1a", "9a", false, { "R 3 1a-9a" }, false },
        { "1a", "9b", false, { "R 2 1a-1a", "R 1 1-9", "R 2 9b-9b" }, false },
        { "a", "b", false, { "R 2 a-a", "R 2 b-b" }, false },
        { "a", "5b", false, { "R 2 a-a", "R 2 5b-5b" }, true },
        { "10", "12B", false, { "R 1 10-12", "R 2 12B-12B" }, false },
        { "10", "B", false, { "R 2 10-10", "R 2 B-B" }, false },
        { "A7", "12", false, { "R 2 A7-A7", "R 1 7-12" }, false },
        { "B", "12", false, { "R 2 B-B", "R 2 12-12" }, false },
        { "1a", "9b", true, { "R 4 1a-9b" }, false },
        { "", "9", false, {}, false },
    };
    // One handler serves the whole table, so no result may depend on the pair before it; the log,
    // the recorder and the list are new for each pair.
    HouseNumberHandlerFDTA handler;
    for (const Case& c : cases) {
        LogLines log;
        AssertionRecorder assertions;
        WkArrayExtL<DbHouseNumberRange> ranges;
        // The expected texts start with "R " because a default range comes out with neither
        // m_leftSide nor m_mixed set.
        handler.AddTeleAtlasRange(ranges, DbHouseNumberRange(), ZtString(c.from), ZtString(c.to), c.irregular);
        EXPECT_EQ(Describe(ranges), c.ranges) << c.from << " " << c.to;
        // The count must match exactly, so a message logged twice fails as well. An empty first
        // number gives no range and no message.
        EXPECT_EQ(log.Count("ERROR: Can not create house number range from '" + std::string(c.from) + "' to '"
                      + std::string(c.to) + "'"),
            c.logged ? 1 : 0);
        EXPECT_EQ(assertions.Count(), 0u);
    }

    // The first run of digits counts: "A12B34" gives 12, neither 34 nor 1234. Text without digits
    // gives -1.
    struct Number {
        const char* text;
        int32_t number;
    } numbers[] = { { "A12", 12 }, { "12A", 12 }, { "A12B34", 12 }, { "abc", -1 }, { "", -1 } };
    for (const Number& n : numbers)
        EXPECT_EQ(HouseNumberHandlerFI::ExtractNumber(ZtString(n.text)), n.number) << n.text;
    AssertionRecorder assertions;
    // 99999999999 exceeds the largest int32_t, 2147483647. The result is then 0 with one
    // assertion, which keeps it apart from the -1 for text without digits.
    EXPECT_EQ(HouseNumberHandlerFI::ExtractNumber(ZtString("x99999999999")), 0) << "too long for a number";
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(HouseNumberHandlerFDTA, RangesOfTheHouseNumberComposite)
{
    ClusterCountries countries;
    GdfFile gdf;
    // The house number is not stored in the field itself but as a name that the field refers to.
    const auto number
        = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", gdf.Name(text, u"UND")); };
    const auto line = [&](const std::vector<GdfAttributeField>& fields) {
        GdfLineDef def;
        def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
        def.attributes = { gdf.Attr(fields) };
        return gdf.Builder().AddLine(def);
    };
    // Left: scheme 2 from 1 over 11 and 21 to 31. Right: scheme 5, the single numbers 2 and 8.
    const dbReference<DbLineFeature> both
        = line({ Field(u"HS", 1), Field(u"4L", 2), Field(u"4R", 5), number(u"RS", u"2"), number(u"LS", u"1"),
            number(u"RE", u"8"), number(u"LE", u"31"), number(u"LI", u"11"), number(u"LI", u"21") });
    // Left: scheme 1 (no numbers); right: no end number.
    const dbReference<DbLineFeature> none = line({ Field(u"HS", 1), Field(u"4L", 1), Field(u"4R", 2),
        number(u"RS", u"2"), number(u"LS", u"1"), number(u"LE", u"9") });
    // Right: irregular numbering from 1a over 3 to 9b.
    const dbReference<DbLineFeature> irregular
        = line({ Field(u"HS", 1), Field(u"4R", 6), number(u"RS", u"1a"), number(u"RE", u"9b"), number(u"RI", u"3") });
    gdf.Open();

    // Neighbouring numbers form the ranges and share their ends: 1, 11, 21, 31 give 1-11, 11-21
    // and 21-31. Schemes 5 and 6 set the mixed flag. Reversing swaps the sides but not their order
    // in the list, so the former left side still comes first, now as "R".
    struct Case {
        dbReference<DbLineFeature> line;
        bool reverse;
        std::vector<std::string> ranges;
    } cases[] = {
        { both, false, { "L 1 1-11", "L 1 11-21", "L 1 21-31", "Rm 1 2-2", "Rm 1 8-8" } },
        // Reversed: the numbers from the end, on the other side.
        { both, true, { "R 1 31-21", "R 1 21-11", "R 1 11-1", "Lm 1 8-8", "Lm 1 2-2" } },
        { none, false, {} },
        { irregular, false, { "Rm 4 1a-3", "Rm 4 3-9b" } },
        { irregular, true, { "Lm 4 9b-3", "Lm 4 3-1a" } },
    };
    HouseNumberHandlerFDTA handler;
    LineFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        // The handler reads the line the proxy stands on, so the proxy must be moved first.
        proxy.MoveTo(c.line);
        WkArrayExtL<DbHouseNumberRange> ranges;
        // A line without usable numbers also returns true; only the list stays empty.
        EXPECT_TRUE(handler.CreateHouseNumberRanges(proxy, c.reverse, ranges));
        EXPECT_EQ(Describe(ranges), c.ranges) << c.line.getOid() << (c.reverse ? " reversed" : "");
    }
}

TEST(SignPostHandlerFDTA, ItemsSortByTheirKey)
{
    WkArrayExtL<SignPostItemFDTA> items;
    // The key 0x0102 occurs twice: sorting must keep both items. Only the keys are compared below,
    // so the order of equal items is left open.
    for (uint16_t key : { 0x0201, 0x0102, 0x0101, 0x0102 }) {
        SignPostItemFDTA item;
        item.m_key = key;
        items.Add(item);
    }
    items.Sort(&SignPostHandlerFDTA::CompareByKey16);
    std::vector<uint16_t> keys;
    for (int32_t i = 0; i < items.GetSize(); i++)
        keys.push_back(items[i].m_key);
    EXPECT_EQ(keys, (std::vector<uint16_t> { 0x0101, 0x0102, 0x0102, 0x0201 }));
    const SignPostHandlerFDTA handler(ZtString("/data/supplier"));
    EXPECT_EQ(Utf8(handler.GetFolder()), "/data/supplier");
}

} // namespace house_number_handler_fdta_test
