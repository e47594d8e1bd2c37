/*
 * Serves fixed regional tables through static lookups by language or country id. The word list
 * getters return views of constant arrays, while the FillStreetTypeWords methods copy words into a
 * list the caller owns. Language and country ids are separate number ranges, and a country id is
 * not a dialling code either. The stop word choice and the German first-word rule are held in two
 * methods that have to agree on the countries. Nothing here changes after start, so calls need no
 * order.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// N is deduced from the array itself, so the count follows the table when words are added or
// removed. The result points to static storage: it stays valid and must not be freed.
template<int32_t N> OnBRegionalStringSettings::WordList List(const char16_t* const (&words)[N])
{
    return { words, N };
}

// Case word tables, each sorted by its first letter without regard to case (the lookup stops at
// the first entry whose first letter sorts after the word's).
const char16_t* const kBrandWords[] = { u"AC", u"ATM", u"BMW", u"FC", u"KFC", u"McDonald'", u"McDrive" };

// Only the first letters are in order (AL stands before AK), which is all the lookup needs. A new
// code has to go within its letter's group: a word with A placed after CA would be missed, because
// the search for it ends at CA.
const char16_t* const kEnglishWords[] = { u"AL", u"AK", u"AR", u"AS", u"AZ", u"CA", u"CO", u"CR", u"CT", u"DC", u"DE",
    u"FL", u"FM", u"GA", u"GU", u"HI", u"IA", u"ID", u"IL", u"IN", u"KS", u"KY", u"LA", u"MA", u"MD", u"ME", u"MH",
    u"MI", u"MN", u"MO", u"MP", u"MS", u"MT", u"NC", u"ND", u"NE", u"NH", u"NJ", u"NM", u"NV", u"NW", u"NY", u"OH",
    u"OK", u"OR", u"PA", u"PR", u"PW", u"RI", u"SC", u"SD", u"SE", u"SW", u"TN", u"TX", u"US", u"UT", u"VA", u"VI",
    u"VT", u"WA", u"WI", u"WV", u"WY" };

// Each entry is the exact spelling to keep, so small words stand in lower case beside
// abbreviations such as ZAC. Accents make separate entries, as with les and lès.
const char16_t* const kFrenchWords[] = { u"aux", u"d'", u"de", u"des", u"du", u"en", u"et", u"l'", u"la", u"le", u"ler",
    u"les", u"lès", u"N°", u"sous", u"sur", u"ZA", u"ZAC", u"ZI", u"ZUP" };

// The word with ü stands last, as that letter's code (U+00FC) lies above those of all plain
// letters. TÜV is placed by its T; the second letter plays no part in the order.
const char16_t* const kGermanWords[] = { u"AG", u"a.d.", u"a.M.", u"a.O.", u"am", u"an", u"auf", u"aus", u"bei",
    u"beim", u"das", u"der", u"die", u"e.V.", u"GmbH", u"i.d.OPf.", u"im", u"in", u"KFZ", u"o.d.T.", u"ob", u"SV",
    u"TÜV", u"um", u"vom", u"von", u"über" };

const char16_t* const kSpanishWords[] = { u"con", u"de", u"del", u"la", u"las", u"los" };

const char16_t* const kItalianWords[] = { u"a", u"al", u"alla", u"CTO", u"d'", u"de'", u"degli", u"dei", u"del",
    u"dell'", u"della", u"di", u"e", u"in", u"nei" };

const char16_t* const kPortugueseWords[] = { u"a", u"da", u"das", u"de", u"do", u"dos", u"e", u"R." };

// Index stop words by country.
const char16_t* const kCzechStopWords[] = { u"SKOLA" };

// Most words stand in both Latin and Cyrillic letters, as each entry matches one script only.
const char16_t* const kRussianStopWords[] = { u"ULITSA", u"УЛИЦА", u"PROYEZD", u"ПРОЕЗД", u"SHOSSE", u"ШОССЕ",
    u"PEREULOK", u"ПЕРЕУЛОК", u"BUL VAR", u"VAR", u"БУЛЬВАР", u"PROSPEKT", u"ПРОСПЕКТ" };

const char16_t* const kFrenchStopWords[] = { u"DES", u"DIT", u"JEAN", u"SAINT", u"SUR", u"LOIRE" };

const char16_t* const kHungarianStopWords[] = { u"UTCA" };

const char16_t* const kItalianStopWords[] = { u"CARLO", u"DEL", u"DELA", u"DELE", u"EST", u"FRANCESCO", u"GIOVANI",
    u"GIUSEPE", u"OVEST", u"PIANO", u"PIETRO", u"SAN", u"SPARSE", u"SPERONE", u"VIA" };

// GASSE is in the German list too, and countries 41 and 43 get both lists. Taking it out of one of
// them would therefore change nothing for these two.
const char16_t* const kAlpineStopWords[] = { u"GASSE", u"BUNDESTRASSE" };

// Spellings with SS and with ß are separate entries, and ß stays as it is within the upper-case
// words. Words with an umlaut are listed in their UE form only, such as BRUECKE and MUENCHEN.
const char16_t* const kGermanStopWords[] = { u"ALLEE", u"ALT", u"AUF", u"BAD", u"BEI", u"BERG", u"BRUECKE", u"BUCH",
    u"BUCHOLZ", u"BUNDESSTRASSE", u"BUNDESSTRAßE", u"CHAUSSEE", u"DAM", u"DEM", u"DEN", u"DER", u"GASSE", u"GROSS",
    u"GROß", u"HAUSEN", u"HOF", u"KLEIN", u"LANDSTRASSE", u"LANDSTRAßE", u"MAIN", u"MUENCHEN", u"NIEDER", u"NEU",
    u"NEUENDORF", u"NEUHOF", u"NEUKIRCHEN", u"NEUSTADT", u"RIED", u"OBER", u"OBERNDORF", u"PLATZ", u"RING", u"SANKT",
    u"SIEDLUNG", u"STEIG", u"STEINBACH", u"STRASE", u"STRASSE", u"STRAßE", u"WALD", u"VON", u"WEG", u"ZEILE", u"ZUM" };

// These reject a tail by its beginning, so AM MARKT is caught by AM although neither that tail nor
// AM is in the German stop list. The order is not alphabetical, so a search may not stop early.
// ÜBER, UEBER and UBER cover three ways to write one word.
const char16_t* const kGermanFirstWords[] = { u"AB", u"AM", u"AN", u"IM", u"IN", u"OB", u"UM", u"ZU", u"DER", u"VON",
    u"AUF", u"DEM", u"DEN", u"DAS", u"DIE", u"ZUR", u"BEI", u"BIS", u"DURCH", u"GEGEN", u"HINTER", u"NEBEN", u"ÜBER",
    u"UEBER", u"UBER", u"UNTER", u"UNTERM", u"VOR", u"VORM", u"ZWISCHEN", u"NACH" };

const char16_t* const kEnglishStopWords[]
    = { u"STREET", u"ROAD", u"AVENUE", u"DRIVE", u"CLOSE", u"COURT", u"TERRACE", u"WAY", u"PLACE", u"GROVE",
          u"CRESCENT", u"SQUARE", u"HILL", u"PARK", u"LANE", u"ESTATE", u"INDUSTRIAL ESTATE", u"GREEN", u"GATE",
          u"HOUSE", u"WALK", u"GARDENS", u"BRIDGE", u"VIEW", u"MOUNT", u"RISE", u"CROFT", u"MEWS", u"YARD", u"GARTH" };

const char16_t* const kSlovenianStopWords[] = { u"ULICA", u"CESTA" };

// Forms with and without the Turkish letters, such as SOKAĞI and SOKAGI, are both needed, since
// they are different texts.
const char16_t* const kTurkishStopWords[] = { u"SOKAK", u"SOKAĞ", u"SOKAGI", u"SOKAĞI", u"CADDESI", u"CADDE",
    u"BULVARI", u"YOLU", u"CIKMAZI", u"ÇIKMAZI", u"ECZANESI", u"CAMII", u"MARKET", u"ECZANE" };

// Because a whole tail is compared, ST does not cover ST E; each street type with a direction
// needs an entry of its own. The same holds for phrases such as PARKING LOT beside PARKING.
const char16_t* const kNorthAmericanStopWords[] = { u"ST", u"ST E", u"ST W", u"ST S", u"ST N", u"RD", u"RD E", u"RD W",
    u"RD S", u"RD N", u"AVE", u"AVE E", u"AVE W", u"AVE S", u"AVE N", u"DR", u"DR E", u"DR S", u"DR W", u"DR N", u"CT",
    u"FT", u"HTS", u"HLS", u"TWP", u"PL", u"LN", u"CIR", u"GLN", u"COM", u"WAY", u"BLVD", u"TRL", u"HWY", u"FWY",
    u"TER", u"PKY", u"EAST", u"WEST", u"NORTH", u"SOUTH", u"ROAD", u"CITY", u"RESTAURANT", u"SCHOOL", u"PARK",
    u"ELEMENTARY SCHOOL", u"CAFE", u"BANK", u"PIZZA", u"HOUSE", u"SERVICE", u"PHARMACY", u"AUTOMOTIVE", u"HOTEL",
    u"MOTEL", u"INN", u"CENTRE", u"MOTORS", u"LIBRARY", u"AUTO", u"DRUGS", u"PARKING", u"SHOP", u"MUSEUM", u"COFFEE",
    u"HALL", u"GROCERY", u"PARKING LOT", u"AREA", u"HOSPITAL", u"PLACE", u"CLINIC", u"AUTOMOTIVE SERVICE", u"CAR",
    u"GALLERY", u"SUPERMARKET", u"AIRPORT", u"HUT", u"PUBLIC SCHOOL", u"SUB", u"LOUNGE", u"CLUB", u"COUNTRY CLUB",
    u"GOLF CLUB", u"BAR", u"BISTRO", u"DRUG MART", u"MART", u"AUTO SERVICE", u"MARKET", u"SUBWAY" };

const char16_t* const kChineseStopWords[] = { u"ATM", u"BANK", u"BANK ATM", u"BAR", u"BIE SHU", u"BLDG", u"CAFE",
    u"CAI GUAN", u"CAN TING", u"CAR PARK", u"CHANG", u"CHE CHANG", u"DA LOU", u"DA SHA", u"DIAN", u"FEN DIAN",
    u"FEN HANG", u"HANG", u"HOTEL", u"HOUSE", u"JIA", u"JIU BA", u"JIU DIAN", u"JIU JIA", u"JIU LOU", u"LOU",
    u"RESTAURANT", u"SCHOOL", u"SHA", u"SHI", u"SHOP", u"TING", u"TING CHE CHANG", u"XIAO", u"XIAO XUE", u"XIN", u"XUE",
    u"YAO FANG", u"YING HANG", u"YOU ZHAN", u"YOU ZHI YUAN", u"YUAN", u"ZHAN", u"ZHONG XIN", u"ZHONG XUE", u"PARK" };

// The trailing space belongs to the prefix: without it, CA would also be the beginning of a word
// such as CAMINO.
const char16_t* const kUSRoutePrefixes[]
    = { u"US ", u"WY ", u"WI ", u"WV ", u"WA ", u"VA ", u"VT ", u"UT ", u"TX ", u"TN ", u"SD ", u"SC ", u"RI ", u"PA ",
          u"OR ", u"OK ", u"OH ", u"ND ", u"NC ", u"NY ", u"NM ", u"NJ ", u"NH ", u"NV ", u"NE ", u"MT ", u"MO ",
          u"MS ", u"MN ", u"MI ", u"MA ", u"MD ", u"ME ", u"LA ", u"KY ", u"KS ", u"IA ", u"IN ", u"IL ", u"ID ",
          u"HI ", u"GA ", u"FL ", u"DC ", u"DE ", u"CT ", u"CO ", u"CA ", u"AR ", u"AZ ", u"AK ", u"AL " };

// Street-type words, in the order they are added.
const char16_t* const kItalianStreetTypes[]
    = { u"PIAZETTA", u"VICOLO", u"LOCALITÁ", u"VIALE", u"VIA", u"PIAZZALE", u"PIAZZA", u"CORSO", u"STRADA" };

// Spanish and Catalan words are mixed here, for example CALLE and CARRER. VÍA and VIA are both
// listed because the accent makes them different texts.
const char16_t* const kSpanishStreetTypes[] = { u"AVENIDA", u"AVINGUDA", u"CAMINO", u"CAMÍ", u"CALLE", u"CARRER",
    u"CARRETERA", u"PAS", u"PASAJE", u"PASEO", u"PASSATGE", u"PASSEIG", u"PLAÇA", u"PLAZA", u"RAMBLA", u"RIERA",
    u"RONDA", u"RUA", u"TRAVESÍA", u"TRAVESSERA", u"TRAVESSIA", u"VÍA", u"VIA" };

const char16_t* const kFrenchStreetTypes[]
    = { u"RUE", u"IMPASSE", u"CHEMIN", u"AVENUE", u"BOULEVARD", u"ALLÉE", u"PLACE", u"ROUTE" };

const char16_t* const kPortugueseStreetTypes[] = { u"RUA", u"AVENIDA", u"ESTRADA", u"VIADUTO", u"PRAÇA", u"RODOVIA" };

// Telephone prefixes, searched in this order; the first entry of an id wins. The list keeps the
// repeated entries of 18, 52 and 58 as they were collected.
struct TelephonePrefix {
    // 0 marks the end of the table, so no country can have this id.
    uint32_t countryId;
    const char* prefix;
};
// Ids and dialling codes often differ: id 1 has +420 and id 7 has +378. Several ids share +1, so a
// prefix does not lead back to one country. New entries go before the closing { 0, nullptr }, as
// the search never gets past it. The repeated ids carry the same prefix each time, so it makes no
// difference which one is found.
const TelephonePrefix kTelephonePrefixes[] = { { 49, "+49" }, { 100, "+1" }, { 55, "+355" }, { 62, "+376" },
    { 210, "+61" }, { 18, "+375" }, { 32, "+32" }, { 87, "+387" }, { 202, "+55" }, { 59, "+359" }, { 219, "+86" },
    { 211, "+852" }, { 45, "+45" }, { 11, "+372" }, { 98, "+298" }, { 58, "+358" }, { 33, "+33" }, { 50, "+350" },
    { 30, "+30" }, { 12, "+995" }, { 44, "+44" }, { 58, "+358" }, { 91, "+91" }, { 53, "+353" }, { 39, "+39" },
    { 220, "+81" }, { 200, "+1" }, { 85, "+385" }, { 218, "+965" }, { 26, "+266" }, { 13, "+371" }, { 14, "+370" },
    { 75, "+423" }, { 52, "+352" }, { 60, "+60" }, { 56, "+356" }, { 89, "+389" }, { 52, "+352" }, { 201, "+52" },
    { 15, "+373" }, { 93, "+377" }, { 31, "+31" }, { 47, "+47" }, { 43, "+43" }, { 48, "+48" }, { 51, "+351" },
    { 10, "+1" }, { 40, "+40" }, { 16, "+7" }, { 7, "+378" }, { 214, "+966" }, { 46, "+46" }, { 41, "+41" },
    { 82, "+381" }, { 83, "+382" }, { 65, "+65" }, { 2, "+421" }, { 86, "+386" }, { 34, "+34" }, { 27, "+27" },
    { 66, "+66" }, { 212, "+886" }, { 1, "+420" }, { 90, "+90" }, { 17, "+380" }, { 36, "+36" }, { 96, "+379" },
    { 18, "+375" }, { 57, "+357" }, { 102, "+1" }, { 101, "+1345" }, { 8, "+1242" }, { 54, "+354" }, { 0, nullptr } };

// Appends without clearing the list or looking for words already in it, so a second call adds them
// all again.
template<int32_t N> bool Fill(ZtStringArray& list, const char16_t* const (&words)[N])
{
    for (const char16_t* word : words)
        list.Add(ZtString(word));
    return true;
}

} // namespace

OnBRegionalStringSettings::WordList OnBRegionalStringSettings::GetBrandWords()
{
    return List(kBrandWords);
}

// Language 0 gets the brand words, the same table as GetBrandWords.
OnBRegionalStringSettings::WordList OnBRegionalStringSettings::GetCaseWords(uint32_t languageId)
{
    switch (languageId) {
    case 0:
        return List(kBrandWords);
    case 1:
        return List(kEnglishWords);
    case 2:
        return List(kFrenchWords);
    case 3:
        return List(kGermanWords);
    case 4:
        return List(kSpanishWords);
    case 7:
        return List(kItalianWords);
    case 8:
        return List(kPortugueseWords);
    // Ids 5 and 6 end here as well. The pointer is null, so callers have to go by the count before
    // they read a word.
    default:
        return { nullptr, 0 };
    }
}

// These are exactly the countries for which GetStopWordLists hands out kGermanStopWords. A country
// added to one method has to be added to the other, or its stop list and its first-word rule come
// apart.
bool OnBRegionalStringSettings::UsesGermanStopWords(uint32_t countryId)
{
    return countryId == 41 || countryId == 43 || countryId == 49;
}

// Lists are filled from index 0 without gaps, and those from the returned number on are left as
// they were, so the caller may read only that many. The array needs room for three even though the
// compiler does not enforce the 3 in the parameter: country 41 writes them all.
int32_t OnBRegionalStringSettings::GetStopWordLists(uint32_t countryId, WordList lists[3])
{
    switch (countryId) {
    case 1:
        lists[0] = List(kCzechStopWords);
        return 1;
    case 16:
        lists[0] = List(kRussianStopWords);
        return 1;
    case 32:
    case 33:
        lists[0] = List(kFrenchStopWords);
        return 1;
    case 36:
        lists[0] = List(kHungarianStopWords);
        return 1;
    case 39:
        lists[0] = List(kItalianStopWords);
        return 1;
    case 41:
        lists[0] = List(kGermanStopWords);
        lists[1] = List(kAlpineStopWords);
        lists[2] = List(kItalianStopWords);
        return 3;
    case 43:
        lists[0] = List(kGermanStopWords);
        lists[1] = List(kAlpineStopWords);
        return 2;
    // Countries that share a language share a table, so a word added for 44 also takes effect for
    // 53. The same goes for the other grouped cases.
    case 44:
    case 53:
        lists[0] = List(kEnglishStopWords);
        return 1;
    case 49:
        lists[0] = List(kGermanStopWords);
        return 1;
    case 86:
        lists[0] = List(kSlovenianStopWords);
        return 1;
    case 90:
        lists[0] = List(kTurkishStopWords);
        return 1;
    case 100:
    case 200:
    case 210:
        lists[0] = List(kNorthAmericanStopWords);
        return 1;
    case 211:
    case 212:
    case 219:
        lists[0] = List(kChineseStopWords);
        return 1;
    default:
        return 0;
    }
}

OnBRegionalStringSettings::WordList OnBRegionalStringSettings::GetGermanFirstWords()
{
    return List(kGermanFirstWords);
}

OnBRegionalStringSettings::WordList OnBRegionalStringSettings::GetUSRoutePrefixes()
{
    return List(kUSRoutePrefixes);
}

// Id 43 gives "+43" and id 102 gives "+1". Id 0 equals the end mark, which the loop condition
// tests before the ids are compared, so it is reported like an unknown id and the null prefix is
// never used.
ZtString OnBRegionalStringSettings::GetTelephonePrefix(uint32_t countryId)
{
    for (const TelephonePrefix* entry = kTelephonePrefixes; entry->countryId != 0; entry++) {
        if (entry->countryId == countryId)
            return ZtString(entry->prefix);
    }
    WK_ASSERTION_FAILED();
    return ZtString("");
}

bool OnBRegionalStringSettings::FillStreetTypeWordsItalian(ZtStringArray& list)
{
    return Fill(list, kItalianStreetTypes);
}

// AVENIDA and RUA are Portuguese street types too, and VIA is also an Italian one. One list filled
// for several languages therefore holds such words more than once.
bool OnBRegionalStringSettings::FillStreetTypeWordsSpanish(ZtStringArray& list)
{
    return Fill(list, kSpanishStreetTypes);
}

bool OnBRegionalStringSettings::FillStreetTypeWordsFrench(ZtStringArray& list)
{
    return Fill(list, kFrenchStreetTypes);
}

bool OnBRegionalStringSettings::FillStreetTypeWordsPortuguese(ZtStringArray& list)
{
    return Fill(list, kPortugueseStreetTypes);
}
