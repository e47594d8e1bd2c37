#pragma once

#include "Projects/QVXCreator/Export/Common/QVXSection.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ExportConfig;
class OnBFormatConfigSet;

// One country's record of the world cluster block: its identity and settings, rectangle, the entry
// points of its id trees and country-wide indexes, its states' indexes, its TMC table, the word lists
// of the device's name search, its names and its POI block. The geocoding, POI and TMC exports
// leave their values here; Export writes the record (a country record with an 84-byte fixed part).
//
// Error channel: every check is reported to the assertion handler; Export answers false when a
// value does not fit its field or does not read back, and the caller fails the block.
class WorldCountryExporter {
public:
    static const uint32_t kFixedSize = 84; // key 40

    struct StateSections {
        QVXSection m_city;
        QVXSection m_street;
        QVXSection m_poi;
    };

    WorldCountryExporter();
    virtual ~WorldCountryExporter() { }

    // Stores a state's index section; a slot that holds one already is reported and replaced.
    void RegisterStateCityIndex(const ZtString& state, const QVXSection& section);
    void RegisterStateStreetIndex(const ZtString& state, const QVXSection& section);
    void RegisterStatePOIIndex(const ZtString& state, const QVXSection& section);
    // The sections of a state; false for a state without any.
    bool FindState(const ZtString& state, StateSections& sections) const { return m_states.Lookup(state, sections); }

    // Builds the record of countryId in output under the world cluster header (UTF-8 names with
    // language bytes and phonemes) and reads it back. Reads DbCountryCode (exactly one with m_id =
    // countryId, reported otherwise), DbCountry (zero or one) and the country administrative's names.
    bool Export(std::vector<uint8_t>& output, const ExportConfig& config, uint8_t countryId,
        const OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& formatConfig);

    // The world cluster pass of the output file writer: country is the reference of the
    // country-level DbAdministrative; the record carries the values stored here. Empty when the
    // record does not build or read back (the caller fails the block).
    virtual std::vector<uint8_t> BuildEntry(uint32_t country, const ExportConfig& config, const ZtString& key,
        OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& formatConfig);

    // The size of a TMC table from its own bytes: 1 + per entry 15 + its byte 14; 0 when the
    // entries pass the bytes given.
    static uint32_t TmcTableSize(const uint8_t* table, uint32_t available);

    uint32_t m_administrativeTreeHeight = 0xFFFFFFFF;
    uint32_t m_administrativeTreeRoot = 0;
    uint32_t m_streetAdministrativeTreeHeight = 0xFFFFFFFF;
    uint32_t m_streetAdministrativeTreeRoot = 0;
    QVXSection m_cityIndex;
    QVXSection m_zipIndex;
    QVXSection m_thirdIndex; // no export of the geocoding block stores one
    QVXSection m_streetIndex;
    QVXSection m_poiSection;
    std::vector<uint8_t> m_tmcBlock;
    std::vector<uint8_t> m_poiBlock;
    int32_t m_rect[4] = { 0, 0, 0, 0 }; // left, bottom, right, top
    uint64_t m_countryAdministrative = 0; // the country-level DbAdministrative, 0 for none

private:
    StateSections& State(const ZtString& name);
    bool WriteStates(std::vector<uint8_t>& output, uint8_t language);

    WkMap<ZtString, const ZtString&, StateSections, const StateSections&> m_states;
};

// The country records of one output file by the object id of their country-level DbAdministrative
// (the value the country map carries); the geocoding export fills them, the world cluster pass
// writes them.
typedef std::map<uint32_t, std::unique_ptr<WorldCountryExporter>> WorldCountryMap;
