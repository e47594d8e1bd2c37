#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

#include <cstdint>

// One line of ADMINISTRATIVEAREA.DAT or OTHERAREAS.DAT: an area location.
struct AreaReferenceEntry {
    uint32_t m_locationCode = 0; // LCD
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0;
    uint32_t m_nameId = 0; // NID
    char m_class = 0; // CLASS
    uint8_t m_type = 0; // TCD
    uint8_t m_subtype = 0; // STCD
    uint32_t m_areaCode = 0; // POL_LCD, the parent area; 0: none
};

// Reads the two area files of a location table; the area builder sets the least field count.
class AreaReferenceReader : public DATReader {
public:
    AreaReferenceReader();

    // The header with all the columns of the entry; a missing one is logged and reported.
    bool InitColumns() override;
    // False at the end of the file.
    bool GetAreaEntry(AreaReferenceEntry& entry);

private:
    enum Column { Cid, Tabcd, Lcd, Nid, PolLcd, Class, Tcd, Stcd, ColumnCount };
    int32_t m_columns[ColumnCount] = {};
};
