#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCName.h"

#include <cstdint>
#include <vector>

// One linear reference of the current location block: the object id of its DbLinearReference,
// the offset of its record within the block's linear reference part and the two names the record
// holds.
struct TMCLinearReference {
    uint32_t m_id = 0;
    uint16_t m_offset = 0;
    OnBTMCName m_firstName;
    OnBTMCName m_secondName;

    // Equal ids; two ids of 0 are reported and never equal.
    bool operator==(const TMCLinearReference& other) const;
};

// The linear references the locations of one location block point to, each stored once: a record
// of two name blocks per reference, back to back in order of first use. Emptied whenever a
// location block is finished.
class TMCLinearReferenceBlock {
public:
    // The offset of the reference's record in the part: an id already collected gives its offset,
    // a new one is appended at the current size. An id of 0 and a part beyond 65535 bytes are
    // reported to the assertion handler.
    uint32_t GetOffset(uint32_t id, const OnBTMCName& firstName, const OnBTMCName& secondName, uint32_t phonemeCoding);
    // The bytes GetOffset would add to the part: 0 for an id already collected.
    uint32_t GetGrowth(
        uint32_t id, const OnBTMCName& firstName, const OnBTMCName& secondName, uint32_t phonemeCoding) const;
    // Sizes out to the part size and writes every record at its offset; each record is read back.
    void Write(std::vector<uint8_t>& out, uint32_t phonemeCoding) const;
    void Clear();
    uint32_t GetSize() const { return m_size; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<TMCLinearReference> m_entries;
    uint32_t m_size = 0;
};
