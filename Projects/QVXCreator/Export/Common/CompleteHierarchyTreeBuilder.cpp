/*
 * Builds the tree by recursion: Build makes the node of one range of items, lets AddShortcuts put
 * the heaviest entries into it, then calls itself one level deeper for each group that
 * HierarchyGroups splits off. The choice of entries lies in ChooseFrequent, which works on plain
 * weights and bytes. AddShortcuts and SelectFrequentEntries both prepare its input by sorting
 * their candidates by descending weight, which it relies on.
 */
#include "Projects/QVXCreator/Export/Common/CompleteHierarchyTreeBuilder.h"

#include "Projects/QVXCreator/Export/Common/HierarchyGroups.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <numeric>

// Grows by one with each Build call on a valid range; shortcut nodes are not counted, and nothing
// here resets it.
int32_t CompleteHierarchyTreeBuilder::s_nodeCount = 0;

// Weights 9, 7, 7, 4, 0 where the second candidate ends at the node and the third has the first
// one's bytes give positions 0 and 3. Skipped candidates use up none of the three places.
std::vector<size_t> CompleteHierarchyTreeBuilder::ChooseFrequent(const std::vector<uint32_t>& weights,
    const std::vector<bool>& endsAtNode, const std::function<std::vector<uint8_t>(size_t)>& bytesOf)
{
    std::vector<size_t> chosen;
    std::vector<std::vector<uint8_t>> chosenBytes;
    for (size_t k = 0; k < weights.size() && chosen.size() < kFrequentEntryLimit; k++) {
        // With descending weights, everything after the first 0 is 0 as well.
        if (weights[k] == 0)
            break;
        if (endsAtNode[k])
            continue;
        // Bytes are fetched only for candidates that get this far, which spares AddShortcuts from
        // serializing every entry below the node.
        std::vector<uint8_t> bytes = bytesOf(k);
        if (std::find(chosenBytes.begin(), chosenBytes.end(), bytes) != chosenBytes.end())
            continue;
        chosen.push_back(k);
        chosenBytes.push_back(std::move(bytes));
    }
    return chosen;
}

// The leaves returned point into the caller's items, which must stay alive and unchanged while the
// result is used.
std::vector<CompleteHierarchyTreeBuilder::FrequentLeaf> CompleteHierarchyTreeBuilder::SelectFrequentEntries(
    const std::vector<const Item*>& items, uint32_t depth) const
{
    std::vector<FrequentLeaf> chosen;
    if (!m_frequentEntries)
        return chosen;
    std::vector<FrequentLeaf> candidates;
    for (const Item* item : items)
        for (uint32_t e = 0; e < item->m_entries.size(); e++)
            candidates.push_back(FrequentLeaf { item, e, &item->m_entries[e].m_leafBytes });
    // Equal weights keep the order of the items and their entries, so the same input gives the
    // same choice.
    std::stable_sort(candidates.begin(), candidates.end(), [](const FrequentLeaf& a, const FrequentLeaf& b) {
        return a.m_item->m_entries[a.m_entry].m_weight > b.m_item->m_entries[b.m_entry].m_weight;
    });
    std::vector<uint32_t> weights;
    std::vector<bool> ends;
    for (const FrequentLeaf& candidate : candidates) {
        weights.push_back(candidate.m_item->m_entries[candidate.m_entry].m_weight);
        ends.push_back(candidate.m_item->m_name.GetLength() == static_cast<int32_t>(depth));
    }
    for (size_t k : ChooseFrequent(weights, ends, [&](size_t k) { return *candidates[k].m_leafBytes; }))
        chosen.push_back(candidates[k]);
    return chosen;
}

void CompleteHierarchyTreeBuilder::AddShortcuts(VariableKeyLengthIndexTreeNode& node, OnBFormatConfigSet& set,
    const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const
{
    struct Triple {
        const VariableKeyLengthIndexItem* item;
        uint32_t entry;
        uint32_t rank;
    };
    std::vector<Triple> triples;
    for (size_t i = from; i < to; i++)
        for (uint32_t e = 0; e < items[i]->GetEntryCount(); e++)
            triples.push_back(Triple { items[i], e, items[i]->GetEntryRank(e) });
    std::stable_sort(triples.begin(), triples.end(), [](const Triple& a, const Triple& b) { return a.rank > b.rank; });
    std::vector<uint32_t> weights;
    std::vector<bool> ends;
    for (const Triple& triple : triples) {
        weights.push_back(triple.rank);
        // The level equals the number of characters used up so far, so a key of that length has
        // none left below this node.
        ends.push_back(triple.item->GetKey().GetLength() == level);
    }
    // Runs again for each chosen entry when its node is made, so it must give the same bytes each
    // time.
    auto bytesOf = [&](size_t k) {
        std::vector<uint8_t> bytes;
        triples[k].item->SerializeEntry(bytes, set, triples[k].entry);
        return bytes;
    };
    for (size_t k : ChooseFrequent(weights, ends, bytesOf))
        node.AddChild(std::unique_ptr<VariableKeyLengthTreeNode>(
            new VariableKeyLengthDataTreeNode(ZtString(), 0, true, bytesOf(k), 1)));
}

std::unique_ptr<VariableKeyLengthTreeNode> CompleteHierarchyTreeBuilder::Build(OnBFormatConfigSet& set,
    const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const
{
    if (from >= to || to > items.size()) {
        AssertionFailed("CompleteHierarchyTreeBuilder", 120);
        return nullptr;
    }
    const VariableKeyLengthIndexItem& first = *items[from];
    s_nodeCount++;
    // A single item is not enough for a data node: while its key goes on, it still gets an index
    // node for each further character. Keys AB and AC, started at level 0, share the nodes of
    // levels 0 and 1 and part into two data nodes at level 2.
    if (to - from == 1 && HierarchyGroups::EndsAt(first.GetKey(), level))
        return HierarchyGroups::MakeDataNode(set, first, level);
    std::unique_ptr<VariableKeyLengthIndexTreeNode> node(
        new VariableKeyLengthIndexTreeNode(first.GetKey(), HierarchyGroups::NodeLevel(level), false));
    // Has to come before the loop below, as children keep the order in which they are added and
    // the shortcuts belong first.
    if (m_frequentEntries)
        AddShortcuts(*node, set, items, level, from, to);
    for (const HierarchyGroups::Range& group : HierarchyGroups::Split(items, level, from, to))
        node->AddChild(Build(set, items, level + 1, group.from, group.to));
    return std::unique_ptr<VariableKeyLengthTreeNode>(std::move(node));
}
