/*
 * Turns the street administratives under one name word into the numbers of a data node and checks
 * the bytes by decoding them again. Serialize and Matches both go through Numbers, so what is
 * written and what is expected come from one place.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetAdminItem.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBStreetAdministrativeIndex.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// A node in an index cluster ends long before this; the bound only keeps a damaged chain finite.
const uint32_t kStreetAdminItemNodeBound = 1u << 20;

} // namespace

void StreetAdminItem::AppendEntries(const StreetAdminItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "Street Admin");
}

// Keeps the order and any duplicates of the entries. Matches compares element by element, so a
// node with the same numbers in another order does not match.
std::vector<uint32_t> StreetAdminItem::Numbers() const
{
    std::vector<uint32_t> numbers;
    numbers.reserve(m_entries.size());
    for (const StreetAdminIndexEntry& entry : m_entries)
        numbers.push_back(entry.m_number);
    return numbers;
}

void StreetAdminItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    out.clear();
    if (m_entries.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBStreetAdministrativeIndex::Write(Numbers(), out);
    // A node with differing numbers is reported twice, once inside Matches and once here; an
    // unreadable one just here.
    if (!Matches(set, out.data()))
        WK_ASSERTION_FAILED();
}

bool StreetAdminItem::Matches(OnBFormatConfigSet&, const uint8_t* node) const
{
    std::vector<uint32_t> stored;
    uint32_t length = 0;
    if (m_entries.empty() || !OnBStreetAdministrativeIndex::Read(node, kStreetAdminItemNodeBound, stored, length))
        return false;
    if (stored != Numbers()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

// The set is ignored because the node layout does not depend on the format configuration.
uint32_t StreetAdminItem::LeafSize(void*, const uint8_t* leaf)
{
    return OnBStreetAdministrativeIndex::GetDataNodeLength(leaf, kStreetAdminItemNodeBound);
}
