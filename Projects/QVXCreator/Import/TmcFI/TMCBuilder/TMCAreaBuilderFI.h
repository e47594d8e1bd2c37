#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/AreaReferenceReader.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;
class DbAreaReference;
class NameIdReader;
struct TmcNameStatistics;
template<class T> class TmcRecordIndexOnDemand;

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
    // second's result. areas serves the second file's parents: once it is read the table's areas are
    // complete, and the caller's later passes may use the same index.
    bool InsertAreaReferences(int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics,
        NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas);
    // The parents are looked up in areas, made after the file's areas are inserted.
    bool InsertFromFile(int32_t nlCountryCode, const ZtString& fileName, TmcNameStatistics& statistics,
        NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas);
    // The area type of class "A": TCD x 100 plus a subtype for TCD 5, 6 and 9; 0 for anything else,
    // which is logged.
    static uint16_t GetAreaType(char areaClass, uint8_t tcd, uint8_t stcd);

private:
    const ZtString m_administrativeFileName;
    const ZtString m_otherFileName;
    AreaReferenceReader m_reader;
};
