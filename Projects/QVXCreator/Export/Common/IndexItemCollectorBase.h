#pragma once

#include "Projects/QVXCreator/Export/Common/QVXSection.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class File;
class OnBFormatConfigSet;
class VariableKeyLengthIndexItem;
class VariableKeyLengthTreeNode;

// How an index is built and cut into clusters (the builder of the tree and the exporter).
struct IndexLayout {
    enum Builder { kComplete, kIncomplete };
    enum Exporter { kStandard, kHierarchy };
    Builder m_builder = kIncomplete;
    bool m_shortcuts = false; // complete builder only
    Exporter m_exporter = kStandard;
};

// A name index made ready for the file: the compressed index (offset table and root cluster) and
// the data behind it (every other cluster compressed on its own, in cluster-number order).
struct PackedNameIndex {
    std::vector<uint8_t> m_index;
    std::vector<uint8_t> m_data;
    uint32_t m_clusterCount = 0;
    // m_index before compression, which its read-back proved it decodes to: the check walks it
    // instead of decoding m_index once more (empty: the check decodes m_index).
    std::vector<uint8_t> m_plainIndex;
};

// What every IndexItemCollector shares: building and packing the index, checking that every key
// finds its item again, writing it, and the walkers over the data nodes of city and postal-code
// positions (each entry E or P bytes; bit 3 or bit 5 of its first byte says another follows).
class IndexItemCollectorBase {
public:
    // The size of the data node at leaf; context is the format configuration set.
    typedef uint32_t (*LeafSizeFunction)(void* context, const uint8_t* leaf);
    // Whether a data node holds the item (the item type's Matches).
    typedef std::function<bool(const VariableKeyLengthIndexItem& item, const uint8_t* node, uint32_t size)>
        MatchFunction;

    struct Statistics {
        int32_t m_inlineNodes = 0; // nodes (standard) or children (hierarchy) written inline
        int32_t m_clusters = 0;
        int32_t m_dataNodes = 0;
        uint64_t m_compressedSize = 0; // index and data
    };

    IndexItemCollectorBase(IndexLayout layout, LeafSizeFunction leafSize)
        : m_layout(layout)
        , m_leafSize(leafSize)
    {
    }
    virtual ~IndexItemCollectorBase() { }

    const Statistics& GetStatistics() const { return m_statistics; }

    // Sorts the items by key, builds the tree, exports and packs it. False when a cluster does not
    // compress and read back.
    bool BuildIndex(OnBFormatConfigSet& set, std::vector<VariableKeyLengthIndexItem*> items, PackedNameIndex& packed);
    // Looks every item's key up in the packed index; each key must lead to a data node that the
    // item matches. Returns the number of items that do not (each reported).
    uint32_t CheckIndex(OnBFormatConfigSet& set, const std::vector<VariableKeyLengthIndexItem*>& items,
        const PackedNameIndex& packed, const MatchFunction& matches) const;
    // Writes the index, then its data, at the file's position; the section of the index. Nothing is
    // written for no items (an empty section). failed is set when the index cannot be built, does
    // not find an item again or cannot be written.
    QVXSection ExportItems(OnBFormatConfigSet& set, File& file, const std::vector<VariableKeyLengthIndexItem*>& items,
        const MatchFunction& matches, bool* failed);

    // The entry after a city entry; the size of the city data node that starts at entry.
    static const uint8_t* NextCityEntry(const uint8_t* entry, OnBFormatConfigSet& set);
    static uint32_t CityEntryChainSize(const uint8_t* entry, OnBFormatConfigSet& set);
    static uint32_t PositionEntryChainSize(const uint8_t* entry, OnBFormatConfigSet& set);
    // The same as leaf-size callbacks (context: the format configuration set).
    static uint32_t CityLeafSize(void* set, const uint8_t* leaf);
    static uint32_t PositionLeafSize(void* set, const uint8_t* leaf);
    static uint32_t StreetLeafSize(void* set, const uint8_t* leaf);

protected:
    IndexLayout m_layout;
    LeafSizeFunction m_leafSize;
    Statistics m_statistics;
};
