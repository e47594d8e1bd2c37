#pragma once

#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class POIHandlerFI;

// POI files in the ZPA standard layout: 14 columns separated by ';' after a header line, with the
// country and type on every line.
class StdCsvHandler : public virtual CustomPOIFileHandler {
public:
    // The columns of a line, by their place. Fields are trimmed unless said otherwise; an empty
    // optional field leaves the POI's value empty.
    enum Column : int32_t {
        CountryCode, // ISO 3166 three-letter code; mandatory
        Type, // POI type, 0 to 65535; mandatory
        Name, // the official name
        PostalCode,
        City,
        Street,
        HouseNumber, // taken untrimmed
        Longitude, // WGS84 degrees, '.' or ',' before the fraction; mandatory
        Latitude, // as the longitude; mandatory
        Telephone, // digits, white space, '+', '-', '(' and ')' only
        NationalImportance, // whole number; mandatory; nationally important when its low 8 bits are not 0
        SourceId, // whole number; optional
        ContentType, // "T" text, "B" binary (pairs of hexadecimal digits), or empty for no content
        Content, // at most 65535 bytes
        ColumnCount // every line, the header too, has exactly this many fields
    };

    // The stage gives the imported POIs their zoom grades; the command-line validation has none.
    explicit StdCsvHandler(POIHandlerFI* stage = nullptr)
        : m_stage(stage)
    {
    }

    // 0 when the file is a good standard file; -4001 it cannot be opened; -4003 the header or a line
    // has not the 14 fields of ColumnCount; -4004 to -4008 a mandatory column (Country Code, Type, National Importance,
    // Longitude, Latitude) is missing in a line.
    int32_t Validate(const ZtString& path) override;
    // One DbPOI per good line; a bad line is logged with its number and creates none. 0, or -4001
    // when the file cannot be opened.
    int32_t Import(const ZtString& path) override;

private:
    POIHandlerFI* m_stage; // not owned
};
