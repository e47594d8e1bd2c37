#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBFullStreetReferenceIndex.h"

#include "ZtString/ZtString.h"

#include <vector>

class OnBFormatConfigSet;

// One entry of a full street reference item: where the street lies and which area name gave the key.
// The sort names stay in the working record only; they do not reach the file.
struct FullStreetReferenceEntry : OnBFullStreetReferenceIndex::Entry {
    ZtString m_sortName1;
    ZtString m_sortName2;
};

// An item of a street administrative's full street reference index: an index word of the name of an
// area that contains the street (optionally TAB and the first index word of the enclosing order-8
// area's name) and the streets it leads to. Its data node: OnBFullStreetReferenceIndex.
class FullStreetReferenceItem : public VariableKeyLengthIndexItem {
public:
    FullStreetReferenceItem() = default;
    explicit FullStreetReferenceItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const FullStreetReferenceEntry& entry) { m_entries.push_back(entry); }
    // Appends the other's entries; at exactly 101 a warning names the key.
    void AppendEntries(const FullStreetReferenceItem& other);

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    void Dump(int32_t) const override { }
    // Whether the node holds exactly these entries in the fields the format stores (a difference is
    // reported).
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;
    // The leaf-size callback of the full street reference indexes (set: the OnBFormatConfigSet).
    static uint32_t LeafSize(void* set, const uint8_t* leaf);
    // The stored fields of key 158 (all of them without a geocoding configuration).
    static uint8_t FormatBits(OnBFormatConfigSet& set);

    const std::vector<FullStreetReferenceEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<OnBFullStreetReferenceIndex::Entry> StoredEntries(uint8_t formatBits) const;

    std::vector<FullStreetReferenceEntry> m_entries;
};

// Collectors merge items of one key by appending.
inline void MergeIndexItem(FullStreetReferenceItem& into, const FullStreetReferenceItem& other)
{
    into.AppendEntries(other);
}
