#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

#include <cstdint>
#include <string_view>

// One line of POINTS.DAT: a point location. Codes and name ids of 0 mean none.
struct LocationPointEntry {
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0;
    uint32_t m_locationCode = 0; // LCD
    uint32_t m_segmentCode = 0; // SEG_LCD
    uint32_t m_roadCode = 0; // ROA_LCD
    uint32_t m_firstNameId = 0; // N1ID
    uint32_t m_secondNameId = 0; // N2ID
    char m_class = 0; // CLASS
    uint8_t m_type = 0; // TCD
    uint8_t m_subtype = 0; // STCD
    uint32_t m_areaCode = 0; // POL_LCD, the administrative area
    uint32_t m_otherAreaCode = 0; // OTH_LCD
    bool m_urban = false; // URBAN
    double m_longitude = 0.0; // XCOORD, degrees
    double m_latitude = 0.0; // YCOORD, degrees
};

// Reads POINTS.DAT, the point locations.
//
// Coordinates: an empty XCOORD or YCOORD gives (0, 0); a value whose magnitude exceeds 1000 is in
// 10^-5 degrees, any other is in degrees; one that does not read is logged and reported.
class LocationPointsReader : public DATReader {
public:
    LocationPointsReader();

    // The header with all the columns of the entry; a missing one is logged and reported.
    bool InitColumns() override;
    // False at the end of the file.
    bool GetLocationPointEntry(LocationPointEntry& entry);

    // A coordinate field in degrees; false (and 0) when it does not read.
    static bool ParseCoordinate(const ZtString& field, double& degrees);
    static bool ParseCoordinate(std::string_view field, double& degrees);

private:
    enum Column {
        Cid,
        Tabcd,
        Lcd,
        SegLcd,
        RoaLcd,
        N1id,
        N2id,
        Xcoord,
        Ycoord,
        Class,
        Tcd,
        Stcd,
        PolLcd,
        OthLcd,
        Urban,
        ColumnCount
    };
    int32_t m_columns[ColumnCount] = {};
};
