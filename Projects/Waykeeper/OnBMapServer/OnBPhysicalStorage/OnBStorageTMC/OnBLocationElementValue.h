#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCName.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An entry of the 3-byte edge arrays. Routing edges: bit0 = m_directionAB, bit1 =
// m_internalLocation. Supra routing edges: bit0 = direction, bit1 false. Supra node edges:
// bit0 = part of the location, bit1 = part of a junction.
struct OnBTMCEdgeEntry {
    bool m_bit0 = false;
    bool m_bit1 = false;
    uint8_t m_clusterIndex = 0;
    uint8_t m_edgeNumber = 0;
};

// An entry of the 4-byte junction arrays (routing and supra junction edges).
struct OnBTMCJunctionEntry {
    uint8_t m_rampNumber = 255;
    bool m_directionAB = false;
    // 1 entrance, 2 exit.
    uint32_t m_type = 1;
    uint8_t m_clusterIndex = 0;
    uint8_t m_edgeNumber = 0;
};

// The values of one location element record, in the storage order of its arrays.
struct OnBLocationElementData {
    enum Array { kA, kB, kE, kF, kC, kD, kG, kH, kI, kJ, kArrayCount };

    uint16_t m_linearReferenceDistance = 0;
    bool m_someLeftOut = false; // flag 0: the location code follows the arrays
    bool m_routingLeftOut = false; // flag 3
    bool m_junctionLeftOut = false; // flag 4
    bool m_supraLeftOut = false; // flag 5
    bool m_hasAdministrativeArea = false; // flag 6
    bool m_urban = false; // flag 7
    bool m_hasName = false; // flag 1
    uint32_t m_previousChainCounter = 0;
    uint32_t m_nextChainCounter = 0;
    uint16_t m_locationCode = 0;
    uint16_t m_administrativeAreaCode = 0;
    OnBTMCName m_name;

    std::vector<OnBTMCEdgeEntry> m_edgesFromPrevious; // A
    std::vector<OnBTMCEdgeEntry> m_edgesToNext; // B
    std::vector<OnBTMCJunctionEntry> m_posJunctionEdges; // E
    std::vector<OnBTMCJunctionEntry> m_negJunctionEdges; // F
    std::vector<OnBTMCEdgeEntry> m_supraEdgesFromPrevious; // C
    std::vector<OnBTMCEdgeEntry> m_supraEdgesToNext; // D
    std::vector<OnBTMCJunctionEntry> m_posSupraJunctionEdges; // G
    std::vector<OnBTMCJunctionEntry> m_negSupraJunctionEdges; // H
    std::vector<OnBTMCEdgeEntry> m_posSupraNodeEdges; // I
    std::vector<OnBTMCEdgeEntry> m_negSupraNodeEdges; // J
};

// Writes a location element value: a 15-byte header (distance, flags, two 40-bit count words), the
// ten arrays, the optional location and area codes and the optional name block. Counts wider than
// their fields (A, B 10 bits; C, D, I, J 6 bits; E..H 4 bits) are reported and cut; the caller caps
// them first. Every field is read back.
class OnBLocationElementValueWriter {
public:
    static constexpr uint32_t kHeaderSize = 15;
    static void Append(std::vector<uint8_t>& out, const OnBLocationElementData& data, uint32_t phonemeCoding);
    // Sets the linear reference distance of the record at record.
    static void SetLinearReferenceDistance(uint8_t* record, uint32_t distance);
};

// Reads a location element value. The sizes and offsets depend only on the record's bytes and on
// format keys 161, 162 and 180.
class OnBLocationElementValue {
public:
    OnBLocationElementValue(const uint8_t* record, size_t available, uint32_t phonemeCoding, bool hasExtraText = false,
        uint32_t extraCoding = 0);

    uint32_t GetCount(OnBLocationElementData::Array array) const;
    // The offset of entry k of array from the start of the record; k at or past the count is
    // reported.
    uint32_t GetEntryOffset(OnBLocationElementData::Array array, uint32_t k) const;
    uint32_t GetLinearReferenceDistance() const;
    uint32_t GetFlags() const;
    uint32_t GetPreviousChainCounter() const;
    uint32_t GetNextChainCounter() const;
    // The offset of the name block; 0 when there is none.
    uint32_t GetNameOffset() const;
    uint32_t GetSize() const;
    // Everything back as values; false when the record does not fit the available bytes.
    bool Decode(OnBLocationElementData& out) const;

private:
    uint32_t ArraysEnd() const;

    const uint8_t* m_record;
    size_t m_available;
    uint32_t m_phonemeCoding;
    bool m_hasExtraText;
    uint32_t m_extraCoding;
};
