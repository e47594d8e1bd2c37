#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include <vector>

// One street administrative under a key of the street-first name index. Only the number reaches the
// file; the state decides which per-state index takes the entry.
struct StreetAdminIndexEntry {
    uint32_t m_number = 0; // the street administrative's m_id
    dbReference<DbStreetAdministrative> m_streetAdministrative;
    dbReference<DbAdministrative> m_state; // the first-level area, null without state indexes
};

// An item of the country's street administrative name index: an index word of a street name and the
// street administratives whose name gives it. Its data node: OnBStreetAdministrativeIndex.
class StreetAdminItem : public VariableKeyLengthIndexItem {
public:
    StreetAdminItem() = default;
    explicit StreetAdminItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const StreetAdminIndexEntry& entry) { m_entries.push_back(entry); }
    // Appends the other's entries; at exactly 101 a warning names the key.
    void AppendEntries(const StreetAdminItem& other);

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    void Dump(int32_t) const override { }
    // Whether the node holds exactly the entries' numbers (a difference is reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;
    // The leaf-size callback of the street administrative index.
    static uint32_t LeafSize(void* set, const uint8_t* leaf);

    const std::vector<StreetAdminIndexEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<uint32_t> Numbers() const;

    std::vector<StreetAdminIndexEntry> m_entries;
};

// Collectors merge items of one key by appending.
inline void MergeIndexItem(StreetAdminItem& into, const StreetAdminItem& other)
{
    into.AppendEntries(other);
}
