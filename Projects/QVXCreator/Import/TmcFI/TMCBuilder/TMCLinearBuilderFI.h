#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/LinearReferenceReader.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;
class DbAreaReference;
class NameIdReader;
struct TmcNameStatistics;
template<class T> class TmcRecordIndexOnDemand;

// Builds the linear locations of one location table (SEGMENTS.DAT, then ROADS.DAT) into
// DbLinearReference records with their names and their administrative area. The areas of the table
// are built first (TMCAreaBuilderFI).
//
// Error channel: the logger (0x10000001) and the assertion handler; a file that does not open or
// lacks a column fails its call; database errors raise dbException.
class TMCLinearBuilderFI {
public:
    TMCLinearBuilderFI();
    virtual ~TMCLinearBuilderFI() { }
    TMCLinearBuilderFI(const TMCLinearBuilderFI&) = delete;
    TMCLinearBuilderFI& operator=(const TMCLinearBuilderFI&) = delete;

    void SetTable(const CountryCodeElement& table) { m_reader.SetTable(table); }
    void SetConfig(ClusterDbConfig* config) { m_reader.SetConfig(config); }

    // Both files of the folder (at least 11 fields a line for SEGMENTS.DAT, 12 for ROADS.DAT); false
    // when the first fails or as the second's result. The administrative areas are looked up in
    // areas, the index of the table's complete areas.
    bool InsertLinearReferences(int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics,
        NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas);
    bool InsertFromFile(int32_t nlCountryCode, const ZtString& fileName, TmcNameStatistics& statistics,
        NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas);
    // The linear type of class "L": TCD x 100 plus a subtype for TCD 1, 2 and 6; 0 for anything else,
    // which is logged.
    static uint16_t GetLinearType(char linearClass, uint8_t tcd, uint8_t stcd);

private:
    const ZtString m_segmentFileName;
    const ZtString m_roadFileName;
    LinearReferenceReader m_reader;
};
