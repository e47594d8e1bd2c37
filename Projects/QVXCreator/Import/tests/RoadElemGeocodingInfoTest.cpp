// The naming of road elements: junction words, name list and route number comparisons, the join test
// of road import and the geocoding stage's equality.
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The returned string is a copy made while the converted text still exists, so callers may keep
// it.
std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

// Builds a list whose names share one language, so a test can vary texts and language separately.
WkArrayExtL<GDFName> Names(const std::vector<const char*>& texts, const char* language = "GER")
{
    WkArrayExtL<GDFName> names;
    for (const char* text : texts)
        names.Add(GDFName(ZtString(text), ZtString(language)));
    return names;
}

} // namespace

TEST(RoadElemGeocodingInfo, JunctionWordsAreShortenedInTheirOrder)
{
    // Long words are replaced first and the dotted form afterwards: "ANSCHLUSSSTELLE." becomes
    // "AS." and then "AS". Matches inside a longer word count, so "WESTAUTOBAHNKREUZUNG" becomes
    // "WESTAKUNG". Case matters, and an "AS" without a dot, as in "HAUPTSTRASSE", is left alone.
    struct Case {
        const char* text;
        const char* shortened;
    } const cases[] = {
        { "A1 ANSCHLUSSSTELLE", "A1 AS" },
        { "ANSCHLUSSSTELLE.", "AS" },
        { "AS. HAMBURG", "AS HAMBURG" },
        { "AUTOBAHNDREIECK NORD", "AD NORD" },
        { "WESTAUTOBAHNKREUZUNG", "WESTAKUNG" },
        { "Anschlussstelle", "Anschlussstelle" },
        { "HAUPTSTRASSE", "HAUPTSTRASSE" },
        { "BAUSTRASSE", "BAUSTRASSE" },
        { "RASTPLATZ AS.", "RASTPLATZ AS" },
        { "AUTOBAHNKREUZ", "AK" },
        { "A", "A" },
        { "", "" },
    };
    for (const Case& c : cases) {
        GDFName name(ZtString(c.text), ZtString("GER"), ZtString("translit"), ZtString("phon"), ZtString("DEU"), 3);
        RoadElemGeocodingInfoFI::ShortenJunctionWords(name);
        EXPECT_EQ(Utf8(name.GetText()), c.shortened) << c.text;
        // Only the text may change; language, transliteration, phoneme and kind have to survive
        // the shortening.
        EXPECT_EQ(Utf8(name.GetLanguageCode()), "GER");
        EXPECT_EQ(Utf8(name.GetTransliteration()), "translit");
        EXPECT_EQ(Utf8(name.GetPhoneme()), "phon");
        EXPECT_EQ(name.GetKind(), 3);
    }
}

TEST(RoadElemGeocodingInfo, ListsAreEqualOnlyInTheSameOrder)
{
    // Equality needs the same length, the same order, and for each name the same text and
    // language.
    EXPECT_TRUE(RoadElemGeocodingInfoFI::NameListsEqual(Names({ "A", "B" }), Names({ "A", "B" })));
    EXPECT_FALSE(RoadElemGeocodingInfoFI::NameListsEqual(Names({ "A", "B" }), Names({ "B", "A" })));
    EXPECT_FALSE(RoadElemGeocodingInfoFI::NameListsEqual(Names({ "A" }), Names({ "A", "B" })));
    EXPECT_FALSE(RoadElemGeocodingInfoFI::NameListsEqual(Names({ "A" }), Names({ "A" }, "ENG")));

    auto routeNumber = [](int32_t type, const char* number, const char* direction) {
        RouteNumberInfo info;
        info.m_value = type;
        info.m_name = GDFName(ZtString(number));
        info.m_additionalName = GDFName(ZtString(direction));
        return info;
    };
    // The two lists differ only in the type, 1 against 4, and still count as equal. Changing the
    // direction from N to S then makes them differ.
    WkArrayExtL<RouteNumberInfo> a;
    a.Add(routeNumber(1, "A7", "N"));
    WkArrayExtL<RouteNumberInfo> b;
    b.Add(routeNumber(4, "A7", "N"));
    EXPECT_TRUE(RoadElemGeocodingInfoFI::RouteNumberInfosEqual(a, b)) << "the type is not compared";
    b[0].m_additionalName = GDFName(ZtString("S"));
    EXPECT_FALSE(RoadElemGeocodingInfoFI::RouteNumberInfosEqual(a, b));

    RoadElemGeocodingInfoFI info;
    info.AddId(7);
    info.AddId(7);
    info.AddId(8);
    // The second 7 is not added again, which leaves 7 and 8.
    EXPECT_EQ(info.m_ids.GetSize(), 2);
    info.CopyRouteNumberInfos(a);
    ASSERT_EQ(info.m_routeNumberInfos.GetSize(), 1);
    // Created after the ordinary copy, so it counts only what the copy of the list onto itself
    // raises: one assertion, with the list left as it was.
    AssertionRecorder recorder;
    info.CopyRouteNumberInfos(info.m_routeNumberInfos);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(info.m_routeNumberInfos.GetSize(), 1);

    // Exit numbers and streets do not count; the geocoding equality compares the further names.
    RoadElemGeocodingInfoFI other;
    // Starting from a full copy, each change below is the only difference, so each result can be
    // put down to one member.
    other = info;
    other.m_exitNumber = GDFName(ZtString("12"));
    EXPECT_TRUE(info.IsEqual(other));
    EXPECT_TRUE(info == other);
    other.m_furtherNames = Names({ "X" });
    EXPECT_FALSE(info.IsEqual(other));
}

// Lines of a GDF database read through the NAVTEQ proxy.
class GeocodingInfoOfLines : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the database file is closed while its
    // folder still exists. The database object is shared by all tests and must be closed before
    // the next one opens its own file.
    void TearDown() override { ProDatabase::GetGDFDatabase().close(); }

    // A line with the names (official "ON", alternate "AN") and further names.
    dbReference<DbLineFeature> AddLine(GdfFixtureBuilder& gdf,
        const std::vector<std::pair<const char16_t*, const char16_t*>>& names,
        const std::vector<const char16_t*>& further = {}, const char16_t* furtherLanguage = u"GER")
    {
        // Each pair is an attribute code and a text, and each text gets a name record of its own.
        // The fields together form one attribute record of the line.
        std::vector<GdfAttributeField> fields;
        for (const auto& name : names)
            fields.push_back({ name.first, 0, u"", gdf.AddName(name.second) });
        GdfLineDef def = GdfFixtureBuilder::RoadDef();
        // All lines have the same geometry; naming is the only thing these tests vary.
        def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
        // A line without names gets no attribute record at all, rather than an empty one.
        if (!fields.empty())
            def.attributes.push_back(gdf.AddAttributes(fields));
        // Further names are not attributes: they hang on the line's general attributes, in a
        // language that may differ from that of the official names.
        for (const char16_t* text : further)
            def.generalAttributes.m_additionalInfo.append(gdf.AddName(text, furtherLanguage));
        return gdf.AddLine(def);
    }
    // The builder has to finish the file before it is opened for reading. Lines can only be added
    // before this call.
    void OpenDatabase(GdfFixtureBuilder& gdf)
    {
        gdf.Finish();
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(m_folder.file("gdf.dbs"), dbDatabase::dbReadOnly));
    }

    TempFolder m_folder;
};

TEST_F(GeocodingInfoOfLines, ConstructionCutsNamesAndDropsOfficialNamesThatAreFurtherNames)
{
    dbReference<DbLineFeature> many;
    dbReference<DbLineFeature> duplicate;
    dbReference<DbLineFeature> otherLanguage;
    {
        GdfFixtureBuilder gdf(m_folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
        // The name list below keeps bare pointers into these strings. They are therefore all made
        // first, since growth of the vector could move them, and they stay alive until the line is
        // written.
        std::vector<std::u16string> texts;
        for (int i = 0; i < 20; i++)
            texts.push_back(u"STRASSE " + std::u16string(1, char16_t(u'A' + i)));
        std::vector<std::pair<const char16_t*, const char16_t*>> names;
        for (const std::u16string& text : texts)
            names.emplace_back(u"ON", text.c_str());
        many = AddLine(gdf, names);
        // "A1 ANSCHLUSSSTELLE" is shortened to "A1 AS", which equals the further name. The match
        // is only found if shortening comes before the comparison.
        duplicate = AddLine(gdf, { { u"ON", u"RING" }, { u"ON", u"A1 ANSCHLUSSSTELLE" } }, { u"A1 AS" });
        otherLanguage = AddLine(gdf, { { u"ON", u"RING" } }, { u"RING" }, u"ENG");
        OpenDatabase(gdf);
    }
    LineFeatureProxyFDNT line;
    LogCapture log;
    line.MoveTo(many);
    const RoadElemGeocodingInfoFI manyNames(line, true);
    // The line has 20 distinct names, "STRASSE A" to "STRASSE T"; the list is cut at 16 and the
    // log states the full number.
    EXPECT_EQ(manyNames.m_officialNames.GetSize(), 16);
    EXPECT_TRUE(log.Mentions("has 20 official names. Truncated to 16!"));
    EXPECT_EQ(Utf8(manyNames.m_countryName.GetText()), "DEU");

    line.MoveTo(duplicate);
    const RoadElemGeocodingInfoFI dropped(line, true);
    // One match empties the whole official list: "RING" goes too, although no further name equals
    // it.
    EXPECT_EQ(dropped.m_officialNames.GetSize(), 0) << "the shortened official name is a further name";
    ASSERT_EQ(dropped.m_furtherNames.GetSize(), 1);

    line.MoveTo(otherLanguage);
    const RoadElemGeocodingInfoFI kept(line, true);
    // The text "RING" is the same in both lists, but ENG against GER makes them different names,
    // so the official one stays.
    EXPECT_EQ(kept.m_officialNames.GetSize(), 1) << "the further name is of another language";
}

TEST_F(GeocodingInfoOfLines, LinesJoinWhenTheirNamesAgree)
{
    dbReference<DbLineFeature> ringA;
    dbReference<DbLineFeature> ringB;
    dbReference<DbLineFeature> street;
    dbReference<DbLineFeature> unnamedA;
    dbReference<DbLineFeature> unnamedB;
    {
        GdfFixtureBuilder gdf(m_folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
        ringA = AddLine(gdf, { { u"ON", u"RING" } });
        ringB = AddLine(gdf, { { u"ON", u"RING" } });
        street = AddLine(gdf, { { u"ON", u"STRASSE" } });
        unnamedA = AddLine(gdf, {});
        unnamedB = AddLine(gdf, {});
        OpenDatabase(gdf);
    }
    // Two lines without names agree with each other, but a line without names does not agree with
    // a named one.
    struct Case {
        dbReference<DbLineFeature> a;
        dbReference<DbLineFeature> b;
        bool join;
    } const cases[] = { { ringA, ringB, true }, { ringA, street, false }, { unnamedA, unnamedB, true },
        { ringA, unnamedA, false } };
    // A proxy is only a position in the database. Two are needed, as both lines of a pair must be
    // readable at the same time.
    LineFeatureProxyFDNT a;
    LineFeatureProxyFDNT b;
    for (const Case& c : cases) {
        a.MoveTo(c.a);
        b.MoveTo(c.b);
        EXPECT_EQ(RoadElemGeocodingInfoFI::HaveEqualGeocodingInfo(a, b), c.join) << c.a.getOid() << " " << c.b.getOid();
    }
}

// The join test compares lines that refer to the same stored names without building their naming,
// and the road import's the order-8 areas of their relationships without collecting them; it must
// answer as lines whose names are equal texts of records of their own do.
TEST_F(GeocodingInfoOfLines, LinesOfTheSameStoredNamesJoinAsLinesOfEqualTexts)
{
    // The defaults describe a line in DEU inside the first area; a case spells out only what
    // differs. The area is an index into the two areas made below.
    struct Line {
        std::vector<std::pair<const char16_t*, const char16_t*>> names; // code and text, or "" for none
        const char16_t* further = nullptr;
        const char16_t* country = u"DEU";
        int area = 0;
    };
    struct Case {
        const char* what;
        Line a;
        Line b;
        bool join;
    };
    const std::pair<const char16_t*, const char16_t*> ring { u"ON", u"RING" };
    const std::pair<const char16_t*, const char16_t*> ringAlternate { u"AN", u"RING" };
    const std::pair<const char16_t*, const char16_t*> junction { u"ON", u"A1 ANSCHLUSSSTELLE" };
    const std::pair<const char16_t*, const char16_t*> street { u"ON", u"STRASSE" };
    // Three rules show in the table. Different names or countries always prevent the join, even
    // for lines without names. Different areas prevent it for lines with official or alternate
    // names. Areas are ignored where no names are left to tell apart.
    const std::vector<Case> cases = {
        { "named alike, one area", { { ring } }, { { ring } }, true },
        { "named alike, two areas", { { ring } }, { { ring }, nullptr, u"DEU", 1 }, false },
        { "alternate names, two areas", { { ringAlternate } }, { { ringAlternate }, nullptr, u"DEU", 1 }, false },
        { "two countries", { { ring } }, { { ring }, nullptr, u"AUT" }, false },
        { "two names", { { ring } }, { { street } }, false },
        { "one name more", { { ring } }, { { ring, street } }, false },
        { "unnamed, two areas", {}, { {}, nullptr, u"DEU", 1 }, true },
        { "unnamed, two countries", {}, { {}, nullptr, u"AUT" }, false },
        // The shortened official name is a further name: no official names, so the areas do not count.
        { "official name that is a further name", { { junction }, u"A1 AS" }, { { junction }, u"A1 AS", u"DEU", 1 },
            true },
        { "official and further name", { { ring }, u"A1 AS" }, { { ring }, u"A1 AS", u"DEU", 1 }, false },
    };

    // Each case twice: the two lines with names of their own and with the same stored names.
    struct Pair {
        // Index 0 is line a of the case and index 1 line b, in both arrays.
        dbReference<DbLineFeature> ownNames[2];
        dbReference<DbLineFeature> sharedNames[2];
    };
    // Sized beforehand, as the lines are filled in by index. The references are used after the
    // builder is gone.
    std::vector<Pair> pairs(cases.size());
    {
        GdfFixtureBuilder gdf(m_folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
        dbReference<DbAreaFeature> areas[2];
        // Both areas have the same class code and the same boundary, so they differ only in being
        // separate records.
        for (int i = 0; i < 2; i++) {
            GdfAreaDef area;
            area.featureClassCode = 1119;
            area.boundary = { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 1000, 0 }, { 0, 0, 0 } };
            areas[i] = gdf.AddArea(area);
        }
        // Name records already written for the current case, by text; used only when names are
        // shared.
        std::map<std::u16string, dbReference<DbName>> stored;
        auto add = [&](const Line& line, bool share) {
            // Without sharing, each call writes a new record, so equal texts sit in different
            // records. With sharing, a text is written on its first use, and the assignment in the
            // last operand stores the new reference and returns it.
            auto nameOf = [&](const char16_t* text) {
                if (!share)
                    return gdf.AddName(text);
                auto found = stored.find(text);
                return found != stored.end() ? found->second : stored[text] = gdf.AddName(text);
            };
            GdfLineDef def = GdfFixtureBuilder::RoadDef();
            def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
            def.isoCountryCode = line.country;
            std::vector<GdfAttributeField> fields;
            for (const auto& name : line.names)
                fields.push_back({ name.first, 0, u"", nameOf(name.second) });
            if (!fields.empty())
                def.attributes.push_back(gdf.AddAttributes(fields));
            if (line.further != nullptr)
                def.generalAttributes.m_additionalInfo.append(nameOf(line.further));
            const dbReference<DbLineFeature> made = gdf.AddLine(def);
            // Ties the line to its area. The relationship needs the line's reference, so it can
            // only be added after the line.
            gdf.AddRelationship(1001, { GdfPart::Of(made), GdfPart::Of(areas[line.area]) });
            return made;
        };
        for (size_t i = 0; i < cases.size(); i++) {
            pairs[i].ownNames[0] = add(cases[i].a, false);
            pairs[i].ownNames[1] = add(cases[i].b, false);
            // Limits sharing to the two lines of one case; otherwise "RING" of the first case
            // would serve the later ones as well.
            stored.clear();
            pairs[i].sharedNames[0] = add(cases[i].a, true);
            pairs[i].sharedNames[1] = add(cases[i].b, true);
        }
        OpenDatabase(gdf);
    }
    // The road import asks first whether the relationships of both lines name the same order-8
    // areas: the answers stay those of the areas collected.
    const RoadElemGeocodingInfoFI::SameOrder8Areas byRelationships
        = [](FeatureProxyFD<DbLineFeature>& x, FeatureProxyFD<DbLineFeature>& y) {
              // The callback receives the base class. The casts hold because the proxies passed in
              // below are both LineFeatureProxyFDNT.
              return static_cast<LineFeatureProxyFDNT&>(x).HasOrder8AreasOf(static_cast<LineFeatureProxyFDNT&>(y));
          };
    LineFeatureProxyFDNT a;
    LineFeatureProxyFDNT b;
    for (size_t i = 0; i < cases.size(); i++) {
        for (const auto* lines : { pairs[i].ownNames, pairs[i].sharedNames }) {
            // An empty callback leaves the comparison to the collected areas, the other one asks
            // the relationships first. With both kinds of names each of the ten cases is compared
            // four times, and the expected answer is the same each time.
            for (const RoadElemGeocodingInfoFI::SameOrder8Areas same :
                { RoadElemGeocodingInfoFI::SameOrder8Areas(), byRelationships }) {
                a.MoveTo(lines[0]);
                b.MoveTo(lines[1]);
                EXPECT_EQ(RoadElemGeocodingInfoFI::HaveEqualGeocodingInfo(a, b, same), cases[i].join)
                    << cases[i].what << (lines == pairs[i].ownNames ? ", names of their own" : ", stored names shared")
                    << (same ? ", areas compared by relationships first" : "");
            }
        }
    }
}

// Stored names that many lines share are read once: each shortened name still takes the values of
// its own record, of the file open at the time, and a name whose read reports a failed check (a
// transcription of another method) reports it at every line that names it.
TEST(RoadElemGeocodingInfo, StoredNamesAreShortenedFromTheirOwnValuesAtEveryLine)
{
    // Expected values for one stored name. The number of reports is what a single read must raise,
    // not the total over all reads.
    struct Case {
        const char* what;
        const char16_t* text;
        const char16_t* language;
        const char16_t* transliteration;
        char method; // of a transcription, 0 for none
        const char* shortened;
        const char* phoneme;
        // With method 'X' the phoneme is still delivered, but the read raises one failed
        // assertion; with 'S' it raises none.
        size_t reports;
    } const cases[] = {
        { "plain", u"A7 ANSCHLUSSSTELLE NORD", u"GER", u"", 0, "A7 AS NORD", "", 0 },
        { "transliterated", u"HAUPTSTRASSE", u"ENG", u"HAUPTSTRASSE-T", 0, "HAUPTSTRASSE", "", 0 },
        { "transcribed", u"RINGWEG", u"GER", u"", 'S', "RINGWEG", "rINvek", 0 },
        { "transcribed by another method", u"BERGWEG", u"GER", u"", 'X', "BERGWEG", "rINvek", 1 },
    };
    // Two files whose names have the same ids and texts of their own.
    for (const int file : { 1, 2 }) {
        // Each file gets a folder of its own, so the second database is a new file and not the
        // first one overwritten.
        TempFolder folder;
        std::vector<dbReference<DbName>> names;
        {
            GdfFixtureBuilder gdf(folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
            for (const Case& c : cases) {
                // The suffix gives the second file different texts under the same ids. A text kept
                // from the first file would show at once: "A7 AS NORD" instead of "A7 AS NORD 2".
                const std::u16string text = c.text + std::u16string(file == 1 ? u"" : u" 2");
                // A name has either a transliteration or a transcription here, which is why the
                // transcribed cases expect an empty transliteration.
                names.push_back(c.method == 0
                        ? gdf.AddName(text, c.language, c.transliteration)
                        : gdf.AddTranscribedName(text, c.language, { { c.language, c.method, true, u"rINvek" } }));
            }
            gdf.Finish();
        }
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(folder.file("gdf.dbs"), dbDatabase::dbReadOnly));
        // The second pass names the same records again, as a second line would, and must give the
        // same values and the same reports as the first.
        for (const int line : { 1, 2 }) {
            for (size_t i = 0; i < names.size(); i++) {
                const Case& c = cases[i];
                // A recorder for each single name: the failed check must be counted once on the
                // first pass and once again on the second.
                AssertionRecorder recorder;
                GDFName name(names[i]);
                RoadElemGeocodingInfoFI::ShortenJunctionWords(name);
                const std::string where
                    = std::string(c.what) + ", file " + std::to_string(file) + ", line " + std::to_string(line);
                EXPECT_EQ(Utf8(name.GetText()), c.shortened + std::string(file == 1 ? "" : " 2")) << where;
                EXPECT_EQ(std::u16string(name.GetLanguageCode().ToUtf16()), c.language) << where;
                EXPECT_EQ(std::u16string(name.GetTransliteration().ToUtf16()), c.transliteration) << where;
                EXPECT_EQ(Utf8(name.GetPhoneme()), c.phoneme) << where;
                EXPECT_EQ(recorder.Count(), c.reports) << where;
            }
        }
        // The database object is shared, so the first file has to be closed before the second can
        // be opened. This test has no fixture that would do it.
        ProDatabase::GetGDFDatabase().close();
    }
}
