/*
 * Decodes one street of a packed record into its references and attributes. The record is three
 * count bytes, the cluster table, the simple entries, the complex entries and then the chains, so
 * GetStreet finds each part by adding up the sizes of those before it. Reference turns the small
 * cluster and street indexes of an entry into a full street reference through the table.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetSet.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint32_t Reference(const uint8_t* record, uint32_t clusterIndex, uint32_t streetIndex)
{
    if (clusterIndex >= record[2]) {
        AssertionFailed("OnBStreetSet", 40);
        return 0;
    }
    // The table starts after the three count bytes. Cluster number 5 with street 7 gives 5 * 256 +
    // 7 = 1287.
    return OnBByteOrder::ReadU24(record + 3 + 3 * clusterIndex) * 256 + streetIndex;
}

} // namespace

bool OnBStreetSet::GetStreet(const uint8_t* record, OnBFormatConfigSet& set, uint32_t index, Street& out)
{
    out = Street();
    const uint32_t simple = record[0];
    const uint32_t complex = record[1];
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    // Entry sizes come from the format configuration, so entries must be stepped by these values
    // and not by the number of bytes decoded below.
    const uint32_t simpleSize = geocoding.SimpleStreetEntrySize();
    const uint32_t complexSize = geocoding.ComplexStreetEntrySize();
    const uint32_t chainSize = geocoding.StreetChainEntrySize();
    const uint8_t* simpleEntries = record + 3 + 3 * record[2];
    if (index < simple) {
        const uint8_t* entry = simpleEntries + index * simpleSize;
        // Byte 1 is shared: cluster index in bits 0-3, flag in bit 4, class in bits 5-6.
        out.m_references.push_back(Reference(record, entry[1] & 0x0F, entry[0]));
        out.m_flag = (entry[1] & 0x10) != 0;
        out.m_class = (entry[1] >> 5) & 3;
        return true;
    }
    if (index >= simple + complex) {
        AssertionFailed("OnBStreetSet", 60);
        return false;
    }
    const uint8_t* complexEntries = simpleEntries + simple * simpleSize;
    const uint8_t* entry = complexEntries + (index - simple) * complexSize;
    out.m_value2 = entry[0] & 3;
    out.m_value4 = (entry[0] >> 2) & 0x0F;
    out.m_flag = (entry[0] & 0x40) != 0;
    out.m_class = entry[5] & 3;
    out.m_references.push_back(Reference(record, entry[2], entry[1]));
    // With bit 7 clear, bytes 3 and 4 are a second street. With it set they form a u16: bit 0
    // tells that a chain exists, and the rest is its byte offset from the end of the complex
    // entries. A u16 of 13 thus means a chain at offset 6; with bit 0 clear the entry has only its
    // own street.
    if ((entry[0] & 0x80) == 0) {
        out.m_references.push_back(Reference(record, entry[4], entry[3]));
    } else if ((entry[3] & 1) != 0) {
        const uint8_t* chain = complexEntries + complex * complexSize + (OnBByteOrder::ReadU16(entry + 3) >> 1);
        for (;; chain += chainSize) {
            out.m_references.push_back(Reference(record, chain[1] & 0x7F, chain[0]));
            // Bit 7 tells that another chain entry follows, which is why the cluster index above
            // is masked to 7 bits.
            if ((chain[1] & 0x80) == 0)
                break;
        }
    }
    return true;
}
