// The house number parts and the 2J/2K/2L triple of the TeleAtlas family, fed component by
// component, with the attribute ids they dispatch on.
#include "RegionalSettingsTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeHNPartFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeValueTripleFDTA.h"

#include <vector>

namespace composite_attributes_test {

namespace {

// One component as a test writes it: a code with either a number or the id of a name, the unused
// one being 0.
struct Component {
    const char16_t* code;
    int32_t value;
    oid_t name;
};

// The two flags as one ProcessComponent call left them, kept for each component so that a test can
// compare the whole course and not just its end.
struct Step {
    bool consumed;
    bool finished;
};

// Feeds the components in order, as a proxy does (both flags false before each call).
std::vector<Step> Feed(CompositeAttribute& composite, std::initializer_list<Component> components)
{
    WkArrayExtL<GDFAttributeValue> others;
    std::vector<Step> steps;
    for (const Component& component : components) {
        DbFieldEntry entry;
        entry.m_type = component.code;
        entry.m_valueInt = component.value;
        entry.m_name = dbReference<DbName>(component.name);
        bool consumed = false;
        bool finished = false;
        composite.ProcessComponent(entry, others, consumed, finished);
        steps.push_back({ consumed, finished });
    }
    // None of the composites tested here may pass a component on to the list of other values.
    EXPECT_EQ(others.GetSize(), 0);
    return steps;
}

// This operator and the one below must stay in the namespace of Step: the comparison of two
// vectors and the printing by GoogleTest find them through their argument type.
bool operator==(const Step& a, const Step& b)
{
    return a.consumed == b.consumed && a.finished == b.finished;
}

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << "{" << step.consumed << "," << step.finished << "}";
}

} // namespace

// Checks the id and kind each code resolves to, then how unknown codes are logged.
TEST(AttributeResolverFDTA, CodesOfTheTeleAtlasAttributes)
{
    struct Case {
        const char* code;
        int32_t id;
        int32_t kind;
    };
    const Case cases[] = { { "LS", 12, 3 }, { "RS", 13, 3 }, { "LE", 26, 3 }, { "RE", 27, 3 }, { "RN", 40, 3 },
        { "6I", 106, 2 }, { "2J", 224, 5 }, { "2K", 225, 5 }, { "2L", 226, 5 }, { "VT", 147, 2 }, { "ON", 30, 4 },
        { "ADDR", 96, 8 }, { "CONC", 196, 8 }, { "AN", 1, 4 } };
    // Capturing starts before the first lookup, so the empty log below shows that the known codes
    // were resolved without a message.
    LogCapture log;
    for (const Case& c : cases) {
        GDFAttributeType type;
        AttributeResolverFDTA::GetInstance().GetAttribute(ZtString(c.code), type);
        EXPECT_EQ(type.m_id, c.id) << c.code;
        EXPECT_EQ(type.m_kind, c.kind) << c.code;
        EXPECT_EQ(Utf8(type.m_code), c.code);
        EXPECT_TRUE(type.m_text.IsEmpty());
    }
    EXPECT_TRUE(log.Lines().empty());

    // An unknown code is logged once and then resolves to 0 silently; codes compare exactly.
    for (int round = 0; round < 2; round++) {
        // "on" differs from the known "ON" (id 30) only in case and must still be unknown. Two
        // rounds of two codes make four lookups but just two log lines.
        for (const char* code : { "Q9", "on" }) {
            GDFAttributeType type;
            AttributeResolverFDTA::GetInstance().GetAttribute(ZtString(code), type);
            EXPECT_EQ(type.m_id, 0) << code;
            EXPECT_EQ(Utf8(type.m_code), code);
        }
    }
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "AttributeResolverFDTA::GetAttribute(): Cannot find Attribute in static Map 'Q9'",
            "AttributeResolverFDTA::GetAttribute(): Cannot find Attribute in static Map 'on'" }));
}

// Each block starts with a fresh part, because a part remembers which components it has taken.
TEST(CompositeAttributes, HouseNumberPartsTakeTheirNameAndNumber)
{
    {
        CompositeHNPartLEFDTA part;
        EXPECT_TRUE(part.m_has6I) << "the LE part starts with a number 0";
        EXPECT_EQ(part.m_value6I, 0);
        // The primary code "LE" brings the name and leaves the part open; "6I" brings the number
        // 17 in place of the initial 0 and finishes it.
        const std::vector<Step> steps = Feed(part, { { u"LE", 0, 41 }, { u"6I", 17, 0 } });
        EXPECT_EQ(steps, (std::vector<Step> { { true, false }, { true, true } }));
        EXPECT_EQ(part.m_name, GDFName(dbReference<DbName>(41)));
        EXPECT_EQ(part.m_value6I, 17);
        EXPECT_TRUE(part.m_has6I);
    }
    {
        CompositeHNPartLEFDTA part;
        EXPECT_EQ(Feed(part, { { u"LE", 0, 41 } }), (std::vector<Step> { { true, false } })) << "not done yet";
        EXPECT_TRUE(part.m_has6I);
        EXPECT_EQ(part.m_value6I, 0);
    }
    {
        // Unlike the LE part, this one has no number until a "6I" arrives.
        CompositeHNPartREFDTA part;
        Feed(part, { { u"RE", 0, 5 } });
        EXPECT_FALSE(part.m_has6I);
        EXPECT_EQ(part.m_name, GDFName(dbReference<DbName>(5)));
    }
    {
        // "6I" first completes the part; a later primary component comes too late.
        CompositeHNPartLSFDTA part;
        EXPECT_EQ(
            Feed(part, { { u"6I", 3, 0 }, { u"LS", 0, 9 } }), (std::vector<Step> { { true, true }, { false, true } }));
        EXPECT_EQ(part.m_value6I, 3);
        EXPECT_FALSE(part.m_name.IsValid());
    }
    {
        // Another code, also another part's primary code, ends the part untouched.
        CompositeHNPartRSFDTA part;
        // The refusals change nothing in the part, so it can still take its own "RS" afterwards.
        // Of the two "RS" components the first sets name 9; the second is refused and must not
        // replace it with 10.
        EXPECT_EQ(Feed(part, { { u"LS", 0, 9 } }), (std::vector<Step> { { false, true } }));
        EXPECT_EQ(Feed(part, { { u"HS", 1, 0 } }), (std::vector<Step> { { false, true } }));
        EXPECT_FALSE(part.m_name.IsValid());
        EXPECT_FALSE(part.m_has6I);
        EXPECT_EQ(
            Feed(part, { { u"RS", 0, 9 }, { u"RS", 0, 10 } }), (std::vector<Step> { { true, false }, { false, true } }))
            << "the primary component comes once";
        EXPECT_EQ(part.m_name, GDFName(dbReference<DbName>(9)));
    }
}

// A composite takes its codes in a fixed order; codes may be skipped, but going back or meeting a
// foreign code finishes it.
TEST(CompositeAttributes, ValueTripleTakesTwoJTwoKTwoLInOrder)
{
    {
        CompositeValueTripleFDTA triple;
        EXPECT_EQ(Feed(triple, { { u"2J", 1, 0 }, { u"2K", -2, 0 }, { u"2L", 3, 0 } }),
            (std::vector<Step> { { true, false }, { true, false }, { true, true } }));
        EXPECT_EQ(triple.m_value2J, 1);
        EXPECT_EQ(triple.m_value2K, -2);
        EXPECT_EQ(triple.m_value2L, 3);
        EXPECT_TRUE(triple.m_has2J && triple.m_has2K && triple.m_has2L);
    }
    {
        CompositeValueTripleFDTA triple;
        // Starting with "2K" skips "2J", which is allowed, but the "2J" that follows is behind the
        // position reached: it is not consumed, and its value 6 must not show up.
        EXPECT_EQ(Feed(triple, { { u"2K", 5, 0 }, { u"2J", 6, 0 } }),
            (std::vector<Step> { { true, false }, { false, true } }));
        EXPECT_EQ(triple.m_value2K, 5);
        EXPECT_FALSE(triple.m_has2J);
        EXPECT_EQ(triple.m_value2J, 0);
    }
    {
        CompositeValueTripleFDTA triple;
        // "ON" is a known attribute but no part of the triple, so it ends the triple with only
        // "2J" taken.
        EXPECT_EQ(Feed(triple, { { u"2J", 5, 0 }, { u"ON", 6, 0 } }),
            (std::vector<Step> { { true, false }, { false, true } }));
        EXPECT_FALSE(triple.m_has2K);
    }
    // Triples live in lists that copy them bytewise.
    WkArrayExtL<CompositeValueTripleFDTA> list;
    // Growing by one element per round gives the list reason to move the triples it already holds.
    // Each element gets its own index as value, so a lost or mixed-up one shows at either end.
    for (int i = 0; i < 40; i++) {
        list.SetSize(list.GetSize() + 1);
        Feed(list[i], { { u"2J", i, 0 } });
    }
    EXPECT_EQ(list[0].m_value2J, 0);
    EXPECT_EQ(list[39].m_value2J, 39);
    EXPECT_TRUE(list[39].m_has2J);
}

// Tests the order rule by itself, apart from attribute codes: a position is accepted when it is
// allowed and not below the current one, and advancing moves the current one to just after it.
TEST(CompositeAttributes, AcceptComponentKeepsTheOrder)
{
    CompositeValueTripleFDTA composite;
    struct Case {
        uint32_t position;
        bool allowed;
        bool advance;
        bool accepted;
    };
    // Starting at 0: 2 with advance, 3 without, 3 again, 2 too late, 5 refused when not allowed.
    const Case cases[] = { { 2, true, true, true }, { 3, true, false, true }, { 3, true, true, true },
        { 3, true, true, false }, { 5, false, true, false }, { 4, true, true, true } };
    // All cases share one composite, so their order matters. The current position goes from 0 to
    // 3, stays at 3 without advance, then becomes 4; both refusals leave it at 4, and the last
    // case moves it to 5.
    for (const Case& c : cases) {
        bool finished = false;
        EXPECT_EQ(composite.AcceptComponent(c.position, finished, c.allowed, c.advance), c.accepted) << c.position;
        // A refusal also reports the composite as finished, while an accepted component leaves the
        // flag false.
        EXPECT_EQ(finished, !c.accepted) << c.position;
    }
    // Moves from 5 to 6 without a component, which makes the otherwise allowed position 5 too
    // late.
    composite.AdvancePosition();
    bool finished = false;
    EXPECT_FALSE(composite.AcceptComponent(5, finished, true, true)) << "the position moved on to 6";
}

} // namespace composite_attributes_test
