#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class OnBFormatConfigSet;
class VariableKeyLengthIndexItem;
class VariableKeyLengthIndexTreeNode;
class VariableKeyLengthTreeNode;

// Builds the character tree of a name index from its items sorted by key, spelling every key out to
// its end: one index node per character, a data node where a key ends. With shortcuts on (the city
// name index), every index node first gets up to three data nodes repeating the heaviest entries of
// the items below it, so that a reader finds the most important places after a few characters.
class CompleteHierarchyTreeBuilder {
public:
    static constexpr uint32_t kFrequentEntryLimit = 3;

    // An entry described by its weight and leaf bytes, for choosing frequent entries alone.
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

    // The node for items[from, to) at character level: a data node for an item whose key ends
    // there (or at a NUL), else an index node with the shortcuts first and then one child per group
    // of items that share their next character. from < to is required (reported otherwise, null).
    // The caller owns the result.
    std::unique_ptr<VariableKeyLengthTreeNode> Build(OnBFormatConfigSet& set,
        const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const;

    // The frequent leaves of an inner node at depth (its items share their first depth
    // characters), heaviest first: entries of weight 0 never, nor those of an item whose name ends
    // at the node, nor a second leaf with the same bytes; at most kFrequentEntryLimit. None when
    // the builder has frequent entries off.
    std::vector<FrequentLeaf> SelectFrequentEntries(const std::vector<const Item*>& items, uint32_t depth) const;

    // Nodes built by all complete builders of the process.
    static int32_t s_nodeCount;

    // The choice shared by both forms: candidates in descending weight, each with whether its
    // item's key ends at the node; bytesOf gives a candidate's leaf bytes. Returns the chosen
    // candidates' positions.
    static std::vector<size_t> ChooseFrequent(const std::vector<uint32_t>& weights, const std::vector<bool>& endsAtNode,
        const std::function<std::vector<uint8_t>(size_t)>& bytesOf);

private:
    void AddShortcuts(VariableKeyLengthIndexTreeNode& node, OnBFormatConfigSet& set,
        const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const;

    bool m_frequentEntries;
};
