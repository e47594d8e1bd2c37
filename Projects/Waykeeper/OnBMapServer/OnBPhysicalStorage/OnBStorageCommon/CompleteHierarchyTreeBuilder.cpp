/*
 * Gathers the entries of all given items, sorts them by weight and takes them from the front until
 * the limit is reached.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/CompleteHierarchyTreeBuilder.h"

#include <algorithm>

std::vector<CompleteHierarchyTreeBuilder::FrequentLeaf> CompleteHierarchyTreeBuilder::SelectFrequentEntries(
    const std::vector<const Item*>& items, uint32_t depth) const
{
    std::vector<FrequentLeaf> chosen;
    if (!m_frequentEntries)
        return chosen;
    struct Candidate {
        const Item* item;
        uint32_t entry;
        uint32_t weight;
    };
    std::vector<Candidate> candidates;
    for (const Item* item : items)
        for (uint32_t e = 0; e < item->m_entries.size(); e++)
            candidates.push_back(Candidate { item, e, item->m_entries[e].m_weight });
    // The stable sort keeps entries of equal weight in item order, so the same input gives the
    // same choice.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    for (const Candidate& candidate : candidates) {
        // Weights only fall from here on, so the first 0 ends the search.
        if (chosen.size() >= kFrequentEntryLimit || candidate.weight == 0)
            break;
        // At depth 3 an item with a three-character name is passed over.
        if (candidate.item->m_name.GetLength() == static_cast<int32_t>(depth))
            continue;
        const std::vector<uint8_t>& bytes = candidate.item->m_entries[candidate.entry].m_leafBytes;
        const bool duplicate = std::any_of(
            chosen.begin(), chosen.end(), [&bytes](const FrequentLeaf& leaf) { return *leaf.m_leafBytes == bytes; });
        if (duplicate)
            continue;
        // The leaf points into the caller's items, which must outlive the result unchanged.
        chosen.push_back(FrequentLeaf { candidate.item, candidate.entry, &bytes });
    }
    return chosen;
}
