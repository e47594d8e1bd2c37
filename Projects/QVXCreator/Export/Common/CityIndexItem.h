#pragma once

#include "Projects/QVXCreator/Export/Common/NameIndexEntry.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include <vector>

// One administrative area that bears a city name.
class CityIndexEntry {
public:
    virtual ~CityIndexEntry() { }

    uint16_t m_clusterId = 0; // the area's administrative cluster
    uint16_t m_clusterPosition = 0; // its position there (12 bits written)
    uint32_t m_administrativeOid = 0; // not written
    uint8_t m_groupA = 0;
    uint8_t m_groupB = 0;
    uint8_t m_rank = 0;
    ZtString m_sortName1;
    ZtString m_sortName2;
    uint32_t m_extraValue = 0; // 23 bits written
    uint8_t m_extraFlag = 0; // 1 bit written
    uint8_t m_extraCode = 0; // 7 bits written
};

// An item of the city name index: a name key and the areas that bear it. Its data node is the
// entries one after another (OnBCityNameIndexDataNodeWriter). Its entries rank for the shortcuts.
class CityIndexItem : public VariableKeyLengthIndexItem {
public:
    CityIndexItem() = default;
    explicit CityIndexItem(const ZtString& key)
        : VariableKeyLengthIndexItem(key)
    {
    }

    void AddEntry(const CityIndexEntry& entry) { m_entries.push_back(entry); }
    // Merges the other item's entries into this one: by group (flags A and B: both, B only, A
    // only, none), each group this item's entries then the other's, sorted by descending rank. A
    // result of one entry or none is reported; at exactly 101 a warning names the key.
    void MergeEntries(const CityIndexItem& other);
    // As POIIndexItem::AddEntriesOrdered, with the sort names.
    void AddEntriesOrdered(const CityIndexItem& other, const NameIndexEntry& reference);

    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const override;
    void SerializeEntry(std::vector<uint8_t>& out, OnBFormatConfigSet& set, uint32_t entry) const override;
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    uint32_t GetEntryRank(uint32_t entry) const override;
    // Whether the data node holds exactly this item's entries.
    bool Matches(OnBFormatConfigSet& set, const uint8_t* node) const;
    // Whether a node of one entry holds entry i.
    bool MatchesEntry(OnBFormatConfigSet& set, const uint8_t* node, uint32_t entry) const;

    const std::vector<CityIndexEntry>& GetEntries() const { return m_entries; }

private:
    void WriteEntry(uint8_t* at, OnBFormatConfigSet& set, const CityIndexEntry& entry, bool more) const;
    bool EntryEquals(const uint8_t* at, OnBFormatConfigSet& set, const CityIndexEntry& entry) const;

    std::vector<CityIndexEntry> m_entries;
};
