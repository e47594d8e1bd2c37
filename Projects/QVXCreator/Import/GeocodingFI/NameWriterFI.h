#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadNameSource.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class DbRoadName;
class DbString;
class RoadElemGeocodingInfoFI;
template<class T> class dbInsertBatch;

// The cache bucket of a name: h = h * 33 + c over the Latin-1 bytes c of its text, each taken as a
// signed byte, with 32-bit wrap-around.
uint32_t HashKey(const GDFName& name);

// Writes the names of the source features into the cluster database, each distinct name once, and
// assembles the DbRoadName records of routing edges. Names from NAVTEQ-family data get their capital
// marks applied and their display case normalised; the supplier classes map the three-letter language
// codes. One writer serves a stage (or a run); its cache of written names lives with it. Records are
// inserted into the open cluster database; database errors raise dbException. Inconsistent inputs are
// reported to the assertion handler and the work goes on.
class NameWriterFI {
public:
    // Decides from the configuration of the open databases whether names get capital marks and case
    // normalisation (NAVTEQ-family data); without an open cluster database, or with a configuration
    // that names no GDF database, they do not.
    NameWriterFI();
    virtual ~NameWriterFI();
    NameWriterFI(const NameWriterFI&) = delete;
    NameWriterFI& operator=(const NameWriterFI&) = delete;

    // The language id of a supplier's three-letter code and its variant flag (0 and 0 for an unknown
    // code, which is logged and reported).
    virtual uint8_t GetLanguageId(const ZtString& code, uint8_t& flag) const = 0;

    // The DbString of a name in a country; a name written before in the same country (a stored source
    // name: in any country) gives its earlier record. flag receives the name's variant flag.
    dbReference<DbString> WriteName(const GDFName& name, uint8_t countryCode, uint8_t& flag);
    // WriteName for each name, in order.
    dbArray<dbReference<DbString>> WriteNameList(const WkArrayExtL<GDFName>& names, uint8_t countryCode);
    // The same, appending each name's variant flag to flags.
    dbArray<dbReference<DbString>> WriteNameListWithFlags(
        const WkArrayExtL<GDFName>& names, uint8_t countryCode, WkArrayExtL<uint8_t>& flags);
    // Moves the first name in the language (0: the language of the country whose ISO 3166 alpha-3
    // code is countryName's text) to the front by swapping it with the first name; a name with its
    // variant flag set is never moved. flags holds one flag per reference (else reported).
    void PutPreferredLanguageFirst(dbArray<dbReference<DbString>>& references, const GDFName& countryName,
        const WkArrayExtL<uint8_t>& flags, uint8_t languageId);
    // The DbString of each route number joined with its direction ("A 7 N"). The lists must be
    // equally long (else reported; a missing direction counts as none).
    dbArray<dbReference<DbString>> WriteRouteNumberNames(
        const WkArrayExtL<GDFName>& routeNumbers, const WkArrayExtL<GDFName>& directions, uint8_t countryCode);
    // Writes the names of a road and its DbRoadName record; route numbers are stored ordered by type.
    dbReference<DbRoadName> WriteRoadName(const RoadNameSource& source);
    // The road name of a road element with the streets and units the geocoding stage collected in it;
    // its names are put first in the language of its last smallest unit. With a batch the record
    // goes there under the id it would get now, and the table holds it once the batch writes it
    // (its statement's rows gathered, or the caller's flush).
    dbReference<DbRoadName> WriteRoadName(
        const RoadElemGeocodingInfoFI& roadElement, dbInsertBatch<DbRoadName>* batch = nullptr);

    // DbCountryCode::GetIdByISO3Code, with the ids of the codes found kept until ClearCache: every
    // road name and routing edge asks for its country, and each look-up is a select.
    uint8_t GetCountryId(const ZtString& iso3Code);
    // The same for a stored text (null for none): a code found before is found without making a
    // ZtString of the text, which every routing edge's look-up did.
    uint8_t GetCountryId(const char16_t* iso3Code);

    // Logs the number of cached names ("StringMapSize:%d").
    void LogCacheSize() const;
    void ClearCache();

    // The number of names passed to WriteName, repeated ones included.
    uint32_t GetWrittenNameCount() const { return m_writtenNames; }
    // The compass direction code of a route number's direction text: N 0, E 1, S 2, W and O 3, empty
    // 4; another text is logged as a warning and gives 4.
    static uint8_t GetCompassDirection(const ZtString& direction);
    // The text with its capital marks applied: when it holds braces and as many "{" as "}", the braces
    // are dropped and the character after each "{" becomes upper case ("Mc{d}onald" gives
    // "McDonald"); otherwise it stays as it is.
    static ZtString ApplyCapitalMarks(const ZtString& text);

private:
    // WriteRoadName of either source: road holds the streets and units; the names are read in
    // place; the route numbers, their directions and types come in the order of the source and
    // are put in order of type here.
    dbReference<DbRoadName> WriteRoadNameRecord(DbRoadName& road, const WkArrayExtL<GDFName>& officialNames,
        const WkArrayExtL<GDFName>& alternateNames, const WkArrayExtL<GDFName>& additionalInfoNames,
        const GDFName& countryName, const GDFName& exitNumber, uint8_t preferredLanguage, WkArrayExtL<GDFName>& numbers,
        WkArrayExtL<GDFName>& directions, WkArrayExtL<uint8_t>& types, dbInsertBatch<DbRoadName>* batch = nullptr);

    struct CacheEntry {
        uint32_t reference = 0;
        uint8_t flag = 0;
    };

    // Takes name (made from values) and its country as the last one WriteName answered with entry.
    void Remember(const GDFName& name, uint8_t countryCode, const CacheEntry& entry);

    // Owned: the written names, keyed by the name with the country code written into it.
    WkMapExtL<GDFName, const GDFName&, CacheEntry, const CacheEntry&> m_cache;
    // The name made from values that WriteName was given last, as given, with its country and its
    // entry in m_cache: a name equal to it in the same country has the same key, and the cache
    // answers that key with the same entry until a stored name's entry is added.
    struct LastName {
        GDFName name;
        uint8_t country = 0;
        CacheEntry entry;
        bool valid = false;
    } m_last;
    // The language codes of the records that WriteName gave since the last ClearCache, by object id:
    // a road name's names are put in order by them.
    std::unordered_map<uint32_t, uint8_t> m_languages;
    std::unordered_map<std::u16string, uint8_t> m_countryIds;
    // The flags of a road name's official and additional names, for one road name at a time: kept
    // from call to call, where two lists of their own were two allocations for every road name.
    WkArrayExtL<uint8_t> m_officialFlags;
    WkArrayExtL<uint8_t> m_additionalFlags;
    uint32_t m_writtenNames = 0;
    bool m_normalizeCase = false;
    bool m_processCapitalMarks = false;
};
