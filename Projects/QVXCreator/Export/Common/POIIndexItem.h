#pragma once

#include "Projects/QVXCreator/Export/Common/NameIndexEntry.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include <vector>

// An item of a POI name index: a key and its POI entries. Its data node (first-entry size F =
// geocoding key 128, next-entry size N = key 129):
//
//   byte 0 bits 0-1 0 (a data node), bit 2 more than one entry; bytes 1-4 value 1 of entry 0
//   entry k >= 1 at F + (k - 1)N: bit 0 another entry follows, then value 1 as u32
//
// The node is F + N(count - 1) bytes; bytes not named are 0. No shortcuts.
class POIIndexItem : public VariableKeyLengthIndexItem {
public:
    POIIndexItem() = default;
    explicit POIIndexItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const NameIndexEntry& entry) { m_entries.push_back(entry); }
    // Appends the other item's entries; at exactly 101 entries afterwards a warning names the key.
    void AddEntries(const POIIndexItem& other);
    // Inserts the other item's entries by their names against the reference's; the same warning.
    void AddEntriesOrdered(const POIIndexItem& other, const NameIndexEntry& reference);

    // An item without entries is reported; the record is read back through Matches.
    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    // Whether the data node holds exactly this item's entries (differences reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;

    const std::vector<NameIndexEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<NameIndexEntry> m_entries;
};
