/*
 * Keeps the entries of one name key in memory and turns them into data node bytes, all together
 * with Serialize or singly with SerializeEntry. Both write through WriteEntry and then read the
 * bytes back through EntryEquals, so a field that does not survive the encoding is reported where
 * it is written. The format set decides the entry size and which optional fields exist, so the
 * same set has to be used for writing and for comparing.
 */
#include "Projects/QVXCreator/Export/Common/CityIndexItem.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBCityNameIndexDataNodeWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

const char* const kCityIndexItemSource = "CityIndexItem";
typedef OnBCityNameIndexDataNodeWriter Writer;

} // namespace

// The result is built aside and swapped in after the last group, because every group reads both
// entry lists again from the start. Entries are not compared with each other, so one that both
// items hold appears twice afterwards.
void CityIndexItem::MergeEntries(const CityIndexItem& other)
{
    // The groups in the order they are merged: (1,1), (0,1), (1,0), (0,0).
    const uint8_t order[4][2] = { { 1, 1 }, { 0, 1 }, { 1, 0 }, { 0, 0 } };
    std::vector<CityIndexEntry> merged;
    for (const auto& group : order) {
        std::vector<CityIndexEntry> part;
        // The cast gives both pointers the same type, without which the braced list would not
        // compile.
        for (const std::vector<CityIndexEntry>* source :
            { static_cast<const std::vector<CityIndexEntry>*>(&m_entries), &other.m_entries }) {
            for (const CityIndexEntry& entry : *source) {
                if ((entry.m_groupA != 0) == (group[0] != 0) && (entry.m_groupB != 0) == (group[1] != 0))
                    part.push_back(entry);
            }
        }
        // Stability keeps this item's entries before the other's at equal rank: ranks 5, 3 here
        // and 7, 5 there become 7, 5 (this), 5 (other), 3.
        std::stable_sort(part.begin(), part.end(),
            [](const CityIndexEntry& a, const CityIndexEntry& b) { return a.m_rank > b.m_rank; });
        merged.insert(merged.end(), part.begin(), part.end());
    }
    m_entries.swap(merged);
    if (m_entries.size() <= 1)
        AssertionFailed(kCityIndexItemSource, 70);
    WarnAtHundredAndOne(m_entries.size(), "City");
}

void CityIndexItem::AddEntriesOrdered(const CityIndexItem& other, const NameIndexEntry& reference)
{
    // Pairs order by the first sort name, and by the second only where the first ones are equal.
    NameIndexEntry::InsertOrdered(m_entries, other.m_entries, reference,
        [](const CityIndexEntry& e) { return std::make_pair(e.m_sortName1, e.m_sortName2); });
    WarnAtHundredAndOne(m_entries.size(), "City");
}

uint32_t CityIndexItem::GetEntryRank(uint32_t entry) const
{
    if (entry >= m_entries.size()) {
        AssertionFailed(kCityIndexItemSource, 90);
        return 0;
    }
    return m_entries[entry].m_rank;
}

// Each option bit admits one optional field: options 5 writes the extra flag and the extra value
// but not the extra code. EntryEquals tests the same bits, so a change here needs the same change
// there.
void CityIndexItem::WriteEntry(uint8_t* at, OnBFormatConfigSet& set, const CityIndexEntry& entry, bool more) const
{
    Writer writer(at, set);
    const uint32_t options = Writer::GetOptions(set);
    writer.SetMore(more);
    writer.SetClusterPosition(entry.m_clusterPosition);
    writer.SetClusterId(entry.m_clusterId);
    writer.SetRank(entry.m_rank);
    if ((options & 1) != 0)
        writer.SetExtraFlag(entry.m_extraFlag != 0);
    if ((options & 2) != 0)
        writer.SetExtraCode(entry.m_extraCode);
    if ((options & 4) != 0)
        writer.SetExtraValue(entry.m_extraValue);
}

// A field that the format leaves out counts as equal. A value too wide for its field shows up
// here, as an m_extraCode of 200 cannot come back from 7 bits.
bool CityIndexItem::EntryEquals(const uint8_t* at, OnBFormatConfigSet& set, const CityIndexEntry& entry) const
{
    const uint32_t options = Writer::GetOptions(set);
    return Writer::GetClusterPosition(at) == entry.m_clusterPosition && Writer::GetClusterId(at) == entry.m_clusterId
        && Writer::GetRank(at) == entry.m_rank
        && ((options & 1) == 0 || Writer::GetExtraFlag(at, set) == (entry.m_extraFlag != 0))
        && ((options & 2) == 0 || Writer::GetExtraCode(at, set) == entry.m_extraCode)
        && ((options & 4) == 0 || Writer::GetExtraValue(at, set) == entry.m_extraValue);
}

void CityIndexItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    const uint32_t size = Writer::GetEntrySize(set);
    out.assign(size * m_entries.size(), 0);
    if (m_entries.empty() || size == 0) {
        AssertionFailed(kCityIndexItemSource, 120);
        out.clear();
        return;
    }
    // Every entry but the last carries the more flag, which is how Matches finds the end: three
    // entries are flagged 1, 1, 0.
    for (size_t i = 0; i < m_entries.size(); i++)
        WriteEntry(&out[i * size], set, m_entries[i], i + 1 < m_entries.size());
    // A mismatch is only reported; the bytes stay in the output.
    if (!Matches(set, out.data()))
        AssertionFailed(kCityIndexItemSource, 128);
}

void CityIndexItem::SerializeEntry(std::vector<uint8_t>& out, OnBFormatConfigSet& set, uint32_t entry) const
{
    out.assign(Writer::GetEntrySize(set), 0);
    if (entry >= m_entries.size() || out.empty()) {
        AssertionFailed(kCityIndexItemSource, 136);
        out.clear();
        return;
    }
    // The more flag is off even for an entry from the middle of the item, since here it forms a
    // node of its own.
    WriteEntry(out.data(), set, m_entries[entry], false);
    if (!MatchesEntry(set, out.data(), entry))
        AssertionFailed(kCityIndexItemSource, 141);
}

bool CityIndexItem::Matches(OnBFormatConfigSet& set, const uint8_t* node) const
{
    // The low three bits of the first byte must be clear: 0x08 passes, 0x09 is reported and
    // refused.
    if ((node[0] & 0x07) != 0) {
        AssertionFailed(kCityIndexItemSource, 150);
        return false;
    }
    const uint32_t size = Writer::GetEntrySize(set);
    // Counting starts at 1 because a node holds at least one entry, so an item without entries
    // never matches. It ends at one more than the item's count, which is enough to tell that the
    // node has too many.
    size_t count = 1;
    for (const uint8_t* at = node; Writer::HasMore(at) && count <= m_entries.size(); at += size)
        count++;
    if (count != m_entries.size())
        return false;
    for (size_t i = 0; i < m_entries.size(); i++) {
        if (!EntryEquals(node + i * size, set, m_entries[i]))
            return false;
    }
    return true;
}

bool CityIndexItem::MatchesEntry(OnBFormatConfigSet& set, const uint8_t* node, uint32_t entry) const
{
    if ((node[0] & 0x07) != 0) {
        AssertionFailed(kCityIndexItemSource, 170);
        return false;
    }
    if (Writer::HasMore(node)) {
        AssertionFailed(kCityIndexItemSource, 174);
        return false;
    }
    return entry < m_entries.size() && EntryEquals(node, set, m_entries[entry]);
}
