#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

#include <cstdint>

// One line of POFFSETS.DAT: a location and its neighbours (0: none).
struct OffsetLocationIdEntry {
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0;
    uint32_t m_locationCode = 0; // LCD
    uint32_t m_negativeOffset = 0; // NEG_OFF_LCD
    uint32_t m_positiveOffset = 0; // POS_OFF_LCD
};

// Reads POFFSETS.DAT, the neighbouring locations.
class OffsetLocationIdReader : public DATReader {
public:
    OffsetLocationIdReader();

    // The header with CID, TABCD, LCD, NEG_OFF_LCD and POS_OFF_LCD; a missing one is logged and reported.
    bool InitColumns() override;
    // False at the end of the file.
    bool GetOffsetEntry(OffsetLocationIdEntry& entry);

private:
    int32_t m_cid = kUnsetIndex;
    int32_t m_tabcd = kUnsetIndex;
    int32_t m_lcd = kUnsetIndex;
    int32_t m_negative = kUnsetIndex;
    int32_t m_positive = kUnsetIndex;
};
