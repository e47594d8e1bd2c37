// Display case of names, index words and the regional word lists behind them.
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/PinyinInitials.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace name_case_and_index_words_test {

namespace {

// The bytes are copied into a std::string within the return expression, so callers compare values
// and keep no pointer into the result of ToUtf8.
std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

// Literals with letters outside ASCII go through here, so that they are decoded as UTF-8 before
// the code under test sees them.
ZtString Text(const char* utf8)
{
    return ZtString::FromUtf8(utf8);
}

// Turns the array into a standard vector, which can be sorted, compared as a whole and printed by
// the test framework on a mismatch.
std::vector<std::string> Words(const ZtStringArray& words)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < words.GetSize(); i++)
        out.push_back(Utf8(words[i]));
    return out;
}

} // namespace

// The function rewrites the string it is given and returns a reference to that same string. Upper
// case names go in, and the language number selects the words that get a special spelling.
TEST(NormalizeNameCase, WordsTakeTheSpellingOfTheirLanguage)
{
    struct Case {
        const char* name;
        uint32_t language;
        const char* expected;
    };
    // The same name under two languages shows which words come from a language's own table: "DE"
    // becomes "de" in 2 but "De" in 3. "IN" keeps its capitals in language 1, as the state codes
    // do, and becomes "In" in language 0. "MCINTOSH" gets an inner capital while the three-letter
    // "MCA" does not. Empty and blank names come back unchanged.
    const Case cases[] = {
        // French particles stay lower case, "la" before FAYETTE gets its capital back.
        { "RUE DE LA FAYETTE", 2, "Rue de La Fayette" },
        { "RUE DE LA FAYETTE", 3, "Rue De La Fayette" },
        { "PARVIS DE LA DÉFENSE", 2, "Parvis de La Défense" },
        { "RUE DE LA PAIX", 2, "Rue de la Paix" },
        { "IMPASSE D'ARC", 2, "Impasse d'Arc" },
        // A table word that starts the name takes a capital.
        { "DE GAULLE", 2, "De Gaulle" },
        { "LA TOUR", 2, "La Tour" },
        // Brand words in every language; the brand word keeps its apostrophe.
        { "MCDONALD'S DRIVE-IN", 0, "McDonald's Drive-In" },
        { "MCDONALD'S DRIVE-IN", 1, "McDonald's Drive-IN" },
        { "BMW NIEDERLASSUNG", 3, "BMW Niederlassung" },
        { "KFC", 12, "KFC" },
        // Mc names without a table entry.
        { "MCINTOSH", 1, "McIntosh" },
        { "MCA", 1, "Mca" },
        // A letter after an apostrophe, Roman numerals, words ending in a digit, a full stop.
        { "PETER'S", 1, "Peter's" },
        { "LOUIS XIV", 2, "Louis XIV" },
        { "A7", 3, "A7" },
        { "ST.MARTIN", 3, "St.Martin" },
        { "7A", 3, "7a" },
        // German abbreviations and particles; words are cut at slashes, parentheses and hyphens.
        { "FRANKFURT A.M.", 3, "Frankfurt a.M." },
        { "HALLE (SAALE)/NORD", 3, "Halle (Saale)/Nord" },
        { "STRASSE DER EINHEIT", 3, "Strasse der Einheit" },
        { "TÜV SÜD", 3, "TÜV Süd" },
        { "CALLE DE LOS REYES", 4, "Calle de los Reyes" },
        { "VIA DELLA PACE", 7, "Via della Pace" },
        { "RUA DAS FLORES", 8, "Rua das Flores" },
        // English: US state codes keep their capitals.
        { "MAIN ST, SPRINGFIELD, IL", 1, "Main St, Springfield, IL" },
        { "", 2, "" },
        { "  ", 2, "  " },
    };
    for (const Case& c : cases) {
        ZtString name = Text(c.name);
        ZtString& result = NormalizeNameCase(name, c.language);
        // Addresses are compared here, not contents: a returned copy would fail even with the
        // right text.
        EXPECT_EQ(&result, &name);
        EXPECT_EQ(Utf8(name), c.expected) << c.name << " / " << c.language;
    }
}

// A name gives several index entries: spelling variants without umlauts or accents, tails that
// start at a later word if tails are asked for, and the name itself in upper case as the last
// entry. The result counts the forms of the whole name and leaves the tails out, so "Rue St Denis"
// gives five words but a result of 2.
TEST(CreateNameIndexWords, VariantsTailsAndRouteNumbers)
{
    struct Case {
        uint32_t country;
        uint8_t language;
        const char* name;
        bool routeNumbers;
        bool tails;
        std::vector<std::string> words; // in order, except that the variants of one text may come in any order
        int32_t result;
    };
    // "Am Hohen Weg" has the tails "HOHEN WEG", which is kept, and "WEG", which is a stop word, so
    // with the name there are two words and a result of 1. "St. Pölten" reaches 5 by
    // multiplication: OE and O for the umlaut, each with ST and with SANKT, make four, and the
    // name itself is the fifth. Its two blanks come from the full stop and the blank that followed
    // it.
    const Case cases[] = {
        { 49, 3, "Müllerstrasse", false, false, { "MUELLERSTRASSE", "MULLERSTRASSE", "MÜLLERSTRASSE" }, 3 },
        // A tail whose first word is no particle is kept, a stop word tail is dropped.
        { 49, 3, "Am Hohen Weg", false, true, { "HOHEN WEG", "AM HOHEN WEG" }, 1 },
        // A tail of one letter, a tail shorter than three characters without a number, a German particle.
        { 49, 3, "Weg A 12", false, true, { "12", "WEG A 12" }, 1 },
        { 49, 3, "Haus Im Tal", false, true, { "TAL", "HAUS IM TAL" }, 1 },
        // One ß in a name ending in STRAßE stays; otherwise ß becomes SS.
        { 49, 3, "Großstraße", false, false, { "GROSSSTRASSE", "GROßSTRAßE" }, 2 },
        { 49, 3, "Hauptstraße", false, false, { "HAUPTSTRAßE" }, 1 },
        // Punctuation becomes blanks; accents and Latin Extended-A capitals lose their marks.
        { 33, 2, "Allée Saint-Éloi", false, false, { "ALLEE SAINT ELOI", "ALLÉE SAINT ÉLOI" }, 2 },
        { 48, 13, "Łódź", false, false, { "LODZ", "ŁÓDŹ" }, 2 },
        // Sankt and St are exchanged in German names of Germany, Austria and Switzerland.
        // Only the variants are turned: the name itself is not.
        { 43, 3, "St. Pölten", false, false,
            { "ST  POELTEN", "ST  POLTEN", "SANKT  POELTEN", "SANKT  POLTEN", "ST  PÖLTEN" }, 5 },
        { 49, 3, "Sankt Augustin", false, false, { "ST AUGUSTIN", "SANKT AUGUSTIN" }, 2 },
        { 49, 2, "Sankt Augustin", false, false, { "SANKT AUGUSTIN" }, 1 },
        // US route numbers and saints.
        { 100, 1, "US 101", true, false, { "HWY 101", "US 101" }, 2 },
        { 100, 1, "I-95", true, false, { "HWY 95", "I 95" }, 2 },
        { 100, 1, "St Paul", true, false, { "SAINTPAUL", "ST PAUL" }, 2 },
        { 100, 1, "St Paul", false, false, { "SAINT PAUL", "ST PAUL" }, 2 },
        { 200, 2, "Rue St Denis", false, true,
            { "SAINT DENIS", "ST DENIS", "DENIS", "RUE SAINT DENIS", "RUE ST DENIS" }, 2 },
        { 49, 3, "US 101", true, false, { "US 101" }, 1 },
    };
    for (const Case& c : cases) {
        ZtStringArray words;
        // An entry from an earlier call must be gone afterwards: the function replaces the
        // contents of the list and does not append to it.
        words.Add(ZtString("left over"));
        const int32_t result
            = CreateNameIndexWordsSingle(c.country, c.language, Text(c.name), c.routeNumbers, c.tails, words);
        std::vector<std::string> got = Words(words);
        EXPECT_EQ(result, c.result) << c.name;
        // ASSERT leaves the test at once on a wrong count, which keeps back() below from being
        // called on an empty vector.
        ASSERT_EQ(got.size(), c.words.size()) << c.name;
        // The last entry has to be checked before the sort, which destroys the order. After that
        // the two lists are compared as sets that keep their duplicates.
        EXPECT_EQ(got.back(), c.words.back()) << c.name;
        std::vector<std::string> expectedSorted = c.words;
        std::sort(expectedSorted.begin(), expectedSorted.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expectedSorted) << c.name;
    }
}

// Covers the order that the sorted comparison in the test above cannot see, and the variant of the
// function that takes several languages for one name. Four words come out, one of them a tail, so
// the result is 3.
TEST(CreateNameIndexWords, WordsOfATailComeBeforeTheWholeName)
{
    ZtStringArray words;
    WkArrayExtL<uint8_t> languages;
    languages.Add(2);
    languages.Add(3);
    const int32_t result = CreateNameIndexWords(41, languages, Text("Zürich Bahnhofstr."), false, true, words);
    const std::vector<std::string> got = Words(words);
    ASSERT_EQ(got.size(), 4u);
    // The full stop of the abbreviation has become a blank and is not trimmed, so the stored word
    // ends in one. A search text has to go through the same replacement to match it.
    EXPECT_EQ(got[0], "BAHNHOFSTR ");
    EXPECT_EQ(got[3], "ZÜRICH BAHNHOFSTR ");
    EXPECT_EQ(result, 3);
    // The two umlaut variants may come in either order, but both have to lie between the tail and
    // the whole name.
    EXPECT_TRUE((got[1] == "ZUERICH BAHNHOFSTR " && got[2] == "ZURICH BAHNHOFSTR ")
        || (got[2] == "ZUERICH BAHNHOFSTR " && got[1] == "ZURICH BAHNHOFSTR "));
}

TEST(ReplaceWord, OnlyWholeWordsAreReplaced)
{
    struct Case {
        const char* text;
        const char* word;
        const char* replacement;
        const char* expected;
        bool result;
    };
    // The result does not tell whether something was replaced: "STADT" and "st paul" stay as they
    // are and still give true. False comes for a text no longer than the word and different from
    // it, such as "S" or "SX" against "ST". The comparison is case-sensitive, and a match may
    // stand at the start, in the middle or at the end.
    const Case cases[] = {
        { "ST", "ST", "SAINT", "SAINT", true },
        { "ST PAUL", "ST", "SAINT", "SAINT PAUL", true },
        { "PAUL ST", "ST", "SAINT", "PAUL SAINT", true },
        { "RUE ST DENIS", "ST", "SAINT", "RUE SAINT DENIS", true },
        { "STADT", "ST", "SAINT", "STADT", true },
        { "S", "ST", "SAINT", "S", false },
        { "SX", "ST", "SAINT", "SX", false },
        { "st paul", "ST", "SAINT", "st paul", true },
        { "SANKT ST", "SANKT", "ST", "ST ST", true },
    };
    for (const Case& c : cases) {
        ZtString text(c.text);
        EXPECT_EQ(ReplaceWord(text, ZtString(c.word), ZtString(c.replacement)), c.result) << c.text;
        EXPECT_EQ(Utf8(text), c.expected) << c.text;
    }
}

TEST(IsIndexTailAllowed, StopWordsByCountry)
{
    struct Case {
        uint32_t country;
        const char* tail;
        bool allowed;
    };
    // Each country has its own choice of lists, so the same word can pass in one and be refused in
    // another: "VIA" is refused for 41 and 39 but allowed for 43. A particle matters as the first
    // word and not as the last, which is why "AM MARKT" is refused and "MARKT AM" is not.
    const Case cases[] = {
        { 49, "WEG", false }, { 49, "STRAßE", false }, { 49, "AM MARKT", false }, // first word a particle
        { 49, "ÜBER DEN BERG", false }, { 49, "MARKT AM", true }, { 49, "GASSE", false },
        { 49, "BUNDESTRASSE", true }, // only the Alpine list has this spelling
        { 43, "BUNDESTRASSE", false }, { 41, "VIA", false }, { 41, "AUF DER MAUER", false }, { 43, "VIA", true },
        { 39, "VIA", false }, { 33, "SAINT", false }, { 32, "LOIRE", false }, { 44, "INDUSTRIAL ESTATE", false },
        { 53, "ROAD", false }, { 16, "УЛИЦА", false }, { 16, "BUL VAR", false }, { 90, "SOKAĞI", false },
        { 100, "AVE N", false }, { 200, "GOLF CLUB", false }, { 210, "ST", false }, { 219, "TING CHE CHANG", false },
        { 1, "SKOLA", false }, { 36, "UTCA", false }, { 86, "CESTA", false }, { 45, "VEJ", true },
        { 100, "MAIN", true }, { 49, "weg", true }, // tails are upper case; the comparison is exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsIndexTailAllowed(c.country, Text(c.tail)), c.allowed) << c.country << " " << c.tail;
}

TEST(CreateRouteNumberAlternatives, HighwayFormsOfUSRouteNumbers)
{
    struct Case {
        uint32_t country;
        const char* name;
        const char* word; // null: none appended
        bool result;
    };
    // A known prefix, a blank and a number give one more word in which HWY stands for the prefix,
    // so "CA 1" gives "HWY 1". A prefix with nothing behind it fails, as does an unknown or lower
    // case one. For country 200 the result is true although no word is added, so callers cannot
    // take true as a sign of a new entry.
    const Case cases[] = {
        { 100, "US 101", "HWY 101", true },
        { 100, "CA 1", "HWY 1", true },
        { 100, "AL 59", "HWY 59", true },
        { 100, "I 95", "HWY 95", true },
        { 100, "I 5", "HWY 5", true },
        { 100, "US ", nullptr, false },
        { 100, "I ", nullptr, false },
        { 100, "XX 12", nullptr, false },
        { 100, "us 101", nullptr, false },
        { 200, "US 101", nullptr, true },
    };
    for (const Case& c : cases) {
        ZtStringArray words;
        EXPECT_EQ(CreateRouteNumberAlternatives(c.country, Text(c.name), words), c.result) << c.name;
        if (c.word == nullptr) {
            EXPECT_EQ(words.GetSize(), 0) << c.name;
        } else {
            ASSERT_EQ(words.GetSize(), 1) << c.name;
            EXPECT_EQ(Utf8(words[0]), c.word);
        }
    }
}

TEST(ReplacePunctuation, EachMarkBecomesOneBlank)
{
    // The 36 letters are parted by 35 different marks, so a mark that was dropped or doubled would
    // shift the rest of the text. The length of a text stays the same.
    ZtString text = Text("a-b_c(d)e/f\\g.h,i;j:k!l?m´n`o'p\"q§r$s%t&u=v*w+x~y#z|A<B>C[D]E{F}G^H°I@J");
    ReplacePunctuation(text);
    EXPECT_EQ(Utf8(text), "a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F G H I J");

    // Nineteen marks outside ASCII stand between x and y. The array has no terminating zero, so
    // the length 21 is passed below and has to change together with the list.
    const char16_t marks[] = { u'x', 0x008C, 0x0092, 0x0096, 0x00A0, 0x00A1, 0x00A2, 0x00A6, 0x00AA, 0x00B2, 0x00B7,
        0x00B8, 0x00BA, 0x00D7, 0x00F7, 0x02D9, 0x0301, 0x0322, 0x0384, 0x2116, u'y' };
    ZtString controls = ZtString::FromUtf16(marks, 21);
    ReplacePunctuation(controls);
    EXPECT_EQ(Utf8(controls), "x" + std::string(19, ' ') + "y");

    ZtString kept = Text("Ä 1 Ñ");
    ReplacePunctuation(kept);
    EXPECT_EQ(Utf8(kept), "Ä 1 Ñ");
}

TEST(CreatePinyinInitials, FirstLettersOfSyllablesAndLatinTextWhole)
{
    struct Case {
        const char* name;
        const char* pinyin;
        const char* expected;
    };
    // Name and pinyin are walked side by side. A Chinese character uses up one syllable and gives
    // its first letter, while a run of Latin letters uses up one syllable and is copied whole:
    // 上海KFC店 gives s, h, KFC and d. Blanks in the name, the wide one included, use up none. The
    // walk ends with the shorter side, so three characters with the single syllable "bei" give
    // "b".
    const Case cases[] = {
        { "北京市", "bei jing shi", "bjs" },
        { "北京 市", "bei jing shi", "bjs" },
        { "北京　市", "bei jing shi", "bjs" },
        { "上海KFC店", "shang hai KFC dian", "shKFCd" },
        { "上海ＫＦＣ", "shang hai ＫＦＣ", "shＫＦＣ" },
        { "北京市", "bei  jing shi", "bjs" }, // empty syllables are skipped
        { "北京市", "bei", "b" },
        { "北", "bei jing shi", "b" },
        { "", "bei", "" },
    };
    for (const Case& c : cases) {
        // Old text in the output must not survive, which the row with the empty name shows best:
        // it has to end up empty.
        ZtString out("stale");
        CreatePinyinInitials(Text(c.name), Text(c.pinyin), out);
        EXPECT_EQ(Utf8(out), c.expected) << c.name;
    }
}

TEST(OnBRegionalStringSettings, TelephonePrefixesAndStreetTypes)
{
    struct Case {
        uint32_t country;
        const char* prefix;
    };
    const Case cases[] = { { 58, "+358" }, { 49, "+49" }, { 100, "+1" }, { 101, "+1345" }, { 8, "+1242" },
        { 54, "+354" }, { 16, "+7" }, { 52, "+352" } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(Utf8(OnBRegionalStringSettings::GetTelephonePrefix(c.country)), c.prefix);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // An unknown country gives an empty prefix and exactly one assertion. The recorder is created
    // anew in each round, so the count does not add up over the three numbers.
    for (uint32_t unknown : { 0u, 3u, 255u }) {
        AssertionRecorder recorder;
        EXPECT_TRUE(OnBRegionalStringSettings::GetTelephonePrefix(unknown).IsEmpty());
        EXPECT_EQ(recorder.Count(), 1u) << unknown;
    }

    // The fill functions append. "FIRST" keeps index 0, the nine Italian words take 1 to 9 and the
    // eight French ones 10 to 17, so the checks at 9 and 10 mark the seam between the languages.
    ZtStringArray list;
    list.Add(ZtString("FIRST"));
    EXPECT_TRUE(OnBRegionalStringSettings::FillStreetTypeWordsItalian(list));
    EXPECT_TRUE(OnBRegionalStringSettings::FillStreetTypeWordsFrench(list));
    EXPECT_EQ(list.GetSize(), 1 + 9 + 8);
    EXPECT_EQ(Utf8(list[1]), "PIAZETTA");
    EXPECT_EQ(Utf8(list[3]), "LOCALITÁ");
    EXPECT_EQ(Utf8(list[9]), "STRADA");
    EXPECT_EQ(Utf8(list[10]), "RUE");
    EXPECT_EQ(Utf8(list[17]), "ROUTE");
    ZtStringArray spanish;
    EXPECT_TRUE(OnBRegionalStringSettings::FillStreetTypeWordsSpanish(spanish));
    EXPECT_EQ(spanish.GetSize(), 23);
    EXPECT_EQ(Utf8(spanish[12]), "PLAÇA");
    EXPECT_EQ(Utf8(spanish[22]), "VIA");
    ZtStringArray portuguese;
    EXPECT_TRUE(OnBRegionalStringSettings::FillStreetTypeWordsPortuguese(portuguese));
    EXPECT_EQ(
        Words(portuguese), (std::vector<std::string> { "RUA", "AVENIDA", "ESTRADA", "VIADUTO", "PRAÇA", "RODOVIA" }));
}

TEST(OnBRegionalStringSettings, CaseWordTablesAreSortedByFirstLetter)
{
    // The case lookup stops at the first entry whose first letter sorts after the word's, so an
    // entry out of order would never be found.
    for (uint32_t language : { 0u, 1u, 2u, 3u, 4u, 7u, 8u }) {
        const OnBRegionalStringSettings::WordList list = OnBRegionalStringSettings::GetCaseWords(language);
        // Without this check an empty table would pass, since the loop below would have no pair to
        // compare.
        ASSERT_GT(list.count, 0) << language;
        for (int32_t i = 1; i < list.count; i++) {
            // Both letters are lowered first, because the tables hold words in mixed case such as
            // particles and names. Equal letters are allowed, so words with the same first letter
            // may stand in any order.
            const char16_t before = ZtChar(static_cast<uint16_t>(list.words[i - 1][0])).ToLower().Unicode();
            const char16_t after = ZtChar(static_cast<uint16_t>(list.words[i][0])).ToLower().Unicode();
            EXPECT_LE(before, after) << language << " entry " << i;
        }
    }
    // A language without a table of its own gives an empty list. The other counts are exact, so
    // adding or removing a word means changing the number here as well.
    EXPECT_EQ(OnBRegionalStringSettings::GetCaseWords(5).count, 0);
    EXPECT_EQ(OnBRegionalStringSettings::GetBrandWords().count, 7);
    EXPECT_EQ(OnBRegionalStringSettings::GetCaseWords(1).count, 64);
    EXPECT_EQ(OnBRegionalStringSettings::GetUSRoutePrefixes().count, 52);
}

// The test is for Unicode number characters and not just for the digits 0 to 9: a Roman numeral
// character and a fraction count as well.
TEST(ContainsNumber, AnyNumberCharacter)
{
    EXPECT_TRUE(ContainsNumber(Text("A7")));
    EXPECT_TRUE(ContainsNumber(Text("Ⅻ"))); // a letter number
    EXPECT_TRUE(ContainsNumber(Text("½")));
    EXPECT_FALSE(ContainsNumber(Text("ABC")));
    EXPECT_FALSE(ContainsNumber(ZtString("")));
}

} // namespace name_case_and_index_words_test
