#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One line of SEGMENTS.DAT or ROADS.DAT: a linear location. Name ids and codes of 0 mean none.
struct LinearReferenceEntry {
    uint32_t m_locationCode = 0; // LCD
    uint32_t m_firstNameId = 0; // N1ID
    uint32_t m_secondNameId = 0; // N2ID
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0;
    ZtString m_roadNumber; // ROADNUMBER, empty without the column
    uint32_t m_roadNameId = 0; // RNID
    char m_class = 0; // CLASS
    uint8_t m_type = 0; // TCD
    uint8_t m_subtype = 0; // STCD
    uint32_t m_areaCode = 0; // POL_LCD
};

// Reads the two linear files of a location table; the linear builder sets the least field count.
// ROADNUMBER is the one column the header may lack.
class LinearReferenceReader : public DATReader {
public:
    LinearReferenceReader();

    // The header with the columns of the entry; a missing one is logged and reported.
    bool InitColumns() override;
    // False at the end of the file.
    bool GetLinearEntry(LinearReferenceEntry& entry);

private:
    enum Column { Cid, Tabcd, Lcd, N1id, N2id, Rnid, Class, Tcd, Stcd, PolLcd, RoadNumber, ColumnCount };
    int32_t m_columns[ColumnCount] = {};
};
