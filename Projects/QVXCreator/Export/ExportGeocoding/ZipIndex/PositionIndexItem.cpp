/*
 * Collects the positions of one extended postal code and turns them into the bytes of an index
 * data node. Duplicates are dropped by a separate call, which has to come before Serialize to have
 * an effect on the node. Matches takes a node's bytes and compares their first entry with the
 * item's own.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/PositionIndexItem.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void PositionIndexItem::AddEntries(const PositionIndexItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "Ext Zip");
}

// Compares each entry with those behind it: for ids A, B, A the result is B, A. Coordinates play
// no part in it.
void PositionIndexItem::RemoveDuplicateEntries()
{
    std::vector<Entry> kept;
    for (size_t i = 0; i < m_entries.size(); i++) {
        bool later = false;
        for (size_t k = i + 1; k < m_entries.size() && !later; k++)
            later = m_entries[k].m_clusterId == m_entries[i].m_clusterId
                && m_entries[k].m_secondId == m_entries[i].m_secondId;
        if (!later)
            kept.push_back(m_entries[i]);
    }
    m_entries.swap(kept);
}

void PositionIndexItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    const uint32_t size = set.GetGeocodingConfig()->IndexItemHeadSize();
    out.assign(m_entries.size() * size, 0);
    // An entry fills 1 + 4 + 4 + 2 + 2 = 13 bytes; with a smaller size it would run into the next
    // entry or past the end, so the node is left empty.
    if (size < 13) {
        WK_ASSERTION_FAILED();
        out.clear();
        return;
    }
    for (size_t k = 0; k < m_entries.size(); k++) {
        uint8_t* entry = out.data() + k * size;
        // Three entries get 0x24, 0x20 and 0x00, a single one gets 0x04.
        entry[0] = static_cast<uint8_t>((k == 0 ? 0x04 : 0) | (k + 1 < m_entries.size() ? 0x20 : 0));
        OnBByteOrder::WriteI32(entry + 1, m_entries[k].m_x);
        OnBByteOrder::WriteI32(entry + 5, m_entries[k].m_y);
        OnBByteOrder::WriteU16(entry + 9, m_entries[k].m_clusterId);
        OnBByteOrder::WriteU16(entry + 11, m_entries[k].m_secondId);
    }
}

bool PositionIndexItem::Matches(OnBFormatConfigSet&, const uint8_t* node) const
{
    if (m_entries.empty()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const Entry& first = m_entries[0];
    // The follow bit 0x20 is not part of the mask, so the number of entries is not compared.
    const bool same = (node[0] & 0x1B) == 0 && (node[0] & 0x04) != 0 && OnBByteOrder::ReadI32(node + 1) == first.m_x
        && OnBByteOrder::ReadI32(node + 5) == first.m_y && OnBByteOrder::ReadU16(node + 9) == first.m_clusterId
        && OnBByteOrder::ReadU16(node + 11) == first.m_secondId;
    if (!same)
        WK_ASSERTION_FAILED();
    return same;
}
