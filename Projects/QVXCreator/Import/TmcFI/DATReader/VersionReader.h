#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

// Reads LOCATIONDATASETS.DAT: the version of the location table. A data line has exactly five fields.
class VersionReader : public DATReader {
public:
    VersionReader();

    // The header with the columns CID, TABCD and VERSION; false when one is missing (logged).
    bool InitColumns() override;
    // The next line's table number (TABCD), TMC country code (CheckTable) and version text; false at
    // the end of the file.
    bool GetVersionEntry(CountryCodeElement& element);

private:
    int32_t m_cid = kUnsetIndex;
    int32_t m_tabcd = kUnsetIndex;
    int32_t m_version = kUnsetIndex;
};
