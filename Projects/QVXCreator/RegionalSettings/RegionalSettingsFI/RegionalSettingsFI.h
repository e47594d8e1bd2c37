#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/NameTextEntry.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class DbAdministrative;
class DbString;

// The format-independent rules of a country: languages, listed route numbers, state abbreviations,
// street-type words of the name index, search texts of names, and the speed reduction of ramps. The
// defaults are those of a country without special rules; the country rule classes override what
// differs. Objects are built complete by their constructors and are read-only afterwards; the
// regional settings managers own them. Failed checks go to the assertion handler, and every
// operation still returns its documented result. The operations that read DbString records read the
// open cluster database; a reference it does not hold raises dbException.
class RegionalSettingsFI {
public:
    RegionalSettingsFI();
    virtual ~RegionalSettingsFI();

    // Whether the text is one of the country's listed route numbers (exact comparison).
    virtual bool ContainsRouteNumber(const ZtString& text) const;
    // Rewrites a route number for display; the default leaves it as it is.
    virtual void NormalizeRouteNumber(ZtString& text, uint8_t kind) const;
    // The language id of the country's names (0: none).
    virtual int32_t GetLanguageCode() const;
    // Whether the street index also looks up the street-first entry of a street.
    virtual bool UsesStreetFirstIndex() const;
    // Whether the country has a table of state or province abbreviations (m_abbreviations).
    virtual bool HasAbbreviations() const;
    // The abbreviation of a full name, compared without regard to case; an empty result (no entry,
    // or an empty one) is reported to the assertion handler.
    virtual ZtString GetAbbreviation(const ZtString& fullName) const;
    // The three word lists of the country record; each appends its words to list (the defaults add
    // nothing). No caller reads the result.
    virtual bool FillWordListA(ZtStringArray& list) const;
    virtual bool FillStreetTypeWords(ZtStringArray& list) const;
    virtual bool FillWordListB(ZtStringArray& list) const;
    // Whether the street-first handler sets street administratives.
    virtual bool SetsStreetAdministratives() const;
    // Whether an edge without official name but with route numbers counts as a street.
    virtual bool UsesRouteNumbersAsStreetNames() const;
    // Empties entries and appends one entry per name of the administrative area (kind 0, language,
    // text, transliteration). A null list, or an area without names, is reported to the assertion
    // handler. Returns false.
    virtual bool GetNameEntries(const DbAdministrative& record, WkArrayExtL<NameTextEntry>* entries) const;
    // The name scheme written into road-name, administrative and POI cluster records.
    virtual int32_t GetNameScheme() const;
    // Appends the search texts of a name to texts: its text and its transliteration, each when not
    // empty. pair and flag are not used by the default. Returns false.
    virtual bool AddNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair, bool flag) const;
    // Whether the name index keeps names whole instead of splitting them at blanks.
    virtual bool IndexesWholeNamesOnly() const;
    // The search texts of a street name; the default is AddNameTexts with the flag false.
    virtual bool AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const;
    // The speed of a ramp reduced by the country's rule; the default is 4 * speed / 5 (unsigned,
    // truncated) whatever the edge length.
    virtual uint32_t AdjustSpeed(uint32_t speed, uint32_t length) const;
    virtual int32_t GetRuleVariant() const;
    // AddNameTexts with the flag true.
    virtual bool AddNameTextsAlternative(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const;
    // Whether the complex-intersection test of the routing edges looks at combined line features.
    virtual bool ExaminesCombinedLineFeatures() const;
    // Which house numbers the road-name block keeps: 0 ranges only, 1 the point addresses and the
    // ranges of elements without point addresses, 2 both. Every country has 1.
    virtual int32_t GetHouseNumberMode() const;

    bool m_isActive = true;
    bool m_drivingSideLeft = false; // the country drives on the left
    bool m_speedInMiles = false; // the source gives speeds in miles per hour
    ZtStringArray m_routeNumbers; // the listed route numbers
    WkArrayExtL<StringPair> m_abbreviations; // full name (m_key) and abbreviation (m_value), in order

protected:
    // Appends route numbers to m_routeNumbers. A number ending in '*' is followed by its twin
    // written in the Cyrillic letters of the same look (Е, А, М, Р), or in Greek letters (Ε) when
    // greek is set.
    void AddRouteNumbers(std::initializer_list<const char*> numbers, bool greek = false);
    // Appends the pairs (key, abbreviation) to m_abbreviations.
    void AddAbbreviations(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs);
    // Keeps what follows the first "-" of a route number when the "-" is not its first character
    // ("I-95" becomes "95"; "-5" and "95" stay).
    static void KeepNumberAfterNetwork(ZtString& text);
};
