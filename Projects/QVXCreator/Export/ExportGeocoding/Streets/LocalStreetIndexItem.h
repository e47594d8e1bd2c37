#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBLocalStreetIndexDataNode.h"

#include <vector>

// An item of a smallest unit's local street index: an index word of a street name and the streets of
// the unit that bear it (street number in the unit's street data, id, minor id). Its data node:
// OnBLocalStreetIndexDataNode.
class LocalStreetIndexItem : public VariableKeyLengthIndexItem {
public:
    typedef OnBLocalStreetIndexDataNode::Entry Entry;

    LocalStreetIndexItem() = default;
    explicit LocalStreetIndexItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const Entry& entry) { m_entries.push_back(entry); }
    // Appends the other's entries; at exactly 101 a warning names the key.
    void AddEntries(const LocalStreetIndexItem& other);

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    void Dump(int32_t detail) const override;
    // Whether the node holds exactly these entries (a difference is reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;
    // The leaf-size callback of the local street indexes.
    static uint32_t LeafSize(void* set, const uint8_t* leaf);

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
