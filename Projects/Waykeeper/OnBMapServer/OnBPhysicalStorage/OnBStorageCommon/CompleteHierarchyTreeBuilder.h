#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// Builds the name index tries from the index items sorted by name. Each item has one or more
// entries, each with a weight and its leaf bytes. With frequent entries on (the administrative
// name index), every new inner node first gets up to three leaves for the heaviest entries of the
// items below it, so that a reader finds the most important places after a few characters. The
// trie layout itself is written by the index exporters; this class chooses the frequent entries.
class CompleteHierarchyTreeBuilder {
public:
    static const uint32_t kFrequentEntryLimit = 3;

    struct Entry {
        uint32_t m_weight = 0;
        std::vector<uint8_t> m_leafBytes;
    };
    struct Item {
        ZtString m_name;
        std::vector<Entry> m_entries;
    };
    struct FrequentLeaf {
        const Item* m_item = nullptr;
        uint32_t m_entry = 0;
        const std::vector<uint8_t>* m_leafBytes = nullptr;
    };

    explicit CompleteHierarchyTreeBuilder(bool frequentEntries)
        : m_frequentEntries(frequentEntries)
    {
    }

    bool HasFrequentEntries() const { return m_frequentEntries; }

    // The frequent leaves of an inner node at depth (its items share their first depth
    // characters), heaviest first: entries of weight 0 never, nor those of an item whose name ends
    // at the node, nor a second leaf with the same bytes; at most kFrequentEntryLimit. None when
    // the builder has frequent entries off.
    std::vector<FrequentLeaf> SelectFrequentEntries(const std::vector<const Item*>& items, uint32_t depth) const;

private:
    bool m_frequentEntries;
};
