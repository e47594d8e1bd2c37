/*
 * Turns the streets gathered under one index word into a data node, and proves each node by
 * reading it back and comparing it with the entries in memory.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/LocalStreetIndexItem.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// A node in an index cluster ends long before this; the bound only keeps a damaged chain finite.
const uint32_t kNodeBound = 1u << 20;

} // namespace

void LocalStreetIndexItem::AddEntries(const LocalStreetIndexItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "Local Street");
}

void LocalStreetIndexItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    out.clear();
    // An item without entries has no node: it is reported and out stays empty.
    if (m_entries.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBLocalStreetIndexDataNode::Write(m_entries, out);
    // The check does not take the bytes back: out keeps the node even when the comparison fails,
    // so the assertion is the caller's only sign.
    if (!Matches(set, out.data()))
        WK_ASSERTION_FAILED();
}

void LocalStreetIndexItem::Dump(int32_t) const
{
    for (size_t i = 0; i < m_entries.size(); i++)
        GetLogger()->Print(0x10000001, "Index entry %d: Id %d, MinorId %d, Street-Nr. %d)", static_cast<int32_t>(i),
            static_cast<int32_t>(m_entries[i].m_id), static_cast<int32_t>(m_entries[i].m_minorId),
            static_cast<int32_t>(m_entries[i].m_streetNumber));
}

bool LocalStreetIndexItem::Matches(OnBFormatConfigSet&, const uint8_t* node) const
{
    std::vector<Entry> stored;
    uint32_t length = 0;
    if (m_entries.empty() || !OnBLocalStreetIndexDataNode::Read(node, kNodeBound, stored, length))
        return false;
    // The comparison covers order and repeats as well, so the same entries in another order count
    // as a difference. A node that cannot be read gives false without a report here.
    if (stored != m_entries) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

uint32_t LocalStreetIndexItem::LeafSize(void*, const uint8_t* leaf)
{
    return OnBLocalStreetIndexDataNode::GetLength(leaf, kNodeBound);
}
