/*
 * Collects POI entries in memory and turns them into one data node of fixed-size entries.
 * AddEntries and AddEntriesOrdered merge another item's list; the resulting vector order is the
 * order in which Serialize writes and Matches reads. Serialize takes the two entry sizes from the
 * format configuration, fills a zeroed buffer and passes it to Matches, which walks the same
 * layout with the same sizes. The names guide merging and are not stored.
 */
#include "Projects/QVXCreator/Export/Common/POIIndexItem.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

const char* const kPOIIndexItemSource = "POIIndexItem";

void Sizes(OnBFormatConfigSet& set, uint32_t& first, uint32_t& next)
{
    first = set.GetGeocodingConfig()->NameIndexItemSize();
    next = set.GetGeocodingConfig()->NameIndexExtensionSize();
}

} // namespace

void POIIndexItem::AddEntries(const POIIndexItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "POI");
}

void POIIndexItem::AddEntriesOrdered(const POIIndexItem& other, const NameIndexEntry& reference)
{
    NameIndexEntry::InsertOrdered(m_entries, other.m_entries, reference,
        [](const NameIndexEntry& e) { return std::make_pair(e.m_name1, e.m_name2); });
    WarnAtHundredAndOne(m_entries.size(), "POI");
}

void POIIndexItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    out.clear();
    if (m_entries.empty()) {
        AssertionFailed(kPOIIndexItemSource, 60);
        return;
    }
    uint32_t first = 0, next = 0;
    Sizes(set, first, next);
    // An entry needs a flag byte and a 32-bit value, 5 bytes; the next-entry size matters only
    // with more than one entry.
    if (first < 5 || (m_entries.size() > 1 && next < 5)) {
        AssertionFailed(kPOIIndexItemSource, 65);
        return;
    }
    const size_t count = m_entries.size();
    // With sizes 8 and 6 and three entries this is 8 + 6 * 2 = 20 bytes, with entries at 0, 8 and
    // 14.
    out.assign(first + next * (count - 1), 0);
    out[0] = count > 1 ? 0x04 : 0x00;
    OnBByteOrder::WriteI32(&out[1], m_entries[0].m_value1);
    for (size_t k = 1; k < count; k++) {
        uint8_t* entry = &out[first + next * (k - 1)];
        // Bits 0-1 of the node's first byte must stay 0, so entry 0 flags a successor in bit 2 and
        // later ones in bit 0.
        entry[0] = k + 1 < count ? 0x01 : 0x00;
        OnBByteOrder::WriteI32(entry + 1, m_entries[k].m_value1);
    }
    if (!Matches(set, out.data()))
        AssertionFailed(kPOIIndexItemSource, 80);
}

bool POIIndexItem::Matches(OnBFormatConfigSet& set, const uint8_t* node) const
{
    if ((node[0] & 3) != 0) {
        AssertionFailed(kPOIIndexItemSource, 90);
        return false;
    }
    if (m_entries.empty())
        return false;
    uint32_t first = 0, next = 0;
    Sizes(set, first, next);
    const uint8_t* entry = node;
    bool more = (node[0] & 0x04) != 0;
    for (size_t k = 0; k < m_entries.size(); k++) {
        if (k > 0) {
            if (!more) {
                AssertionFailed(kPOIIndexItemSource, 102);
                return false;
            }
            entry += k == 1 ? first : next;
            more = (entry[0] & 0x01) != 0;
        }
        if (OnBByteOrder::ReadI32(entry + 1) != m_entries[k].m_value1) {
            AssertionFailed(kPOIIndexItemSource, 108);
            return false;
        }
    }
    if (more) {
        AssertionFailed(kPOIIndexItemSource, 113);
        return false;
    }
    return true;
}
