/*
 * Keeps one item collector per category, made when the category first occurs, and lists them for
 * the table writer.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"

void POICategoryMap::Insert(uint16_t category, const POIIndexItem& item)
{
    CollectorPointer collector;
    // An entry with an empty pointer is treated like a missing one and gets a new collector.
    if (!m_collectors.Lookup(category, collector) || !collector) {
        collector = std::make_shared<IndexItemCollector<POIIndexItem>>(
            IndexLayout { IndexLayout::kIncomplete, false, IndexLayout::kStandard },
            &OnBSimpleNameIndexResolver::NameIndexItemSize, 64);
        m_collectors[category] = collector;
    }
    collector->Add(item);
}

std::vector<std::pair<uint16_t, IndexItemCollector<POIIndexItem>*>> POICategoryMap::GetCategories() const
{
    // The raw pointers stay owned by the map, so the list must not outlive it.
    std::vector<std::pair<uint16_t, IndexItemCollector<POIIndexItem>*>> categories;
    auto position = m_collectors.GetStartPosition();
    while (position != nullptr) {
        decltype(m_collectors)::CAssoc* assoc = nullptr;
        m_collectors.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        // Narrowing the key loses nothing, because Insert takes 16-bit categories.
        categories.emplace_back(static_cast<uint16_t>(assoc->key), assoc->value.get());
    }
    return categories;
}
