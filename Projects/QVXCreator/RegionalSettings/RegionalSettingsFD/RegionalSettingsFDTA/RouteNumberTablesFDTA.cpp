/*
 * Holds, for each country, the rows that translate route number types into classes, and the
 * functions that decide by text where the type alone is not enough. Coding wraps an entry array
 * with its messages, Tables joins an older and a newer coding into one rule set, and Short builds
 * the sets that need no table. ClassifyRouteNumberFDTA reads these sets: it picks a coding, scans
 * its rows and calls the text test for rows marked T. A text test therefore sees only the types
 * its own tables mark, and two of them use the type as an array index on that basis.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace RouteNumberTablesFDTA {

namespace {

// T stands alone as a row's result, while NS is added to a class with |, as in 6 | NS = 0x106.
// Adding NS to T leaves -1 unchanged, so a text test row cannot also carry the flag.
constexpr int32_t T = kRouteNumberTextTest;
constexpr int32_t NS = kRouteNumberNotSupported;

// N is deduced from the array, so the count always fits the rows and a new row needs no other
// edit. Only the pointer is kept, so the array must live as long as the rules; the tables below
// have static storage. A reportSource makes Classify report each lookup in this coding, found or
// not.
template<int32_t N>
RouteNumberCodingFDTA Coding(const RouteNumberEntryFDTA (&entries)[N], const char* unknownMessage,
    const char* reportSource = nullptr, int32_t reportLine = 0)
{
    return { entries, N, unknownMessage, reportSource, reportLine };
}

// The source and line stay empty because ClassifyRouteNumberFDTA reads them only for
// ReportedTypeItself. A country whose rows carry T needs textTest, as a null one gives class 0
// without a log line; rows with NS need notSupported, the message Classify logs for them.
RouteNumberRulesFDTA Tables(RouteNumberCodingFDTA older, RouteNumberCodingFDTA newer,
    int32_t (*textTest)(uint32_t, const ZtString&) = nullptr, const char* notSupported = nullptr)
{
    return { RouteNumberRulesFDTA::Tables, older, newer, textTest, notSupported, nullptr, 0 };
}

// The two codings are empty, with null entries and count 0. They are not read, since
// ClassifyRouteNumberFDTA returns for these kinds before it looks at a coding. Passing Tables as
// the kind would turn every type into an unlogged 0.
RouteNumberRulesFDTA Short(RouteNumberRulesFDTA::Kind kind, const char* source = nullptr, int32_t line = 0)
{
    return { kind, {}, {}, nullptr, nullptr, source, line };
}

bool Starts(const ZtString& text, const char* prefix)
{
    return text.StartsWith(prefix);
}

// Text tests, each for the types of its country marked T.

int32_t AustraliaText(uint32_t type, const ZtString& text)
{
    // Only the older coding marks types for this test, 5 and 12. The class follows from the type
    // alone; a text without the expected first letter is reported, but the result is the same.
    // Type 5 with "S1" gives 2 quietly, with "1" it gives 2 after a report.
    if (type == 5) {
        if (!Starts(text, "S"))
            AssertionFailed("SettingsAustraliaFDTA", 116);
        return 2;
    }
    if (!Starts(text, "T"))
        AssertionFailed("SettingsAustraliaFDTA", 130);
    return 4;
}

// Decides by the number of digits: "38" gives 3, "105" gives 4, and "1052" or "10520" gives 5. A
// trailing letter is accepted only after four or five digits, so "1052A" gives 5 while "105A" is
// logged and gives 0.
int32_t CzechRepublicText(uint32_t, const ZtString& text)
{
    if (IsDigits(text, 1) || IsDigits(text, 2))
        return 3;
    if (IsDigits(text, 3))
        return 4;
    if (IsDigits(text, 4) || IsDigits(text, 5) || IsDigitsAndLetter(text, 4) || IsDigitsAndLetter(text, 5))
        return 5;
    LogRouteNumberText("In CzechRepublic unknown Route Number = %s", text);
    return 0;
}

// Types 2 (older) and 2600 (newer) accept "M" or "A"; the others marked T, 4 and 2610, accept "A"
// or "B". So "A40" gives 2 either way, but "B4100" gives 3 for type 4 and a logged 0 for type 2.
int32_t GreatBritainText(uint32_t type, const ZtString& text)
{
    // These two numbers repeat rows of kGreatBritainOld and kGreatBritainNew; a changed code there
    // has to be changed here too, or it falls into the other branch.
    if (type == 2 || type == 2600) {
        if (Starts(text, "M"))
            return 1;
        if (Starts(text, "A"))
            return 2;
    } else {
        if (Starts(text, "A"))
            return 2;
        if (Starts(text, "B"))
            return 3;
    }
    LogRouteNumberText("In GreatBritain unknown Route Number = %s", text);
    return 0;
}

// Only the length counts, not what the characters are: "141" gives 3 and "1401" gives 4. Any other
// length, an empty text included, is logged and gives 0.
int32_t LithuaniaText(uint32_t, const ZtString& text)
{
    if (text.GetLength() == 3)
        return 3;
    if (text.GetLength() == 4)
        return 4;
    LogRouteNumberText("In Lithuania unknwon Route Number = %s", text);
    return 0;
}

// "A4" gives 2, "S8" gives 3 and "92" gives 4; three digits such as "801" match nothing and give a
// logged 0.
int32_t PolandText(uint32_t, const ZtString& text)
{
    if (Starts(text, "A"))
        return 2;
    if (Starts(text, "S"))
        return 3;
    if (IsDigits(text, 1) || IsDigits(text, 2))
        return 4;
    LogRouteNumberText("In Poland unknown Route Number = %s", text);
    return 0;
}

// "IP" and "IC" share their first letter, so both letters are needed to tell them apart: "IP4"
// gives 3, "IC19" gives 4, and "I5" is logged and gives 0.
int32_t PortugalText(uint32_t, const ZtString& text)
{
    if (Starts(text, "A"))
        return 2;
    if (Starts(text, "IP"))
        return 3;
    if (Starts(text, "IC"))
        return 4;
    LogRouteNumberText("In Portugal unknown Route Number = %s", text);
    return 0;
}

// Called for types 2 to 5 of the older coding. "M" gives 2 and "A" gives 3 for all of them; "P"
// gives 4 except for type 2, where it is logged and gives 0.
int32_t RussiaText(uint32_t type, const ZtString& text)
{
    if (Starts(text, "M"))
        return 2;
    if (Starts(text, "A"))
        return 3;
    if (type != 2 && Starts(text, "P"))
        return 4;
    const char* messages[] = { "In Russia unknown Route Number = %s for route number type 2",
        "In Russia unknown Route Number = %s for route number type 3",
        "In Russia unknown Route Number = %s for route number type 4",
        "In Russia unknown Route Number = %s for route number type 5" };
    // Type 2 uses message 0 and type 5 message 3. The index is valid only for these four types, so
    // the T row of kRussiaOld must stay within 2 to 5 unless messages are added.
    LogRouteNumberText(messages[type - 2], text);
    return 0;
}

// Counts digits and allows one trailing letter: "50" or "50A" gives 3, "520" or "520A" gives 4.
// Everything else, the empty text included, gives 5 without a log line, so this test has no
// unknown result.
int32_t SlovakiaText(uint32_t, const ZtString& text)
{
    if (IsDigits(text, 1) || IsDigits(text, 2) || IsDigitsAndLetter(text, 1) || IsDigitsAndLetter(text, 2))
        return 3;
    if (IsDigits(text, 3) || IsDigitsAndLetter(text, 3))
        return 4;
    return 5;
}

// Type 1 takes only an "A" text. For the other marked types the class is the number of digits,
// from 1 to 4: "4" gives 1, "35" gives 2, "304" gives 3 and "4006" gives 4. Five digits or any
// other character give a logged 0.
int32_t ThailandText(uint32_t type, const ZtString& text)
{
    if (type == 1) {
        if (Starts(text, "A"))
            return 1;
        LogRouteNumberText("In Thailand unknown Route Number = %s for route number type 1", text);
        return 0;
    }
    for (int32_t digits = 1; digits <= 4; digits++) {
        if (IsDigits(text, digits))
            return digits;
    }
    LogRouteNumberText(type == 4 ? "In Thailand unknown Route Number = %s for route number type 4"
                                 : "In Thailand unknown Route Number = %s for route number type 3",
        text);
    return 0;
}

// The class is 4 whatever the text is; the text only goes into the log. Types 45 and 47 of the
// older coding come here, so each such route number leaves a line.
int32_t USAText(uint32_t type, const ZtString& text)
{
    LogRouteNumberText(type == 45 ? "In USA unknown Route Number = %s for route number type 45"
                                  : "In USA unknown Route Number = %s for route number type 47",
        text);
    return 4;
}

// Gives 4 for any text and logs it under its own code instead of the default of
// LogRouteNumberText.
int32_t VaticanText(uint32_t type, const ZtString& text)
{
    const char* messages[] = { "In Vatican City State Route Number = %s for route number type 5",
        "In Vatican City State Route Number = %s for route number type 6",
        "In Vatican City State Route Number = %s for route number type 7" };
    // Type 5 picks message 0 and type 7 message 2; the T row of kVaticanOld covers exactly these
    // three types.
    LogRouteNumberText(messages[type - 5], text, 0x10000001);
    return 4;
}

// The tables, by country: older coding, newer coding.

const RouteNumberEntryFDTA kAlbaniaOld[] = { { 1, 1, 1 }, { 2, 2, 3 } };
// Each row is first type, last type, class. Types 2 (older) and 100 (newer) both give 3, so class
// 2 does not occur for this country. A type outside the rows is logged and gives 0.
const RouteNumberEntryFDTA kAlbaniaNew[] = { { 5, 5, 1 }, { 100, 100, 3 } };
const RouteNumberEntryFDTA kAndorraOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
// Row by row the same classes as the older table under new type numbers. Type 5 with class 1 opens
// many of the newer tables, and wherever it does, type 1 gives class 1 in the older table.
const RouteNumberEntryFDTA kAndorraNew[] = { { 5, 5, 1 }, { 200, 200, 2 }, { 205, 205, 3 }, { 210, 210, 4 } };
const RouteNumberEntryFDTA kAustraliaOld[]
    = { { 1, 1, 5 }, { 2, 2, 1 }, { 3, 3, 2 }, { 4, 4, 3 }, { 5, 5, T }, { 6, 11, 3 }, { 12, 12, T } };
// No row is marked T, so AustraliaText plays no part in the newer coding; 455 gives 4 directly.
const RouteNumberEntryFDTA kAustraliaNew[]
    = { { 400, 400, 5 }, { 405, 405, 1 }, { 410, 410, 2 }, { 415, 415, 2 }, { 420, 420, 3 }, { 425, 425, 3 },
          { 430, 430, 3 }, { 435, 435, 3 }, { 440, 440, 3 }, { 445, 445, 3 }, { 450, 450, 3 }, { 455, 455, 4 } };
const RouteNumberEntryFDTA kAustriaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
const RouteNumberEntryFDTA kAustriaNew[] = { { 5, 5, 1 }, { 500, 500, 2 }, { 505, 505, 3 }, { 510, 510, 4 } };
const RouteNumberEntryFDTA kBelarusOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kBelarusNew[] = { { 5, 5, 1 }, { 900, 900, 2 }, { 905, 905, 3 } };
// Types 4 to 6 give 6 silently. Type 7 holds 6 | 0x100 = 0x106: the not-supported message of
// kBelgium is logged, the flag is stripped and 6 is returned.
const RouteNumberEntryFDTA kBelgiumOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 6, 6 }, { 7, 7, 6 | NS } };
const RouteNumberEntryFDTA kBelgiumNew[]
    = { { 5, 5, 1 }, { 600, 600, 2 }, { 605, 605, 6 }, { 610, 610, 6 }, { 615, 615, 3 }, { 620, 620, 6 } };
const RouteNumberEntryFDTA kBosniaOld[] = { { 1, 1, 1 }, { 2, 2, 3 }, { 3, 3, 4 } };
const RouteNumberEntryFDTA kBosniaNew[] = { { 5, 5, 1 }, { 800, 800, 3 }, { 805, 805, 4 } };
const RouteNumberEntryFDTA kBruneiEntries[] = { { 9000, 9000, 1 } };
const RouteNumberEntryFDTA kBulgariaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kBulgariaNew[] = { { 5, 5, 1 }, { 700, 700, 3 }, { 705, 705, 2 } };
// Types 7 to 40 lie in a gap between the rows and are logged as unknown with class 0. Class 4
// comes only from type 41 and has no row in the newer table.
const RouteNumberEntryFDTA kCanadaOld[] = { { 1, 3, 1 }, { 4, 4, 2 }, { 5, 6, 3 }, { 41, 41, 4 } };
// Sorted by class, then by type. The scan takes the first match, but no two rows cover the same
// type, so the order has no effect on the result; a new overlapping row would change that. The
// last row is a range of 17 types, 1650 to 1666.
const RouteNumberEntryFDTA kCanadaNew[] = { { 1000, 1000, 1 }, { 1005, 1005, 1 }, { 1010, 1010, 1 }, { 1040, 1040, 1 },
    { 1045, 1045, 1 }, { 1050, 1050, 1 }, { 1060, 1060, 1 }, { 1065, 1065, 1 }, { 1100, 1100, 1 }, { 1105, 1105, 1 },
    { 1150, 1150, 1 }, { 1200, 1200, 1 }, { 1250, 1250, 1 }, { 1255, 1255, 1 }, { 1300, 1300, 1 }, { 1350, 1350, 1 },
    { 1400, 1400, 1 }, { 1450, 1450, 1 }, { 1455, 1455, 1 }, { 1500, 1500, 1 }, { 1505, 1505, 1 }, { 1550, 1550, 1 },
    { 1055, 1055, 2 }, { 1155, 1155, 2 }, { 1205, 1205, 2 }, { 1260, 1260, 2 }, { 1355, 1355, 2 }, { 1510, 1510, 2 },
    { 1210, 1210, 3 }, { 1265, 1265, 3 }, { 1360, 1360, 3 }, { 1600, 1600, 3 }, { 1605, 1605, 3 }, { 1620, 1620, 3 },
    { 1650, 1666, 3 } };
const RouteNumberEntryFDTA kChinaOld[] = { { 1, 1, 2 }, { 2, 2, 3 }, { 3, 3, 4 }, { 4, 4, 1 }, { 5, 6, 5 } };
const RouteNumberEntryFDTA kChinaNew[] = { { 1800, 1800, 2 }, { 1805, 1805, 3 }, { 1810, 1810, 4 }, { 1815, 1815, 1 },
    { 1820, 1820, 5 }, { 1825, 1825, 5 } };
const RouteNumberEntryFDTA kCroatiaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 5, 4 } };
const RouteNumberEntryFDTA kCroatiaNew[] = { { 5, 5, 1 }, { 2900, 2900, 3 }, { 2905, 2905, 4 }, { 2910, 2910, 2 } };
// Type 3 is settled by CzechRepublicText and can become 3, 4 or 5, or 0 for an unknown text; the
// newer coding does the same for 1905.
const RouteNumberEntryFDTA kCzechRepublicOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, T } };
const RouteNumberEntryFDTA kCzechRepublicNew[]
    = { { 5, 5, 1 }, { 1900, 1900, 2 }, { 1905, 1905, T }, { 1910, 1910, 2 } };
const RouteNumberEntryFDTA kDenmarkOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 2 } };
const RouteNumberEntryFDTA kDenmarkNew[] = { { 5, 5, 1 }, { 2100, 2100, 2 }, { 2105, 2105, 3 }, { 2110, 2110, 3 } };
const RouteNumberEntryFDTA kEstoniaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kEstoniaNew[] = { { 5, 5, 1 }, { 2300, 2300, 2 }, { 2305, 2305, 3 } };
const RouteNumberEntryFDTA kFinlandOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 5, 5 } };
const RouteNumberEntryFDTA kFinlandNew[]
    = { { 5, 5, 1 }, { 2400, 2400, 2 }, { 2405, 2405, 3 }, { 2410, 2410, 4 }, { 2415, 2415, 5 } };
const RouteNumberEntryFDTA kFranceOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
const RouteNumberEntryFDTA kFranceNew[] = { { 5, 5, 1 }, { 2500, 2500, 2 }, { 2505, 2505, 3 }, { 2510, 2510, 4 } };
// The same number can mean different classes in the two codings: type 5 gives 4 here and 1 in
// kGermanyNew. The map release therefore has to choose the table before the type is looked up.
const RouteNumberEntryFDTA kGermanyOld[]
    = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 5 }, { 5, 6, 4 }, { 7, 8, 5 } };
const RouteNumberEntryFDTA kGermanyNew[] = { { 5, 5, 1 }, { 2000, 2000, 2 }, { 2005, 2005, 3 }, { 2010, 2010, 4 },
    { 2015, 2015, 5 }, { 2020, 2020, 5 }, { 2025, 2025, 4 } };
const RouteNumberEntryFDTA kGreatBritainOld[] = { { 1, 1, 1 }, { 2, 2, T }, { 3, 3, 2 }, { 4, 4, T } };
const RouteNumberEntryFDTA kGreatBritainNew[]
    = { { 5, 5, 1 }, { 2600, 2600, T }, { 2605, 2605, 2 }, { 2610, 2610, T } };
const RouteNumberEntryFDTA kGreeceOld[] = { { 1, 1, 1 }, { 2, 3, 2 } };
const RouteNumberEntryFDTA kGreeceNew[] = { { 5, 5, 1 }, { 2700, 2700, 2 }, { 2705, 2705, 2 } };
const RouteNumberEntryFDTA kHungaryOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
const RouteNumberEntryFDTA kHungaryNew[] = { { 5, 5, 1 }, { 3000, 3000, 2 }, { 3005, 3005, 3 }, { 3010, 3010, 4 } };
const RouteNumberEntryFDTA kIrelandOld[] = { { 1, 2, 1 }, { 3, 3, 2 }, { 4, 4, 3 } };
// Type 5 has a row with class 0. The result equals that of an unknown type, but the row keeps it
// out of the log.
const RouteNumberEntryFDTA kIrelandNew[] = { { 5, 5, 0 }, { 3100, 3100, 1 }, { 3105, 3105, 2 }, { 3110, 3110, 3 } };
const RouteNumberEntryFDTA kItalyOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 8, 4 } };
// The 9999 row gives 0 quietly, where a type without a row would log the unknown message. The
// newer Netherlands, Russia, Slovenia and USA tables treat 9999 in the same way.
const RouteNumberEntryFDTA kItalyNew[] = { { 5, 5, 1 }, { 3200, 3200, 2 }, { 3205, 3205, 3 }, { 3210, 3210, 4 },
    { 3215, 3215, 4 }, { 3220, 3220, 4 }, { 3225, 3225, 4 }, { 9999, 9999, 0 } };
// Type 4 holds 4 | 0x100 = 0x104, so it is logged as not supported and still gives 4.
const RouteNumberEntryFDTA kLatviaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 | NS } };
const RouteNumberEntryFDTA kLatviaNew[] = { { 5, 5, 1 }, { 3600, 3600, 2 }, { 3605, 3605, 3 } };
const RouteNumberEntryFDTA kLiechtensteinOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kLiechtensteinNew[] = { { 5, 5, 1 }, { 1700, 1700, 2 }, { 1705, 1705, 3 } };
const RouteNumberEntryFDTA kLithuaniaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, T } };
const RouteNumberEntryFDTA kLithuaniaNew[] = { { 5, 5, 1 }, { 3400, 3400, 2 }, { 3405, 3405, T } };
const RouteNumberEntryFDTA kLuxembourgOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
const RouteNumberEntryFDTA kLuxembourgNew[]
    = { { 5, 5, 1 }, { 3500, 3500, 2 }, { 3505, 3505, 3 }, { 3510, 3510, 4 }, { 3515, 3515, 2 } };
const RouteNumberEntryFDTA kMacedoniaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kMacedoniaNew[] = { { 5, 5, 1 }, { 3700, 3700, 2 }, { 3705, 3705, 3 } };
const RouteNumberEntryFDTA kMalaysiaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kMalaysiaNew[] = { { 3900, 3900, 2 }, { 3905, 3905, 1 }, { 3910, 3910, 3 } };
const RouteNumberEntryFDTA kMaltaNew[] = { { 3800, 3800, 1 }, { 3805, 3805, 2 }, { 3810, 3810, 3 } };
const RouteNumberEntryFDTA kMexicoOld[] = { { 1, 1, 1 }, { 2, 2, 2 } };
const RouteNumberEntryFDTA kMexicoNew[] = { { 3650, 3650, 1 }, { 3655, 3655, 2 } };
const RouteNumberEntryFDTA kMoldovaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
// The numbers 900 and 905 also appear with the same classes in the Belarus and Ukraine tables; the
// three are separate copies, so an edit to one leaves the others as they are.
const RouteNumberEntryFDTA kMoldovaNew[] = { { 5, 5, 1 }, { 900, 900, 2 }, { 905, 905, 3 } };
const RouteNumberEntryFDTA kMonacoOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
// The same rows as kFranceNew, kept as a separate array.
const RouteNumberEntryFDTA kMonacoNew[] = { { 5, 5, 1 }, { 2500, 2500, 2 }, { 2505, 2505, 3 }, { 2510, 2510, 4 } };
// Both Montenegro tables have the same rows as the two Serbia tables.
const RouteNumberEntryFDTA kMontenegroOld[] = { { 1, 1, 1 }, { 2, 5, 2 } };
const RouteNumberEntryFDTA kMontenegroNew[]
    = { { 5, 5, 1 }, { 4600, 4600, 2 }, { 4605, 4605, 2 }, { 4610, 4610, 2 }, { 4615, 4615, 2 } };
const RouteNumberEntryFDTA kNetherlandsOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 5, 6 } };
const RouteNumberEntryFDTA kNetherlandsNew[]
    = { { 5, 5, 1 }, { 4000, 4000, 2 }, { 4005, 4005, 3 }, { 4010, 4010, 4 }, { 4015, 4015, 5 }, { 9999, 9999, 0 } };
const RouteNumberEntryFDTA kNorwayOld[] = { { 1, 1, 1 }, { 2, 3, 2 }, { 4, 4, 3 } };
const RouteNumberEntryFDTA kNorwayNew[] = { { 5, 5, 1 }, { 4105, 4105, 2 }, { 4110, 4110, 2 } };
const RouteNumberEntryFDTA kPolandOld[] = { { 1, 1, 1 }, { 2, 2, T }, { 3, 3, 5 } };
const RouteNumberEntryFDTA kPolandNew[] = { { 5, 5, 1 }, { 4200, 4200, T }, { 4205, 4205, 5 } };
// Classes 3 and 4 can be reached in two ways: from the type alone (3 and 4) or through
// PortugalText for type 2 with an "IP" or "IC" text.
const RouteNumberEntryFDTA kPortugalOld[]
    = { { 1, 1, 1 }, { 2, 2, T }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 6, 5 }, { 7, 8, 6 } };
const RouteNumberEntryFDTA kPortugalNew[] = { { 5, 5, 1 }, { 4300, 4300, T }, { 4305, 4305, 3 }, { 4310, 4310, 4 },
    { 4315, 4315, 5 }, { 4320, 4320, 5 }, { 4325, 4325, 6 }, { 4330, 4330, 6 } };
const RouteNumberEntryFDTA kRomaniaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 5, 4 } };
const RouteNumberEntryFDTA kRomaniaNew[] = { { 5, 5, 1 }, { 705, 705, 2 }, { 4400, 4400, 4 } };
// One T row covers types 2 to 5, which are also the types RussiaText has messages for.
const RouteNumberEntryFDTA kRussiaOld[] = { { 1, 1, 1 }, { 2, 5, T } };
const RouteNumberEntryFDTA kRussiaNew[]
    = { { 5, 5, 1 }, { 4500, 4500, 2 }, { 4505, 4505, 5 }, { 4510, 4510, 3 }, { 4515, 4515, 6 }, { 9999, 9999, 0 } };
const RouteNumberEntryFDTA kSanMarinoOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 7, 4 } };
// Shared by San Marino and the Vatican. It equals kItalyNew without the 9999 row, so there 9999 is
// logged as unknown; the class is 0 in either case.
const RouteNumberEntryFDTA kItalianNew[] = { { 5, 5, 1 }, { 3200, 3200, 2 }, { 3205, 3205, 3 }, { 3210, 3210, 4 },
    { 3215, 3215, 4 }, { 3220, 3220, 4 }, { 3225, 3225, 4 } };
const RouteNumberEntryFDTA kSaudiArabiaOld[] = { { 1, 2, 1 }, { 3, 3, 2 }, { 4, 5, 3 } };
const RouteNumberEntryFDTA kSaudiArabiaNew[]
    = { { 4750, 4750, 1 }, { 4755, 4755, 1 }, { 4760, 4760, 2 }, { 4765, 4765, 3 }, { 4770, 4770, 3 } };
const RouteNumberEntryFDTA kSerbiaOld[] = { { 1, 1, 1 }, { 2, 5, 2 } };
const RouteNumberEntryFDTA kSerbiaNew[]
    = { { 5, 5, 1 }, { 4600, 4600, 2 }, { 4605, 4605, 2 }, { 4610, 4610, 2 }, { 4615, 4615, 2 } };
const RouteNumberEntryFDTA kSlovakiaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, T } };
const RouteNumberEntryFDTA kSlovakiaNew[] = { { 5, 5, 1 }, { 4800, 4800, 2 }, { 4805, 4805, T } };
const RouteNumberEntryFDTA kSloveniaOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 6, 5 } };
const RouteNumberEntryFDTA kSloveniaNew[]
    = { { 5, 5, 1 }, { 4900, 4900, 2 }, { 4905, 4905, 3 }, { 4910, 4910, 5 }, { 9999, 9999, 0 } };
const RouteNumberEntryFDTA kSpainOld[]
    = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 5, 5 }, { 6, 6, 6 } };
// Each table is scanned alone, so a number shared by two countries may give different classes, as
// type 5 does in Ireland (0) and here (1).
const RouteNumberEntryFDTA kSpainNew[]
    = { { 5, 5, 1 }, { 200, 200, 2 }, { 2200, 2200, 3 }, { 2205, 2205, 4 }, { 2210, 2210, 5 }, { 2215, 2215, 6 } };
const RouteNumberEntryFDTA kSwedenOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kSwedenNew[] = { { 5, 5, 1 }, { 5000, 5000, 2 }, { 5005, 5005, 3 } };
const RouteNumberEntryFDTA kSwitzerlandOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
// Switzerland and Liechtenstein have equal rows in both codings, held in separate arrays.
const RouteNumberEntryFDTA kSwitzerlandNew[] = { { 5, 5, 1 }, { 1700, 1700, 2 }, { 1705, 1705, 3 } };
// Type 2 gives 1 without a look at the text; types 1, 3 and 4 go to ThailandText, which treats
// type 1 differently from the other two.
const RouteNumberEntryFDTA kThailandOld[] = { { 1, 1, T }, { 2, 2, 1 }, { 3, 3, T }, { 4, 4, T } };
const RouteNumberEntryFDTA kThailandNew[]
    = { { 5100, 5100, 1 }, { 5105, 5105, 1 }, { 5110, 5110, T }, { 5115, 5115, 4 }, { 5120, 5120, 3 } };
const RouteNumberEntryFDTA kTurkeyOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 } };
const RouteNumberEntryFDTA kTurkeyNew[] = { { 5, 5, 1 }, { 5200, 5200, 2 }, { 5205, 5205, 3 }, { 5210, 5210, 4 } };
const RouteNumberEntryFDTA kUkraineOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kUkraineNew[] = { { 5, 5, 1 }, { 900, 900, 2 }, { 905, 905, 3 } };
const RouteNumberEntryFDTA kUAEOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
const RouteNumberEntryFDTA kUAENew[] = { { 300, 300, 1 }, { 305, 305, 2 }, { 310, 310, 3 } };
// Types 45 and 47 give 4 like their neighbours, but through USAText, which logs the text as well.
// The gaps, such as 7 to 10 or 49 to 50, are unknown types and give a logged 0.
const RouteNumberEntryFDTA kUSAOld[] = { { 1, 6, 1 }, { 11, 20, 2 }, { 21, 33, 3 }, { 41, 44, 4 }, { 45, 45, T },
    { 46, 46, 4 }, { 47, 47, T }, { 48, 48, 4 }, { 51, 51, 4 }, { 61, 63, 4 }, { 71, 73, 4 }, { 98, 99, 4 } };
// No type is covered twice, so the order of the rows is free. Type 8133 needs its own row, as it
// gives 3 between the ranges 8100 to 8132 and 8134 to 8138, which give 4. A number between rows is
// not rounded to a neighbour: 5506 lies in 5505 to 5507 and gives 3, but 5508 is logged and gives
// 0.
const RouteNumberEntryFDTA kUSANew[] = { { 9999, 9999, 0 },
    // Interstates and US highways.
    { 5400, 5400, 1 }, { 5405, 5405, 1 }, { 5410, 5410, 1 }, { 5415, 5415, 1 }, { 5420, 5420, 1 }, { 5425, 5425, 1 },
    { 5426, 5426, 1 }, { 5430, 5430, 1 }, { 5450, 5450, 2 }, { 5455, 5455, 2 }, { 5460, 5460, 2 }, { 5465, 5465, 2 },
    { 5470, 5470, 2 }, { 5475, 5475, 2 }, { 5480, 5480, 2 }, { 5485, 5485, 2 }, { 8055, 8055, 4 }, { 8060, 8060, 4 },
    { 8065, 8065, 4 }, { 8100, 8132, 4 }, { 8134, 8138, 4 }, { 8200, 8200, 4 }, { 8205, 8205, 4 }, { 8210, 8210, 4 },
    { 8215, 8215, 4 }, { 8220, 8220, 4 }, { 8225, 8225, 4 }, { 8300, 8303, 4 }, { 8133, 8133, 3 }, { 8183, 8198, 3 },
    // The state routes.
    { 5500, 5500, 3 }, { 5505, 5507, 3 }, { 5510, 5510, 3 }, { 5550, 5550, 3 }, { 5600, 5600, 3 }, { 5605, 5605, 3 },
    { 5610, 5610, 3 }, { 5630, 5630, 3 }, { 5635, 5635, 3 }, { 5650, 5650, 3 }, { 5655, 5655, 3 }, { 5660, 5660, 3 },
    { 5663, 5663, 3 }, { 5665, 5665, 3 }, { 5670, 5670, 3 }, { 5700, 5700, 3 }, { 5705, 5705, 3 }, { 5710, 5710, 3 },
    { 5750, 5750, 3 }, { 5755, 5755, 3 }, { 5760, 5760, 3 }, { 5800, 5800, 3 }, { 5850, 5850, 3 }, { 5855, 5855, 3 },
    { 5860, 5860, 3 }, { 5865, 5865, 3 }, { 5870, 5870, 3 }, { 5875, 5875, 3 }, { 5900, 5900, 3 }, { 5950, 5950, 3 },
    { 5955, 5955, 3 }, { 5960, 5960, 3 }, { 5965, 5965, 3 }, { 6000, 6000, 3 }, { 6005, 6005, 3 }, { 6010, 6011, 3 },
    { 6015, 6015, 3 }, { 6017, 6017, 3 }, { 6020, 6020, 3 }, { 6050, 6050, 3 }, { 6100, 6100, 3 }, { 6105, 6105, 3 },
    { 6110, 6110, 3 }, { 6150, 6150, 3 }, { 6153, 6153, 3 }, { 6155, 6155, 3 }, { 6200, 6200, 3 }, { 6205, 6205, 3 },
    { 6210, 6210, 3 }, { 6250, 6250, 3 }, { 6300, 6300, 3 }, { 6305, 6305, 3 }, { 6310, 6310, 3 }, { 6350, 6350, 3 },
    { 6355, 6355, 3 }, { 6360, 6360, 3 }, { 6365, 6365, 3 }, { 6370, 6370, 3 }, { 6400, 6400, 3 }, { 6405, 6405, 3 },
    { 6410, 6410, 3 }, { 6415, 6415, 3 }, { 6420, 6420, 3 }, { 6450, 6450, 3 }, { 6455, 6455, 3 }, { 6460, 6460, 3 },
    { 6500, 6500, 3 }, { 6505, 6505, 3 }, { 6510, 6510, 3 }, { 6550, 6550, 3 }, { 6555, 6555, 3 }, { 6600, 6600, 3 },
    { 6605, 6605, 3 }, { 6610, 6610, 3 }, { 6650, 6650, 3 }, { 6655, 6655, 3 }, { 6700, 6701, 3 }, { 6705, 6705, 3 },
    { 6710, 6710, 3 }, { 6715, 6715, 3 }, { 6750, 6750, 3 }, { 6755, 6755, 3 }, { 6760, 6760, 3 }, { 6765, 6765, 3 },
    { 6800, 6800, 3 }, { 6805, 6805, 3 }, { 6850, 6850, 3 }, { 6855, 6855, 3 }, { 6860, 6860, 3 }, { 6875, 6875, 3 },
    { 6880, 6880, 3 }, { 6885, 6885, 3 }, { 6900, 6900, 3 }, { 6950, 6950, 3 }, { 6955, 6955, 3 }, { 7000, 7000, 3 },
    { 7005, 7005, 3 }, { 7010, 7010, 3 }, { 7015, 7015, 3 }, { 7050, 7050, 3 }, { 7055, 7055, 3 }, { 7060, 7060, 3 },
    { 7070, 7070, 3 }, { 7075, 7075, 3 }, { 7100, 7101, 3 }, { 7105, 7105, 3 }, { 7135, 7135, 3 }, { 7140, 7140, 3 },
    { 7150, 7151, 3 }, { 7155, 7155, 3 }, { 7160, 7160, 3 }, { 7175, 7175, 3 }, { 7200, 7200, 3 }, { 7205, 7205, 3 },
    { 7210, 7210, 3 }, { 7250, 7250, 3 }, { 7255, 7255, 3 }, { 7265, 7265, 3 }, { 7300, 7301, 3 }, { 7305, 7306, 3 },
    { 7310, 7310, 3 }, { 7314, 7315, 3 }, { 7350, 7350, 3 }, { 7355, 7355, 3 }, { 7360, 7360, 3 }, { 7400, 7400, 3 },
    { 7405, 7405, 3 }, { 7410, 7410, 3 }, { 7415, 7415, 3 }, { 7435, 7435, 3 }, { 7440, 7440, 3 }, { 7450, 7450, 3 },
    { 7500, 7500, 3 }, { 7505, 7505, 3 }, { 7510, 7511, 3 }, { 7515, 7515, 3 }, { 7550, 7551, 3 }, { 7555, 7555, 3 },
    { 7560, 7560, 3 }, { 7600, 7600, 3 }, { 7605, 7606, 3 }, { 7608, 7608, 3 }, { 7610, 7610, 3 }, { 7650, 7650, 3 },
    { 7655, 7655, 3 }, { 7660, 7660, 3 }, { 7665, 7665, 3 }, { 7670, 7670, 3 }, { 7673, 7673, 3 }, { 7675, 7675, 3 },
    { 7680, 7681, 3 }, { 7685, 7685, 3 }, { 7700, 7700, 3 }, { 7750, 7750, 3 }, { 7800, 7800, 3 }, { 7805, 7805, 3 },
    { 7810, 7810, 3 }, { 7815, 7815, 3 }, { 7820, 7820, 3 }, { 7850, 7850, 3 }, { 7852, 7852, 3 }, { 7855, 7855, 3 },
    { 7900, 7900, 3 }, { 7905, 7905, 3 }, { 7907, 7907, 3 }, { 7910, 7910, 3 }, { 7950, 7950, 3 }, { 7955, 7955, 3 },
    { 8000, 8000, 3 }, { 8005, 8005, 3 }, { 8050, 8050, 3 } };
const RouteNumberEntryFDTA kVaticanOld[] = { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 7, T } };

} // namespace

// A rule set keeps pointers to the tables above, and CountrySettingsFDTA stores the address of the
// set it is given, so the sets must exist as long as the settings objects do. Both codings log the
// same text here, so a log line does not tell which table was used.
const RouteNumberRulesFDTA kAlbania = Tables(Coding(kAlbaniaOld, "In Albania unknown Route Number Type = %u"),
    Coding(kAlbaniaNew, "In Albania unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kAndorra = Tables(Coding(kAndorraOld, "In Andorra unknown Route Number Type = %u"),
    Coding(kAndorraNew, "In Andorra unknown Route Number Type = %u"));
// The text test belongs to the rule set and not to a coding; it would also be used for the newer
// table if a row there were marked T.
const RouteNumberRulesFDTA kAustralia = Tables(Coding(kAustraliaOld, "In Australia unknown Route Number Type = %u"),
    Coding(kAustraliaNew, "In Australia unknown Route Number Type = %u"), AustraliaText);
const RouteNumberRulesFDTA kAustria = Tables(Coding(kAustriaOld, "In Austria unknown Route Number Type = %u"),
    Coding(kAustriaNew, "In Austria unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kBelarus = Tables(Coding(kBelarusOld, "In Belarus unknown Route Number Type = %u"),
    Coding(kBelarusNew, "In Belarus unknown Route Number Type = %u"));
// No row of Belgium is marked T, so the text test is null. The last message is needed because of
// the NS row for type 7.
const RouteNumberRulesFDTA kBelgium = Tables(Coding(kBelgiumOld, "In Belgium unknown Route Number Type = %u"),
    Coding(kBelgiumNew, "In Belgium unknown Route Number Type = %u"), nullptr,
    "Not supported in TeleAtlas 2008.01 Belgium: Route Number Type = %u");
const RouteNumberRulesFDTA kBosnia
    = Tables(Coding(kBosniaOld, "In Bosnia and Herzogovina unknown Route Number Type = %u"),
        Coding(kBosniaNew, "In Bosnia and Herzogovina unknown Route Number Type = %u"));
// The older coding is reported before it is classified as the newer one.
const RouteNumberRulesFDTA kBrunei
    = Tables(Coding(kBruneiEntries, "In Brunei unknown Route Number = %s", "SettingsBruneiFDTA", 62),
        Coding(kBruneiEntries, "In Brunei unknown Route Number = %s"));
const RouteNumberRulesFDTA kBulgaria = Tables(Coding(kBulgariaOld, "In Bulgaria unknown Route Number Type = %u"),
    Coding(kBulgariaNew, "In Bulgaria unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kCanada = Tables(Coding(kCanadaOld, "In Canada unknown Route Number Type = %u"),
    Coding(kCanadaNew, "In Canada unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kChina = Tables(Coding(kChinaOld, "In China unknown Route Number Type = %u"),
    Coding(kChinaNew, "In China unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kCroatia = Tables(Coding(kCroatiaOld, "In Croatia false taRouteNumberType = %u"),
    Coding(kCroatiaNew, "In Croatia false taRouteNumberType = %u"));
const RouteNumberRulesFDTA kCzechRepublic
    = Tables(Coding(kCzechRepublicOld, "In CzechRepublic unknown Route Number Type = %u"),
        Coding(kCzechRepublicNew, "In CzechRepublic unknown Route Number Type = %u"), CzechRepublicText);
const RouteNumberRulesFDTA kDenmark = Tables(Coding(kDenmarkOld, "In Denmark unknown Route Number Type = %u"),
    Coding(kDenmarkNew, "In Denmark unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kEstonia = Tables(Coding(kEstoniaOld, "In Estonia unknown Route Number Type = %u"),
    Coding(kEstoniaNew, "In Estonia unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kFinland = Tables(Coding(kFinlandOld, "In Finland unknown Route Number Type = %u"),
    Coding(kFinlandNew, "In Finland unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kFrance = Tables(Coding(kFranceOld, "In France unknown Route Number Type = %u"),
    Coding(kFranceNew, "In France unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kGermany = Tables(Coding(kGermanyOld, "In Germany unknown Route Number Type = %u"),
    Coding(kGermanyNew, "In Germany unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kGreatBritain
    = Tables(Coding(kGreatBritainOld, "In GreatBritain unknown Route Number Type = %u"),
        Coding(kGreatBritainNew, "In GreatBritain unknown Route Number Type = %u"), GreatBritainText);
const RouteNumberRulesFDTA kGreece = Tables(Coding(kGreeceOld, "In Greece unknown Route Number Type = %u"),
    Coding(kGreeceNew, "In Greece unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kHungary = Tables(Coding(kHungaryOld, "In Hungary unknown Route Number Type = %u"),
    Coding(kHungaryNew, "In Hungary unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kIreland = Tables(Coding(kIrelandOld, "In Ireland unknown Route Number Type = %u"),
    Coding(kIrelandNew, "In Ireland unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kItaly = Tables(Coding(kItalyOld, "In Italy unknown Route Number Type = %u"),
    Coding(kItalyNew, "In Italy unknown Route Number Type = %u"));
// Type 4 of the older coding uses the last message and still returns its class. Belgium and Latvia
// are the only sets with such rows.
const RouteNumberRulesFDTA kLatvia = Tables(Coding(kLatviaOld, "In Latvia false taRouteNumberType = %u"),
    Coding(kLatviaNew, "In Latvia false taRouteNumberType = %u"), nullptr,
    "Not supported in TeleAtlas 2008.01 Latvia: Route Number Type = %u");
const RouteNumberRulesFDTA kLiechtenstein
    = Tables(Coding(kLiechtensteinOld, "In Lichtenstein unknown Route Number Type = %u"),
        Coding(kLiechtensteinNew, "In Lichtenstein unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kLithuania = Tables(Coding(kLithuaniaOld, "In Lithuania unknown Route Number Type = %u"),
    Coding(kLithuaniaNew, "In Lithuania unknown Route Number Type = %u"), LithuaniaText);
const RouteNumberRulesFDTA kLuxembourg = Tables(Coding(kLuxembourgOld, "In Luxemburg unknown Route Number Type = %u"),
    Coding(kLuxembourgNew, "In Luxemburg unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMacedonia = Tables(Coding(kMacedoniaOld, "In Macedonia unknown Route Number Type = %u"),
    Coding(kMacedoniaNew, "In Macedonia unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMalaysia = Tables(Coding(kMalaysiaOld, "In Malaysia unknown Route Number Type = %u"),
    Coding(kMalaysiaNew, "In Malaysia unknown Route Number Type = %u"));
// The older coding has no table: every type is reported and gives 0 without a log line.
const RouteNumberRulesFDTA kMalta = Tables(
    { nullptr, 0, nullptr, "SettingsMaltaFDTA", 81 }, Coding(kMaltaNew, "In Malta unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMexico = Tables(Coding(kMexicoOld, "In Mexico unknown Route Number Type = %u"),
    Coding(kMexicoNew, "In Mexico unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMoldova
    = Tables(Coding(kMoldovaOld, "In Moldavia (Moldova) unknown Route Number Type = %u"),
        Coding(kMoldovaNew, "In Moldavia (Moldova) unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMonaco = Tables(Coding(kMonacoOld, "In Monaco unknown Route Number Type = %u"),
    Coding(kMonacoNew, "In Monaco unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kMontenegro = Tables(Coding(kMontenegroOld, "In Montenegro unknown Route Number Type = %u"),
    Coding(kMontenegroNew, "In Montenegro unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kNetherlands
    = Tables(Coding(kNetherlandsOld, "In Netherlands unknown Route Number Type = %u"),
        Coding(kNetherlandsNew, "In Netherlands unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kNorway = Tables(Coding(kNorwayOld, "In Norway unknown Route Number Type = %u"),
    Coding(kNorwayNew, "In Norway unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kPoland = Tables(Coding(kPolandOld, "In Poland false Route Number Type = %u"),
    Coding(kPolandNew, "In Poland false Route Number Type = %u"), PolandText);
const RouteNumberRulesFDTA kPortugal = Tables(Coding(kPortugalOld, "In Portugal unknown Route Number Type = %u"),
    Coding(kPortugalNew, "In Portugal unknown Route Number Type = %u"), PortugalText);
const RouteNumberRulesFDTA kRomania = Tables(Coding(kRomaniaOld, "In Romania unknown Route Number Type = %u"),
    Coding(kRomaniaNew, "In Romania unknown Route Number Type = %u"));
// The newer message has "%s", so Classify logs the route number text for an unknown type; the
// older one has "%u" and logs the type. The placeholder alone decides this, so it has to fit the
// argument wanted.
const RouteNumberRulesFDTA kRussia = Tables(Coding(kRussiaOld, "In Russia unknown Route Number Type = %u"),
    Coding(kRussiaNew, "In Russia unknown Route Number = %s"), RussiaText);
// San Marino and the Vatican use the same newer table with different messages. In the older coding
// both give 4 for types 4 to 7, but only the Vatican logs 5 to 7.
const RouteNumberRulesFDTA kSanMarino = Tables(Coding(kSanMarinoOld, "In San Marino unknown Route Number Type = %u"),
    Coding(kItalianNew, "In San Marino unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSaudiArabia
    = Tables(Coding(kSaudiArabiaOld, "In Saudi Arabia unknown Route Number Type = %u"),
        Coding(kSaudiArabiaNew, "In Saudi Arabia unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSerbia = Tables(Coding(kSerbiaOld, "In Serbia unknown Route Number Type = %u"),
    Coding(kSerbiaNew, "In Serbia unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSlovakia = Tables(Coding(kSlovakiaOld, "In Slovak Republic unknown Route Number Type = %u"),
    Coding(kSlovakiaNew, "In Slovak Republic unknown Route Number Type = %u"), SlovakiaText);
const RouteNumberRulesFDTA kSlovenia = Tables(Coding(kSloveniaOld, "In Slovenia unknown Route Number Type = %u"),
    Coding(kSloveniaNew, "In Slovenia unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSpain = Tables(Coding(kSpainOld, "In Spain unknown Route Number Type = %u"),
    Coding(kSpainNew, "In Spain unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSweden = Tables(Coding(kSwedenOld, "In Sweden unknown Route Number Type = %u"),
    Coding(kSwedenNew, "In Sweden unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kSwitzerland
    = Tables(Coding(kSwitzerlandOld, "In Switzerland unknown Route Number Type = %u"),
        Coding(kSwitzerlandNew, "In Switzerland unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kThailand = Tables(Coding(kThailandOld, "In Thailand unknown Route Number Type = %u"),
    Coding(kThailandNew, "In Thailand unknown Route Number Type = %u"), ThailandText);
const RouteNumberRulesFDTA kTurkey = Tables(Coding(kTurkeyOld, "In Turkey unknown Route Number Type = %u"),
    Coding(kTurkeyNew, "In Turkey unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kUkraine = Tables(Coding(kUkraineOld, "In Ukraine unknown Route Number Type = %u"),
    Coding(kUkraineNew, "In Ukraine unknown Route Number Type = %u"));
const RouteNumberRulesFDTA kUAE = Tables(Coding(kUAEOld, "In United Arab Emirates unknown Route Number Type = %u"),
    Coding(kUAENew, "In United Arab Emirates unknown Route Number Type = %u"));
// USAText applies to the older coding only, since no row in kUSANew is marked T.
const RouteNumberRulesFDTA kUSA = Tables(Coding(kUSAOld, "In USA unknown Route Number Type = %u"),
    Coding(kUSANew, "In USA unknown Route Number Type = %u"), USAText);
const RouteNumberRulesFDTA kVatican
    = Tables(Coding(kVaticanOld, "In Vatican City State unknown Route Number Type = %u"),
        Coding(kItalianNew, "In Vatican City State unknown Route Number Type = %u"), VaticanText);

// Gives the same class as a set with empty tables would, but without reading the map release.
const RouteNumberRulesFDTA kAlwaysZero = Short(RouteNumberRulesFDTA::AlwaysZero);
// Type 3 gives 3. The type is returned without a range check, so the result can lie outside the 1
// to 6 of the country tables.
const RouteNumberRulesFDTA kTypeItself = Short(RouteNumberRulesFDTA::TypeItself);
// Every type gives 7, a class that does not occur in any of the tables above.
const RouteNumberRulesFDTA kDefault = Short(RouteNumberRulesFDTA::Default);
// From here to kIndia each call is reported under the country's own source name and the type is
// then returned unchanged, so type 3 gives a report and 3. The sets differ only in that name.
const RouteNumberRulesFDTA kArgentina = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsArgentinaFDTA", 54);
const RouteNumberRulesFDTA kBolivia = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsBoliviaFDTA", 54);
const RouteNumberRulesFDTA kChile = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsChileFDTA", 54);
const RouteNumberRulesFDTA kColombia = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsColombiaFDTA", 54);
const RouteNumberRulesFDTA kEcuador = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsEcuadorFDTA", 54);
const RouteNumberRulesFDTA kPanama = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsPanamaFDTA", 54);
const RouteNumberRulesFDTA kParaguay = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsParaguayFDTA", 54);
const RouteNumberRulesFDTA kPeru = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsPeruFDTA", 54);
const RouteNumberRulesFDTA kUruguay = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsUruguayFDTA", 54);
const RouteNumberRulesFDTA kVenezuela = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsVenezuelaFDTA", 54);
const RouteNumberRulesFDTA kIndia = Short(RouteNumberRulesFDTA::ReportedTypeItself, "SettingsIndiaFDTA", 54);

} // namespace RouteNumberTablesFDTA
