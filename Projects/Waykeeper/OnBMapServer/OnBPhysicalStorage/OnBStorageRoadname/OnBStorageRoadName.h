#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBDecodedName.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCache.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// Reads one record of a written road-name cluster: its official and alternate names, route numbers,
// signpost texts with their signpost information chain, exit number and area. The layout comes from
// the road-name keys of the format configuration set (and keys 161, 162 of the shared keys for the
// alternative and phoneme text codings). Names are decoded when first asked for and kept in the
// cache, by record; the cluster's descriptor is decoded once per cluster.
//
// Road-name id: bits 0-7 the record number in its cluster, bits 8-28 the cluster number, bits 29-31
// the routing layer.
//
// Error channel: the result codes below, and the assertion handler for reading a part whose flag is
// clear, an index beyond a list, and anything that would lie beyond the end of the cluster; such
// data is read as absent (no record, a count of 0, an empty name).
class OnBStorageRoadName {
public:
    enum Result {
        kSuccess = 0,
        kNoRecord = 1, // no record is selected
        kNoRouteNumber = 2, // a route number of type 0 in a country without route number types
        kNoSignpostInfo = 3, // the index is beyond the signpost information entries
    };

    // The road-name exporter reads with one cache entry.
    explicit OnBStorageRoadName(uint32_t cacheEntries = 1);
    OnBStorageRoadName(const OnBStorageRoadName&) = delete;
    OnBStorageRoadName& operator=(const OnBStorageRoadName&) = delete;

    // Points the accessor at record (roadNameId & 255) of the cluster of clusterSize bytes. The same
    // cluster key with an id that differs only in bits 0-7 and 27-28 keeps the decoded cluster and the
    // cache; anything else starts afresh on the new cluster. The cluster and the set must stay alive
    // while the accessor reads them. False when the record is not inside the cluster (reported) or the
    // set is missing; then every reading answers kNoRecord.
    bool Select(
        const uint8_t* cluster, uint32_t clusterSize, uint32_t roadNameId, int32_t clusterKey, OnBFormatConfigSet* set);

    uint32_t GetCountryId() const { return m_countryId; }
    // The offset in the cluster of the selected record (what the edge table gives for it).
    uint32_t GetRecordOffset() const { return m_record; }

    // Counts of the selected record; 0 without a record and for parts that are absent.
    uint32_t GetOfficialNameCount() const;
    uint32_t GetAlternateNameCount() const;
    uint32_t GetRouteNumberCount() const;
    uint32_t GetSignpostTextCount() const;
    uint32_t GetExitNumberCount() const;
    uint32_t GetSignpostInfoCount();

    // The record's area table entry: false without a record, without an area (byte 1 is 255) or
    // when the entry lies outside the area table (reported).
    bool GetArea(uint16_t& administrativeNumber, uint16_t& smallestUnitNumber) const;

    uint32_t GetOfficialName(uint32_t index, OnBDecodedName& name);
    uint32_t GetAlternateName(uint32_t index, OnBDecodedName& name);
    // The route number's type (low 3 bits of its entry) and name; kNoRouteNumber for type 0 in a
    // country whose route number type order is empty.
    uint32_t GetRouteNumber(uint32_t index, uint8_t& type, OnBDecodedName& name);
    uint32_t GetSignpostText(uint32_t index, uint8_t& type, uint8_t& subtype, bool& flag, OnBDecodedName& name);
    uint32_t GetExitNumber(ZtString& exitNumber);

    // Fields of signpost information entry d (bit 1, the text range, the values, bit 2). Each
    // answers kNoSignpostInfo when d is not below GetSignpostInfoCount; Values and Wide also report it.
    uint32_t GetSignpostInfoFlag(uint32_t d, bool& flag);
    uint32_t GetSignpostInfoRange(uint32_t d, uint8_t& firstText, uint8_t& textCount);
    uint32_t GetSignpostInfoValues(uint32_t d, std::vector<uint32_t>& values);
    uint32_t GetSignpostInfoWide(uint32_t d, bool& wide);

private:
    enum Part { kAlternatePart = 0, kRouteNumberPart = 1, kSignpostPart = 2, kExitNumberPart = 3 };

    // The cluster's descriptor (its header bytes and the road-name keys).
    struct Descriptor {
        bool m_languageByte = false; // names carry a language byte
        bool m_phonemePart = false; // names carry a phoneme part
        bool m_phonemeLanguageByte = false; // phoneme parts carry a language byte
        bool m_routeNumberLanguageZero = true; // route-number names have language code 0
        uint32_t m_nameCoding = 0;
        uint32_t m_alternativeCoding = 0;
        uint32_t m_phonemeCoding = 0;
        uint32_t m_defaultLanguage = 0;
        uint32_t m_textsPerName = 1;
        uint32_t m_textsPerNameAlternative = 1;
        uint32_t m_phonemeTextsPerName = 1;
    };
    struct SignpostInfo {
        bool m_flag = false;
        bool m_wide = false;
        uint8_t m_firstText = 0;
        uint8_t m_textCount = 0;
        std::vector<uint32_t> m_values;
    };

    // Bounded reads: a byte beyond the cluster is reported and read as 0.
    uint8_t Byte(uint32_t position) const;
    uint16_t Word(uint32_t position) const;
    uint32_t Bits(uint32_t bitPosition, uint32_t width) const;
    uint32_t Available(uint32_t position) const { return position < m_clusterSize ? m_clusterSize - position : 0; }

    void DecodeDescriptor();
    // Positions of the parts of the selected record and their counts.
    void ReadRecordLayout();
    bool HasPart(Part part) const { return (m_flags & (1u << part)) != 0; }
    uint32_t PartPosition(Part part) const;
    // The position after the signpost descriptors: the start of the information chain.
    uint32_t SignpostChainPosition() const;
    // Decodes the chain of the selected record once; an entry that would reach beyond the cluster is
    // reported and ends the chain before it.
    void DecodeSignpostChain();
    // Entry d of the chain (null and the result code when there is none; reported when report is set).
    uint32_t SignpostInfoAt(uint32_t d, bool report, const SignpostInfo*& info);

    // The bytes the name at position takes; decodes it into name when one is given.
    uint32_t ReadName(uint32_t position, OnBDecodedName* name, bool routeNumber) const;
    // Name index of the list that starts at firstName, through the current cache entry.
    uint32_t GetName(OnBStorageRoadNameCache::NameList list, uint32_t firstName, uint32_t count, uint32_t index,
        OnBDecodedName& name);
    void SizeCacheLists();

    const uint8_t* m_cluster = nullptr;
    uint32_t m_clusterSize = 0;
    OnBFormatConfigSet* m_set = nullptr; // not owned
    bool m_hasRecord = false;
    uint32_t m_record = 0; // offset of the selected record in the cluster
    uint32_t m_countryId = 0;
    Descriptor m_descriptor;
    uint32_t m_areaCount = 0;
    uint32_t m_areaTable = 0;
    uint32_t m_offsetTable = 0;
    int32_t m_clusterKey = -1;
    uint32_t m_roadNameId = 0;

    uint8_t m_flags = 0; // of the selected record
    uint32_t m_officialCount = 0;
    uint32_t m_officialNames = 0; // position of the first official name
    uint32_t m_partCounts[4] = {};
    bool m_signpostChainDecoded = false;
    uint32_t m_signpostTexts = 0; // position of the first signpost text, after the chain
    std::vector<SignpostInfo> m_signpostInfos;

    OnBStorageRoadNameCache m_cache;
};
