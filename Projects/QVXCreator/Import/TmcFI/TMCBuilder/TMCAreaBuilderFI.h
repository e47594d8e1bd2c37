#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/AreaReferenceReader.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;
class NameIdReader;
struct TmcNameStatistics;

// Builds the area locations of one location table (ADMINISTRATIVEAREA.DAT, then OTHERAREAS.DAT) into
// DbAreaReference records, with their names and their parent areas (POL_LCD, looked up in the
// table's areas of both files once a file is read).
//
// Error channel: the logger (0x10000001) and the assertion handler; a file that does not open or
// lacks a column fails its call; database errors raise dbException.
class TMCAreaBuilderFI {
public:
    TMCAreaBuilderFI();
    virtual ~TMCAreaBuilderFI() { }
    TMCAreaBuilderFI(const TMCAreaBuilderFI&) = delete;
    TMCAreaBuilderFI& operator=(const TMCAreaBuilderFI&) = delete;

    void SetTable(const CountryCodeElement& table) { m_reader.SetTable(table); }
    void SetConfig(ClusterDbConfig* config) { m_reader.SetConfig(config); }

    // Both files of the folder; false when the first fails (the second is then not read) or as the
    // second's result.
    bool InsertAreaReferences(
        int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics, NameIdReader& names);
    bool InsertFromFile(
        int32_t nlCountryCode, const ZtString& fileName, TmcNameStatistics& statistics, NameIdReader& names);
    // The area type of class "A": TCD x 100 plus a subtype for TCD 5, 6 and 9; 0 for anything else,
    // which is logged.
    static uint16_t GetAreaType(char areaClass, uint8_t tcd, uint8_t stcd);

private:
    const ZtString m_administrativeFileName;
    const ZtString m_otherFileName;
    AreaReferenceReader m_reader;
};
