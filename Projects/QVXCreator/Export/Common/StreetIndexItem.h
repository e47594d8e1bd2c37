#pragma once

#include "Projects/QVXCreator/Export/Common/NameIndexEntry.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include <vector>

// One street that bears a street name: where it lies (its smallest unit's number and its number
// there) and its ids.
class StreetIndexEntry {
public:
    virtual ~StreetIndexEntry() { }

    uint32_t m_smallestUnitNumber = 0;
    uint32_t m_streetNumber = 0; // written as one byte
    uint32_t m_smallestUnitOid = 0; // not written
    uint32_t m_streetId = 0; // 23 bits
    uint32_t m_minorId = 0; // written as u16 when not 0
    ZtString m_sortName1;
    ZtString m_sortName2;
};

// An item of the street name index: a name key and the streets that bear it. Its data node:
// OnBStreetIndexDataNode.h.
class StreetIndexItem : public VariableKeyLengthIndexItem {
public:
    StreetIndexItem() = default;
    explicit StreetIndexItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const StreetIndexEntry& entry) { m_entries.push_back(entry); }
    // Appends the other item's entries; at exactly 101 entries afterwards a warning names the key.
    void AddEntries(const StreetIndexItem& other);
    void AddEntriesOrdered(const StreetIndexItem& other, const NameIndexEntry& reference);

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    // The entries to the log (code 0x10000001); with detail above 0 the area of each entry's unit,
    // above 1 its street data (both read from the open cluster database).
    void Dump(int32_t detail) const override;
    // Whether the data node holds exactly this item's entries (each difference reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node, uint64_t available = UINT64_MAX) const;

    const std::vector<StreetIndexEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<StreetIndexEntry> m_entries;
};
