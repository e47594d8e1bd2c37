#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrativeCluster;
class DbAlternativeAdministrative;
class DbCountry;
class DbCountryCode;
class DbOrder8;
class DbSmallestUnit;
class DbStreet;
class DbString;
class DbTimeZone;

// A name of an administrative area with its id.
struct DbAdministrativeName {
    dbReference<DbString> m_name; // the name
    int32_t m_nameId = 0; // id of the name

    DB_STRUCT_CLASS();
};

// An administrative area of the geocoding hierarchy. A set m_country marks a country, a set m_order8
// an order-8 area, a set m_alternativeAdministrative an alternative area. DbWorld lists the countries;
// every other area reaches its country through m_parent.
//
// The operations read the records they need through cursors of their own; reading through a null
// reference, or one its table does not hold, raises dbException. The walks up the parents stop where
// a parent is missing, report that to the assertion handler and give what their comments say. Lists
// that an operation fills are appended to, never emptied first.
class DbAdministrative {
public:
    dbReference<DbOrder8> m_order8; // order-8 marker, or null
    dbReference<DbAlternativeAdministrative> m_alternativeAdministrative; // alternative-area marker, or null
    dbReference<DbAdministrativeCluster> m_administrativeCluster; // its administrative cluster
    dbReference<DbCountry> m_country; // country settings, or null
    dbArray<DbAdministrativeName> m_names; // its names
    dbReference<DbAdministrative> m_parent; // the containing area, or null
    dbArray<dbReference<DbAdministrative>> m_childs; // the contained areas
    dbArray<dbReference<DbSmallestUnit>> m_smallestUnits; // its smallest units
    dbRectangle m_rect; // bounding rectangle
    dbArray<dbReference<DbString>> m_adornment; // adornment names
    int32_t m_population = 0; // population
    DbCoord m_cityCenter; // city centre
    bool m_cityCenterValid = false; // whether m_cityCenter holds a position
    bool m_cityCenterNameIsMatching = false; // city centre name matches
    int8_t m_originOfAdministrative = 0; // origin of the area
    bool m_isAnonymouse = false; // anonymous area
    bool m_isCapitalOfCountry = false; // capital of the country
    dbArray<dbReference<DbAdministrative>> m_mergedAdministratives; // areas merged into this one
    dbReference<DbTimeZone> m_timeZone; // time zone, or null
    uint8_t m_preferredLanguage = 0; // preferred language
    const char16_t* m_officialCodeHierarchy = nullptr; // official code hierarchy text

    // --- Kind and values of a loaded area ---

    bool IsCountry() const { return !m_country.isNull(); }
    bool IsOrder8() const { return !m_order8.isNull(); }
    bool IsAlternativeAdministrative() const { return !m_alternativeAdministrative.isNull(); }
    // The last ';'-separated element of m_officialCodeHierarchy as a signed integer: optional blanks
    // and sign, then decimal digits; 0 without digits, and the nearest 32-bit value beyond that range.
    int32_t GetOfficialCode() const;
    // GetOfficialCode is negative and the area is not an alternative area.
    bool HasNegativeOfficialCode() const;
    // Whether the parent is an order-8 area; false for a country or an order-8 area, and for an area
    // without parent (reported).
    bool HasOrder8Parent() const;
    // Whether the area has a city name of its own: a valid city centre, not anonymous, and no parent,
    // or a parent without one of its own, or a first name that differs from the parent's (an area or
    // parent without names counts as different).
    bool HasOwnCityName() const;
    // Appends the child to m_childs; a child that is listed already is reported and appended again.
    void AddChild(dbReference<DbAdministrative> child);

    // --- Walks up the parents ---

    // The area itself when it is a country, else the country above it; null when the parents end
    // before a country (reported).
    static dbReference<DbAdministrative> GetCountryLevel(dbReference<DbAdministrative> area);
    // The area, or its ancestor, whose parent is a country. A country is reported; so is a chain that
    // ends before a country, which gives null.
    static dbReference<DbAdministrative> GetAreaBelowCountry(dbReference<DbAdministrative> area);
    // The nearest ancestor that is an order-8 area. An alternative or order-8 area, and one without
    // parent, are reported; when the parents end before an order-8 area that is reported and the
    // area itself is returned.
    static dbReference<DbAdministrative> GetOrder8Ancestor(dbReference<DbAdministrative> area);
    // The internal country id (m_countryCode of the DbCountry) of the area's country; 0 when the
    // parents end before a country.
    static uint8_t GetCountryCodeId(dbReference<DbAdministrative> area);
    // The DbCountryCode whose m_id is the country code of the country-level area. An area that is not
    // a country is reported and gives null; a key selection of other than one record is reported and
    // gives the first selected (null for none).
    static dbReference<DbCountryCode> GetCountryCodeRecord(dbReference<DbAdministrative> area);
    // The first non-zero m_preferredLanguage of the area and its ancestors, 0 when there is none.
    static uint8_t GetPreferredLanguage(dbReference<DbAdministrative> area);
    // The centre of m_rect, each coordinate halved toward zero. A null reference is reported and gives
    // (0, 0).
    static DbCoord GetCenter(dbReference<DbAdministrative> area);
    // The m_clusterId of the area's administrative cluster and the area's position in its
    // m_administratives (-1 when it is not listed).
    static void GetClusterPosition(dbReference<DbAdministrative> area, uint32_t& clusterId, int32_t& position);

    // --- Walks down the children ---

    // For each child in order: the child when it is an order-8 area, else the child's own such
    // descendants (the walk does not go below order-8 areas).
    void CollectOrder8Descendants(dbArray<dbReference<DbAdministrative>>& areas) const;
    // The same with alternative areas.
    void CollectAlternativeDescendants(dbArray<dbReference<DbAdministrative>>& areas) const;
    // For each child that is neither order 8 nor alternative: the child, then its own such
    // descendants (marked children are left out with their subtrees).
    void CollectPlainDescendants(dbArray<dbReference<DbAdministrative>>& areas) const;
    // Every descendant, each before its own children.
    void CollectAllDescendants(dbArray<dbReference<DbAdministrative>>& areas) const;
    // The listed smallest units whose m_administrative is self (the reference of this area), in list
    // order, then those of each child in turn.
    void CollectSmallestUnits(dbReference<DbAdministrative> self, dbArray<dbReference<DbSmallestUnit>>& units) const;
    // The streets of every listed smallest unit, then those of each child in turn.
    void CollectStreets(dbArray<dbReference<DbStreet>>& streets) const;
    // The bytes that the geocoding export budgets for the area: own = 5 plus the storage sizes of its
    // names. For an order-8 area, unless ownOnly is set, own also counts 3 per smallest unit plus 4,
    // and total adds 5 per street plus 2 per unit and the own sizes of all descendants (a descendant
    // whose total differs from its own is reported). Otherwise total = own.
    static void GetStorageSize(
        dbReference<DbAdministrative> area, uint32_t& ownSize, uint32_t& totalSize, bool ownOnly);
    // Order of two areas by their m_officialCodeHierarchy, code unit by code unit, a text before its
    // extensions: -1, 0 or 1.
    static int CompareByOfficialCode(
        const dbReference<DbAdministrative>* first, const dbReference<DbAdministrative>* second);

    // --- Smallest units ---

    // The first listed smallest unit whose m_key equals key (exact code units): true with it, false
    // when none does.
    bool FindSmallestUnit(const char16_t* key, dbReference<DbSmallestUnit>& unit) const;
    // FindSmallestUnit by key; when there is none, inserts a unit with the zip and key texts and
    // m_administrative = self (this area's reference) and appends it to m_smallestUnits. True when the
    // unit existed, false when it was made. The caller writes this area back.
    bool GetOrCreateSmallestUnit(dbReference<DbAdministrative> self, const char16_t* zip, const char16_t* key,
        dbReference<DbSmallestUnit>& unit);
    // The same with one text for zip and key.
    bool GetOrCreateSmallestUnit(
        dbReference<DbAdministrative> self, const char16_t* zipAndKey, dbReference<DbSmallestUnit>& unit);

    DB_RECORD_CLASS();
};
