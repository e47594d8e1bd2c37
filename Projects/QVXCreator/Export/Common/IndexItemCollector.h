#pragma once

#include "Projects/QVXCreator/Export/Common/CityIndexItem.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollectorBase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <algorithm>
#include <memory>
#include <vector>

// Merging an item into the one that holds its key: city items merge by group and rank, the others
// append.
inline void MergeIndexItem(CityIndexItem& into, const CityIndexItem& other)
{
    into.MergeEntries(other);
}
template<class Item> inline void MergeIndexItem(Item& into, const Item& other)
{
    into.AddEntries(other);
}

// Gathers the items of one name index by key, merging items of equal keys, then builds, checks and
// writes the index (IndexItemCollectorBase). The collector owns copies of its items; they are found
// by key through a hash map whose bucket table is made on first use (expectedItems at construction
// sizes it, 200000 buckets otherwise), so that an empty collector costs nothing. The map's chains are
// searched key by key: once the items outnumber the buckets twice, the table is made anew with two
// buckets an item, so that a collector that gets far more items than it expected (the street
// references of a name found all over a country) still finds a key in a few comparisons.
template<class Item> class IndexItemCollector : public IndexItemCollectorBase {
public:
    static constexpr uint32_t kDefaultBuckets = 200000;

    IndexItemCollector(IndexLayout layout, LeafSizeFunction leafSize, uint32_t expectedItems = 0)
        : IndexItemCollectorBase(layout, leafSize)
        , m_keys(10, BucketsFor(expectedItems))
    {
    }
    IndexItemCollector(const IndexItemCollector& other)
        : IndexItemCollectorBase(other.m_layout, other.m_leafSize)
        , m_keys(10, other.m_keys.GetHashTableSize())
    {
        *this = other;
    }
    ~IndexItemCollector() override { RemoveAll(); }

    // Copies the other's items (each a new item with the same key and entries) and its key index.
    IndexItemCollector& operator=(const IndexItemCollector& other)
    {
        if (&other == this) {
            AssertionFailed("IndexItemCollector", 60);
            return *this;
        }
        RemoveAll();
        m_layout = other.m_layout;
        m_leafSize = other.m_leafSize;
        m_items.reserve(other.m_items.size());
        for (const std::unique_ptr<Item>& item : other.m_items)
            m_items.emplace_back(new Item(*item));
        m_keys = other.m_keys;
        return *this;
    }

    // Stores a copy of the item, or merges it into the item of its key; returns the entries of the
    // item that holds the key afterwards (1 for a new item).
    int32_t Add(const Item& item)
    {
        int32_t position = -1;
        if (m_keys.Lookup(item.GetKey(), position) && position >= 0 && static_cast<size_t>(position) < m_items.size()) {
            MergeIndexItem(*m_items[position], item);
            return static_cast<int32_t>(m_items[position]->GetEntryCount());
        }
        if (m_items.size() >= 2 * size_t(m_keys.GetHashTableSize()))
            RebuildKeys(static_cast<uint32_t>(std::min<size_t>(m_items.size() * 2 + 17, kMaxBuckets)));
        m_keys[item.GetKey()] = static_cast<int32_t>(m_items.size());
        m_items.emplace_back(new Item(item));
        return 1;
    }
    // The city collectors' name for Add.
    int32_t InsertCityItem(const Item& item) { return Add(item); }

    void RemoveAll()
    {
        m_items.clear();
        m_items.shrink_to_fit();
        m_keys.RemoveAll();
    }

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    const Item& GetAt(int32_t i) const { return *m_items[i]; }
    // The item of a key, null when there is none.
    const Item* Find(const ZtString& key) const
    {
        int32_t position = -1;
        return m_keys.Lookup(key, position) ? m_items[position].get() : nullptr;
    }

    // Builds and packs the index without writing it.
    bool Build(OnBFormatConfigSet& set, PackedNameIndex& packed) { return BuildIndex(set, Pointers(), packed); }
    // The items that the packed index does not give back (each reported).
    uint32_t Check(OnBFormatConfigSet& set, const PackedNameIndex& packed) const
    {
        return CheckIndex(set, Pointers(), packed, Matcher(set));
    }
    // Writes the index and its data at the file's position; the index's section (empty for no
    // items). failed tells an index that cannot be built, checked or written.
    QVXSection Export(OnBFormatConfigSet& set, File& file, bool* failed = nullptr)
    {
        return ExportItems(set, file, Pointers(), Matcher(set), failed);
    }

private:
    // A bucket table past this would cost more than the chains it shortens.
    static constexpr size_t kMaxBuckets = 1u << 26;

    static uint32_t BucketsFor(uint32_t expectedItems)
    {
        return expectedItems == 0 ? kDefaultBuckets : expectedItems / 4 * 5 + 17;
    }
    // The key index anew with the given buckets, the items where they are.
    void RebuildKeys(uint32_t buckets)
    {
        if (buckets <= m_keys.GetHashTableSize())
            return;
        m_keys.RemoveAll();
        m_keys.InitHashTable(buckets, true);
        for (size_t i = 0; i < m_items.size(); i++)
            m_keys[m_items[i]->GetKey()] = static_cast<int32_t>(i);
    }
    std::vector<VariableKeyLengthIndexItem*> Pointers() const
    {
        std::vector<VariableKeyLengthIndexItem*> items;
        items.reserve(m_items.size());
        for (const std::unique_ptr<Item>& item : m_items)
            items.push_back(item.get());
        return items;
    }
    static MatchFunction Matcher(OnBFormatConfigSet& set)
    {
        return [&set](const VariableKeyLengthIndexItem& item, const uint8_t* node, uint32_t size) {
            return Matches(static_cast<const Item&>(item), set, node, size);
        };
    }
    template<class T>
    static auto Matches(const T& item, OnBFormatConfigSet& set, const uint8_t* node, uint32_t size)
        -> decltype(item.Matches(set, node, size))
    {
        return item.Matches(set, node, size);
    }
    template<class T, class... Unused>
    static bool Matches(const T& item, OnBFormatConfigSet& set, const uint8_t* node, Unused...)
    {
        return item.Matches(set, node);
    }

    std::vector<std::unique_ptr<Item>> m_items;
    // Key to position in m_items; its bucket table is allocated at the first insertion.
    WkMap<ZtString, const ZtString&, int32_t, int32_t> m_keys;
};
