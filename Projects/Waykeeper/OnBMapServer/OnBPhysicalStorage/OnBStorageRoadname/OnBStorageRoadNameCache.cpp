/*
 * Keeps decoded names per record offset in a fixed set of entries, and looks up route number type
 * priorities in a constant table. Entries from 1 upwards are bound to offsets in order of first
 * use and stay bound until Reset; entry 0 is never bound and serves the records that come after
 * the others are taken. Offsets are relative to one cluster, so Reset must run before records of
 * another cluster are fetched, or an equal offset would find the wrong names.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCache.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <iterator>

namespace {

const uint32_t kMaxEntries = 256;
const uint32_t kOffsetBuckets = 113;

// Zero becomes 1 because entry 0 must exist for Fetch to fall back on; 300 becomes 256, whose
// highest entry number, 255, still fits the map's 8-bit value.
uint32_t ClampEntryCount(uint32_t entryCount)
{
    if (entryCount == 0 || entryCount > kMaxEntries) {
        WK_ASSERTION_FAILED();
        return entryCount == 0 ? 1 : kMaxEntries;
    }
    return entryCount;
}

} // namespace

namespace {

// An element's index is the type minus 1. In the row for id 16, type 5 has priority 3 and so comes
// before type 3 with priority 4, while types 4 and 7 are not shown.
struct PriorityRow {
    uint32_t firstId;
    uint32_t lastId;
    uint8_t priorities[OnBStorageRoadNameCache::kRouteNumberTypeCount];
};

// Rows by ranges of internal country ids, sorted, without overlaps.
const PriorityRow kRows[] = {
    { 0, 0, { 1, 2, 3, 0, 0, 0, 0 } },
    { 1, 1, { 2, 1, 3, 4, 5, 0, 0 } },
    { 2, 2, { 1, 2, 3, 4, 5, 0, 0 } },
    { 7, 7, { 4, 1, 2, 3, 0, 0, 0 } },
    { 8, 8, { 1, 2, 3, 0, 0, 0, 0 } },
    { 10, 15, { 1, 2, 3, 0, 0, 0, 0 } },
    { 16, 16, { 1, 2, 4, 0, 3, 5, 0 } },
    { 17, 18, { 1, 2, 3, 0, 0, 0, 0 } },
    { 20, 20, { 1, 2, 3, 0, 0, 0, 0 } },
    { 27, 27, { 1, 2, 3, 0, 0, 0, 0 } },
    { 30, 30, { 1, 2, 3, 0, 0, 0, 0 } },
    { 31, 31, { 3, 1, 2, 4, 0, 0, 0 } },
    { 32, 32, { 1, 2, 3, 0, 0, 0, 0 } },
    { 33, 33, { 4, 1, 2, 3, 0, 0, 0 } },
    { 34, 34, { 1, 2, 3, 4, 5, 0, 0 } },
    { 36, 36, { 3, 1, 2, 0, 0, 0, 0 } },
    { 39, 39, { 4, 1, 2, 3, 0, 0, 0 } },
    { 40, 40, { 1, 2, 3, 0, 0, 0, 0 } },
    { 41, 41, { 3, 1, 2, 0, 0, 0, 0 } },
    { 43, 43, { 4, 1, 2, 3, 0, 0, 0 } },
    { 44, 44, { 3, 1, 2, 0, 0, 0, 0 } },
    { 45, 48, { 1, 2, 3, 0, 0, 0, 0 } },
    { 49, 49, { 0, 1, 2, 0, 0, 0, 0 } },
    { 50, 50, { 1, 2, 3, 0, 0, 0, 0 } },
    { 51, 51, { 1, 2, 3, 4, 5, 6, 0 } },
    { 52, 52, { 1, 2, 3, 4, 0, 0, 0 } },
    { 53, 57, { 1, 2, 3, 0, 0, 0, 0 } },
    { 58, 58, { 1, 2, 3, 4, 0, 0, 0 } },
    { 59, 60, { 1, 2, 3, 0, 0, 0, 0 } },
    { 62, 62, { 1, 2, 3, 4, 0, 0, 0 } },
    { 64, 66, { 1, 2, 3, 0, 0, 0, 0 } },
    { 75, 75, { 3, 1, 2, 0, 0, 0, 0 } },
    { 81, 83, { 1, 2, 3, 0, 0, 0, 0 } },
    { 85, 87, { 1, 2, 3, 0, 0, 0, 0 } },
    { 89, 91, { 1, 2, 3, 0, 0, 0, 0 } },
    { 93, 93, { 4, 1, 2, 3, 0, 0, 0 } },
    { 96, 96, { 4, 1, 2, 3, 0, 0, 0 } },
    { 98, 98, { 1, 2, 3, 0, 0, 0, 0 } },
    { 100, 102, { 1, 2, 3, 0, 0, 0, 0 } },
    { 200, 202, { 1, 2, 3, 0, 0, 0, 0 } },
    { 210, 210, { 1, 3, 4, 5, 2, 0, 0 } },
    { 211, 220, { 1, 2, 3, 0, 0, 0, 0 } },
};

} // namespace

const uint8_t* OnBStorageRoadNameCache::GetRouteNumberTypePriorities(uint32_t countryId)
{
    // The search gives the first row whose lastId is not below the id, which relies on the rows
    // staying sorted and free of overlaps. Id 12 finds the row 10-15 and lies in it.
    const PriorityRow* row = std::lower_bound(
        std::begin(kRows), std::end(kRows), countryId, [](const PriorityRow& r, uint32_t id) { return r.lastId < id; });
    // The ranges have gaps: id 9 also finds the row 10-15, but is below its firstId, so it has no
    // row.
    if (row == std::end(kRows) || countryId < row->firstId) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return row->priorities;
}

bool OnBStorageRoadNameCache::HasEmptyRouteNumberTypeOrder(uint32_t countryId)
{
    const uint8_t* priorities = GetRouteNumberTypePriorities(countryId);
    if (priorities == nullptr)
        return false;
    return std::all_of(priorities, priorities + kRouteNumberTypeCount, [](uint8_t p) { return p == 0; });
}

void OnBStorageRoadNameCache::Entry::Clear()
{
    // The lists end up with length 0, so they must be sized again before a name is stored by
    // index.
    for (std::vector<CachedName>& list : m_lists)
        list.clear();
    m_exitNumberLoaded = false;
    m_exitNumber = ZtString();
}

OnBStorageRoadNameCache::OnBStorageRoadNameCache(uint32_t entryCount)
    : m_entries(ClampEntryCount(entryCount))
{
    m_entryByOffset.InitHashTable(kOffsetBuckets);
}

void OnBStorageRoadNameCache::Reset()
{
    for (Entry& entry : m_entries)
        entry.Clear();
    m_entryByOffset.RemoveAll(); // keeps its 113 buckets
    m_nextFree = 1;
    m_current = 0;
}

// With 3 entries, records A, B, C, A get entries 1, 2, 0, 1. The vector is not resized after
// construction, so the reference stays valid, but the contents of entry 0 last only until the next
// fetch that falls back on it.
OnBStorageRoadNameCache::Entry& OnBStorageRoadNameCache::Fetch(uint32_t recordOffset)
{
    uint8_t number = 0;
    if (m_entryByOffset.Lookup(recordOffset, number)) {
        m_current = number;
    } else if (m_nextFree < m_entries.size()) {
        m_current = m_nextFree++;
        m_entryByOffset.SetAt(recordOffset, static_cast<uint8_t>(m_current));
    } else {
        // The offset is not put in the map, so fetching the same record again empties the entry
        // again and its names must be decoded anew.
        m_current = 0;
        m_entries[0].Clear();
    }
    return m_entries[m_current];
}
