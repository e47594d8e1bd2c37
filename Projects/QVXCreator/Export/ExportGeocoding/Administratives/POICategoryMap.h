#pragma once

#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/POIIndexItem.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The POI name indexes of an area or a smallest unit by POI category, from which its POI category
// table is written. The categories come in the map's iteration order (17 buckets, bucket (key / 4)
// mod 17, the newest key first in its bucket), which the table keeps.
class POICategoryMap {
public:
    POICategoryMap()
        : m_collectors(10, 17)
    {
    }

    // Inserts the item into the category's collector (made on first use), merging by key.
    void Insert(uint16_t category, const POIIndexItem& item);
    uint32_t GetCount() const { return static_cast<uint32_t>(m_collectors.GetCount()); }
    // The categories and their collectors in iteration order.
    std::vector<std::pair<uint16_t, IndexItemCollector<POIIndexItem>*>> GetCategories() const;

private:
    typedef std::shared_ptr<IndexItemCollector<POIIndexItem>> CollectorPointer;
    WkMap<uint32_t, uint32_t, CollectorPointer, const CollectorPointer&> m_collectors;
};
