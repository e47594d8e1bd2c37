#pragma once

#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// POI files in the free layout: 3 to 12 columns separated by ',', coordinates and name first, type
// and country from the file's defaults unless a line gives them; lines starting with ';' are comments.
class NonStdCsvHandler : public virtual CustomPOIFileHandler {
public:
    // The columns of a line, by their place; a line holds the first three and may end after any
    // later one. Fields are trimmed; an empty optional field leaves the file's default or nothing.
    enum Column : int32_t {
        Longitude, // WGS84 degrees, '.' or ',' (then quoted) before the fraction
        Latitude,
        Name, // the official name
        Type, // POI type, 0 to 65535; else the file's default type
        CountryCode, // ISO 3166 three-letter code; else the file's default country
        PostalCode,
        City,
        Street,
        HouseNumber,
        NationalImportance, // whole number; nationally important when its low 8 bits are not 0
        Telephone,
        SourceId, // whole number, 0 or more
        ColumnCount // the most fields a line may have
    };
    static constexpr int32_t kFewestColumns = Name + 1;

    NonStdCsvHandler() = default;

    // 0 when the file holds good lines only; -4001 it cannot be opened; -4003 a line with a bad
    // number of fields, or no good line at all; -4007 to -4009 a line without longitude, latitude
    // or name.
    int32_t Validate(const ZtString& path) override;
    // One DbPOI per good line, every column of the line read; a bad line is logged with its number
    // and creates none. The POIs keep zoom grades 0. 0, or -4001 when the file cannot be opened.
    int32_t Import(const ZtString& path) override;
};
