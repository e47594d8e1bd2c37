/*
 * Turns the entries under one index key into the bytes of a data node and checks them by reading
 * them back. Serialize reduces the entries to what the format stores, writes them and hands the
 * bytes to Matches, which decodes the node and compares it with the entries reduced in the same
 * way. Both take the field bits from FormatBits, so writer and check agree on the layout.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/FullStreetReferenceItem.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// A node in an index cluster ends long before this; the bound only keeps a damaged chain finite.
const uint32_t kFullStreetReferenceItemNodeBound = 1u << 20;

} // namespace

void FullStreetReferenceItem::AppendEntries(const FullStreetReferenceItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "FullStreetReference");
}

uint8_t FullStreetReferenceItem::FormatBits(OnBFormatConfigSet& set)
{
    const OnBFormatConfigGeocoding* geocoding = set.GetGeocodingConfig();
    return geocoding == nullptr ? OnBFullStreetReferenceIndex::kAllFields : geocoding->Get(158);
}

std::vector<OnBFullStreetReferenceIndex::Entry> FullStreetReferenceItem::StoredEntries(uint8_t formatBits) const
{
    // Building base-class entries from the derived ones slices off the sort names, which is how
    // they stay out of the file.
    std::vector<OnBFullStreetReferenceIndex::Entry> stored(m_entries.begin(), m_entries.end());
    for (OnBFullStreetReferenceIndex::Entry& entry : stored) {
        entry.m_smallestUnitNumber &= 0xFFFF;
        entry.m_clusterId &= 0xFFFF;
        entry.m_streetNumber &= 0xFF;
        entry.m_languageFlag = (formatBits & 1) != 0 && entry.m_languageFlag;
        // This reads the flag as just updated above, so the order matters. With format bits 2 and
        // 4 but not 1, the flag is cleared first and the code becomes 0 as well.
        entry.m_languageCode = entry.m_languageFlag && (formatBits & 2) != 0 ? entry.m_languageCode & 0x7F : 0;
        entry.m_nameId = (formatBits & 4) != 0 ? entry.m_nameId & 0x7FFFFF : 0;
    }
    return stored;
}

void FullStreetReferenceItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    out.clear();
    if (m_entries.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint8_t bits = FormatBits(set);
    OnBFullStreetReferenceIndex::Write(StoredEntries(bits), bits, out);
    if (!Matches(set, out.data()))
        WK_ASSERTION_FAILED();
}

bool FullStreetReferenceItem::Matches(OnBFormatConfigSet& set, const uint8_t* node) const
{
    const uint8_t bits = FormatBits(set);
    std::vector<OnBFullStreetReferenceIndex::Entry> stored;
    uint32_t length = 0;
    // An empty item or an unreadable node answers false without an assertion here; a node that
    // decodes to different entries also raises one.
    if (m_entries.empty()
        || !OnBFullStreetReferenceIndex::Read(node, kFullStreetReferenceItemNodeBound, bits, stored, length))
        return false;
    if (stored != StoredEntries(bits)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

uint32_t FullStreetReferenceItem::LeafSize(void* set, const uint8_t* leaf)
{
    const uint8_t bits
        = set == nullptr ? OnBFullStreetReferenceIndex::kAllFields : FormatBits(*static_cast<OnBFormatConfigSet*>(set));
    return OnBFullStreetReferenceIndex::GetDataNodeLength(leaf, kFullStreetReferenceItemNodeBound, bits);
}
