#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include <cstdint>
#include <vector>

// An extended postal code of the postal code index: its full code and the positions it names. Its
// data node is one P-byte entry per position (P the geocoding key 119): byte 0 bit 2 set in entry 0
// (a position node, which the index's postal code nodes never set), bit 5 when another entry
// follows; i32 x and y at 1 and 5, u16 cluster id at 9, u16 second id at 11.
class PositionIndexItem : public VariableKeyLengthIndexItem {
public:
    struct Entry {
        int32_t m_x = 0;
        int32_t m_y = 0;
        uint16_t m_clusterId = 0;
        uint16_t m_secondId = 0;
    };

    PositionIndexItem() = default;
    explicit PositionIndexItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const Entry& entry) { m_entries.push_back(entry); }
    // Appends the other's entries; at exactly 101 a warning names the key.
    void AddEntries(const PositionIndexItem& other);
    // Keeps, of entries with the same cluster id and second id, the last one (in its place).
    void RemoveDuplicateEntries();

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    // Whether the node's first entry is this item's first entry (each difference reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
