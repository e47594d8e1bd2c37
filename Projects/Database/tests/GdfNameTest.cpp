/*
 * Tests a name object that either stands for a database record or holds plain values. The fixture
 * writes a small database, destroys the writer and opens the same file read-only as the shared GDF
 * database; the tests then make names from the references collected while writing. A name made
 * from a reference starts unloaded and reads its record when a value is first asked for, so the
 * order of getters, copies and closing matters. Expected reports are counted by an
 * AssertionRecorder created before the calls it watches. The last test opens no database.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gdf_name_test {

namespace {

// Sets the code and the integer value alone; any other member keeps its default.
GdfAttributeField Field(const char16_t* type, int32_t value)
{
    GdfAttributeField field;
    field.type = type;
    field.valueInt = value;
    return field;
}

std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    // Pointer and size are passed together, so the result does not depend on a terminating zero.
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// A GDF database with names to load; open for reading while the test runs.
class GdfNameTest : public ::testing::Test {
protected:
    // Writes what fill adds, then opens the file. ASSERT_TRUE returns from the enclosing function
    // and so needs a void one; references to the new records leave through what the callback
    // captures.
    void build(const std::function<void(GdfFixtureBuilder&)>& fill)
    {
        {
            // The block ends the builder's life before the same file is opened for reading.
            GdfFixtureBuilder builder(folder.file("gdf.dbs"), GdfSupplierFamily::TeleAtlas);
            fill(builder);
        }
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = folder.file("gdf.dbs");
        parameters.accessType = dbDatabase::dbReadOnly;
        ASSERT_TRUE(gdf().open(parameters));
    }
    // Runs after a test that has closed the database itself as well, so a second close has to be
    // harmless. A database left open here would carry over into the next test.
    void TearDown() override { gdf().close(); }
    static ProDatabase& gdf() { return ProDatabase::GetGDFDatabase(); }

    // TearDown runs before the fixture's members are destroyed, so the database is closed before
    // the folder goes.
    TemporaryFolder folder;
};

} // namespace

TEST_F(GdfNameTest, LoadsOnFirstAccessAndKeepsWhatItRead)
{
    dbReference<DbName> stored;
    build([&](GdfFixtureBuilder& b) { stored = b.AddName(u"K\u00F6nigsallee", u"GER", u"Koenigsallee"); });
    const GDFName name(stored);
    // Copied while still unloaded: the loaded state belongs to each object, and loading one later
    // does not load the other.
    const GDFName copy = name;
    EXPECT_FALSE(name.IsLoaded());
    EXPECT_TRUE(name.IsValid());
    // The first getter triggers the read, although the object is const; IsValid above did not.
    EXPECT_EQ(Utf8(name.GetText()), "K\u00F6nigsallee");
    EXPECT_TRUE(name.IsLoaded());
    EXPECT_FALSE(copy.IsLoaded());

    // Loaded values are kept: no further read, so a closed database does not matter.
    gdf().close();
    EXPECT_EQ(Utf8(name.GetLanguageCode()), "GER");
    EXPECT_EQ(Utf8(name.GetTransliteration()), "Koenigsallee");
    EXPECT_EQ(name.GetNameId(), stored);
    // The copy taken before loading has to read on its own.
    EXPECT_THROW(copy.GetText(), dbException);
}

TEST_F(GdfNameTest, ChoosesThePreferredTranscription)
{
    struct Case {
        const char* what;
        // Each entry gives language, method letter, preferred flag and phoneme text. Their order
        // matters: with GER "one", ENG "two", GER "three" for a GER name, a later match replaces
        // an earlier one and the foreign entry does not, which leaves "three".
        std::vector<GdfTranscriptionDef> transcriptions;
        const char* phoneme;
        const char* phonemeLanguage;
        // Reports expected from both getters together. The odd method gives 1 and not 2, because
        // the second getter uses the values already loaded.
        size_t assertions;
    };
    const std::vector<Case> cases = {
        { "a later one in the name's language wins",
            { { u"ENG", 'S', true, u"kingz" }, { u"GER", 'S', true, u"k\u00F8:nIcs" } }, "k\u00F8:nIcs", "GER", 0 },
        { "the first one when none is in the name's language",
            { { u"ENG", 'S', true, u"first" }, { u"FRE", 'S', true, u"second" } }, "first", "ENG", 0 },
        { "the last preferred one in the name's language",
            { { u"GER", 'S', true, u"one" }, { u"ENG", 'S', true, u"two" }, { u"GER", 'S', true, u"three" } }, "three",
            "GER", 0 },
        { "only preferred ones count", { { u"GER", 'S', false, u"no" }, { u"ENG", 'S', true, u"yes" } }, "yes", "ENG",
            0 },
        { "none preferred", { { u"GER", 'S', false, u"no" } }, "", "", 0 },
        { "another method is reported and used", { { u"GER", 'X', true, u"odd" } }, "odd", "GER", 1 },
    };
    // Filled in the order of the cases, so names[i] belongs to cases[i].
    std::vector<dbReference<DbName>> names;
    build([&](GdfFixtureBuilder& b) {
        for (const Case& c : cases)
            names.push_back(b.AddTranscribedName(u"Name", u"GER", c.transcriptions));
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new recorder for each case starts its count at zero, and it must exist before the
        // first getter loads the record.
        AssertionRecorder recorder;
        const GDFName name(names[i]);
        EXPECT_EQ(Utf8(name.GetPhoneme()), cases[i].phoneme) << cases[i].what;
        EXPECT_EQ(Utf8(name.GetPhonemeLanguage()), cases[i].phonemeLanguage) << cases[i].what;
        EXPECT_EQ(recorder.Count(), cases[i].assertions) << cases[i].what;
    }
}

// An "NT" entry completes a component with the values gathered so far. In the last case NO 4 and
// NT 5 give 4, 2, 5 with the 2 left from the first run, and the lone NT 6 gives 4, 2, 6; each of
// these two out-of-order entries is reported once.
TEST_F(GdfNameTest, CollectsNameComponentsFromItsSegmentedAttributes)
{
    struct Case {
        const char* what;
        // The outer list has one element for each segmented attribute of the name, the inner one
        // its entries in stored order.
        std::vector<std::vector<GdfAttributeField>> attributes;
        std::vector<std::vector<int32_t>> components; // NO, NC, NT of each
        // One element for each expected report; the check below compares how many there are, not
        // the values.
        std::vector<int32_t> assertionLines;
    };
    const std::vector<Case> cases = {
        { "two runs in one attribute",
            { { Field(u"NO", 1), Field(u"NC", 2), Field(u"NT", 3), Field(u"NO", 4), Field(u"NC", 5),
                Field(u"NT", 6) } },
            { { 1, 2, 3 }, { 4, 5, 6 } }, {} },
        { "runs in two attributes, other codes ignored",
            { { Field(u"NO", 1), Field(u"NC", 2), Field(u"NT", 3) },
                { Field(u"ON", 9), Field(u"NO", 7), Field(u"NC", 8), Field(u"NT", 9), Field(u"AT", 0),
                    Field(u"XX", 0) } },
            { { 1, 2, 3 }, { 7, 8, 9 } }, {} },
        { "four other entries", { { Field(u"ON", 1), Field(u"AT", 2), Field(u"XX", 3), Field(u"YY", 4) } }, {},
            { 214 } },
        // The work value is not cleared: a run without "NC" keeps the value of the run before.
        { "runs out of order",
            { { Field(u"NO", 1), Field(u"NC", 2), Field(u"NT", 3), Field(u"NO", 4), Field(u"NT", 5),
                Field(u"NT", 6) } },
            { { 1, 2, 3 }, { 4, 2, 5 }, { 4, 2, 6 } }, { 233, 233 } },
    };
    std::vector<dbReference<DbName>> names;
    build([&](GdfFixtureBuilder& b) {
        for (const Case& c : cases) {
            // The attributes are stored first, because the name record is made with references to
            // them.
            std::vector<dbReference<DbSegmentedAttribute>> attributes;
            for (const std::vector<GdfAttributeField>& fields : c.attributes)
                attributes.push_back(b.AddAttributes(fields));
            names.push_back(b.AddTranscribedName(u"Name", u"GER", {}, attributes));
        }
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        AssertionRecorder recorder;
        // Held by value, since the temporary GDFName is gone after this statement.
        const WkArray<GDFNameComponent> components = GDFName(names[i]).GetNameComponents();
        // Fatal on a mismatch, because the loop indexes the result by the expected size.
        ASSERT_EQ(static_cast<size_t>(components.GetSize()), cases[i].components.size()) << cases[i].what;
        for (size_t k = 0; k < cases[i].components.size(); ++k) {
            const GDFNameComponent& c = components[static_cast<int32_t>(k)];
            EXPECT_EQ((std::vector<int32_t> { c.m_valueNO, c.m_valueNC, c.m_valueNT }), cases[i].components[k])
                << cases[i].what << " " << k;
        }
        ASSERT_EQ(recorder.Count(), cases[i].assertionLines.size()) << cases[i].what;
    }
}

TEST_F(GdfNameTest, ComparesReferencesByRecordAndValuesAsHeld)
{
    dbReference<DbName> first, second;
    build([&](GdfFixtureBuilder& b) {
        first = b.AddName(u"Alpha");
        second = b.AddName(u"Alpha");
    });
    GDFName loaded(first);
    // Called for its side effect: it loads the values that the mixed comparison below needs.
    loaded.GetText();
    const GDFName unloaded(first);
    EXPECT_TRUE(loaded == unloaded);
    EXPECT_FALSE(GDFName(first) == GDFName(second)); // same text, other record
    EXPECT_FALSE(unloaded.IsLoaded()); // comparing loads nothing

    // A reference name against a value name: the values held at that moment.
    const GDFName value(ZtString("Alpha"), ZtString("GER"));
    // An unloaded name holds no text yet, so it differs from the value name although its record
    // says "Alpha". The loaded one matches in language too, so AddName without a language has to
    // store "GER".
    EXPECT_FALSE(unloaded == value);
    EXPECT_TRUE(loaded == value);

    const GDFName all(ZtString("A"), ZtString("GER"), ZtString("a"), ZtString("ph"), ZtString("ENG"), 5);
    // The first row repeats every argument; each later row changes exactly one of them, so a field
    // left out of the comparison shows up as a wrong "equal". "PH" against "ph" shows that case
    // counts.
    struct Case {
        GDFName other;
        bool equal;
    } cases[] = {
        { GDFName(ZtString("A"), ZtString("GER"), ZtString("a"), ZtString("ph"), ZtString("ENG"), 5), true },
        { GDFName(ZtString("A"), ZtString("GER"), ZtString("a"), ZtString("ph"), ZtString("ENG"), 6), false },
        { GDFName(ZtString("A"), ZtString("GER"), ZtString("b"), ZtString("ph"), ZtString("ENG"), 5), false },
        { GDFName(ZtString("A"), ZtString("GER"), ZtString("a"), ZtString("PH"), ZtString("ENG"), 5), false },
        { GDFName(ZtString("A"), ZtString("GER"), ZtString("a"), ZtString("ph"), ZtString("GER"), 5), false },
        { GDFName(ZtString("A"), ZtString("ENG"), ZtString("a"), ZtString("ph"), ZtString("ENG"), 5), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(all == c.other, c.equal);
}

TEST(GdfName, ValueNamesNeedNoDatabase)
{
    AssertionRecorder recorder;
    const GDFName empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.IsLoaded());
    EXPECT_TRUE(GDFName(ZtString("x")).IsValid());
    // Asking a value name for its record gives the null reference and one report.
    EXPECT_TRUE(GDFName(ZtString("x")).GetNameId().isNull());
    EXPECT_EQ(recorder.Count(), 1u); // a value name has no record

    // A reference name with the null reference stays unloaded and empty, and reads nothing.
    const GDFName null { dbReference<DbName>() };
    // Validity tells that the name was made from a reference, not that a record stands behind it.
    EXPECT_TRUE(null.IsValid());
    EXPECT_TRUE(null.GetText().IsEmpty());
    EXPECT_FALSE(null.IsLoaded());

    const GDFNameEntry entry(GDFName(ZtString("Ort"), ZtString("GER")), 42);
    EXPECT_EQ(entry.m_value, 42);
    // The name given to the constructor was a temporary, so the entry is read after that object
    // has gone.
    EXPECT_EQ(Utf8(entry.m_name.GetText()), "Ort");
    EXPECT_EQ(GDFNameEntry().m_value, 0);
}

} // namespace gdf_name_test
