#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbString;
class NameIdReader;

// How names of one kind were matched against the name strings of the cluster database.
struct TmcNameCounters {
    uint32_t m_total = 0;
    uint32_t m_notFound = 0;
    uint32_t m_withoutPhoneme = 0;
};

// The name matching of one location table, by kind of name.
struct TmcNameStatistics {
    TmcNameCounters m_locationNames; // N1ID of the points
    TmcNameCounters m_firstNames; // N1ID of the linear locations
    TmcNameCounters m_secondNames; // N2ID of the linear locations
    TmcNameCounters m_roadNames; // ROADNUMBER of the linear locations
    TmcNameCounters m_additionalRoadNames; // RNID of the linear locations
    TmcNameCounters m_areaNames; // NID of the areas

    void Reset() { *this = TmcNameStatistics(); }
};

// The name string of the cluster database for a TMC name of the internal country, so that TMC
// names share strings (and phonemes) with the street names: among the strings of that text and
// country, one in the country's language with a phoneme of that language first, then others with a
// phoneme, then one without. A text met for the first time is inserted in the country's language
// (counted as not found). A result without phoneme counts in withoutPhoneme. Null for an empty text,
// counting nothing. The text is bound into the query, never written into it. Throws dbException.
dbReference<DbString> FindOrInsertName(
    const ZtString& text, int32_t nlCountryCode, uint32_t& notFound, uint32_t& withoutPhoneme);
// The same with the counters of one kind.
inline dbReference<DbString> FindOrInsertName(const ZtString& text, int32_t nlCountryCode, TmcNameCounters& counters)
{
    return FindOrInsertName(text, nlCountryCode, counters.m_notFound, counters.m_withoutPhoneme);
}

// The name string of a name id of the location table, counted in counters (the total included);
// null for id 0. An id that the table lacks is reported and gives no name (not the text of another
// location).
dbReference<DbString> NameOfNameId(
    uint32_t nameId, const NameIdReader& names, int32_t nlCountryCode, TmcNameCounters& counters);
