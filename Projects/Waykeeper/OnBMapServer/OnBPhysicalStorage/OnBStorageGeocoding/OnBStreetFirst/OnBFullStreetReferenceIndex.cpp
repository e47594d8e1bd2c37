/*
 * Converts between a list of street references and a chain of variable-length nodes. Write picks
 * the shortest head that holds each unit number and marks whether another node follows; Read goes
 * along these marks until one is clear. The format bits are not stored in the chain, so a reader
 * has to pass the same ones as the writer. GetDataNodeLength runs Read just for the byte count.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBFullStreetReferenceIndex.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBFullStreetReferenceIndex::Write(
    const std::vector<Entry>& entries, uint8_t formatBits, std::vector<uint8_t>& out)
{
    for (size_t i = 0; i < entries.size(); i++) {
        const Entry& entry = entries[i];
        const bool first = i == 0;
        const bool follows = i + 1 < entries.size();
        // Only reports; the masks and casts below do the cutting, so a node is written in any
        // case.
        if (entry.m_smallestUnitNumber > 0xFFFE || entry.m_clusterId > 0xFFFE || entry.m_streetNumber > 254
            || entry.m_nameId > 0x7FFFFF || entry.m_languageCode > 0x7F)
            WK_ASSERTION_FAILED();
        const bool flag = (formatBits & 1) != 0 && entry.m_languageFlag;
        // The head's own bits: 6 in a first node, 4 in a next node.
        const uint32_t shift = first ? 6 : 4;
        const uint32_t number = entry.m_smallestUnitNumber & 0xFFFF;
        uint32_t length = 0;
        // A first node holds numbers below 4, 1024 and 262144 in 1, 2 and 3 bytes, a next node
        // below 16, 4096 and 1048576. After the cut to 16 bits, three bytes are always enough.
        while (length < 3 && number >= (1u << (8 * (length + 1) - shift)))
            length++;
        uint32_t head = 0;
        if (first)
            head = (follows ? 0x04u : 0) | (length << 3) | (flag ? 0x20u : 0);
        else
            head = (follows ? 0x01u : 0) | (length << 1) | (flag ? 0x08u : 0);
        // The number 5 in a lone first node needs two bytes, 48 01 (length code 1 in bits 3-4, 5
        // from bit 6). As the last of several nodes it fits into one, 50.
        OnBByteOrder::AppendUN(out, head | (number << shift), length + 1);
        OnBByteOrder::AppendUN(out, entry.m_clusterId & 0xFFFF, 2);
        out.push_back(static_cast<uint8_t>(entry.m_streetNumber));
        // The code byte depends on the entry's flag as well as the format, so nodes of one chain
        // can differ in size. Read derives the same condition from the head.
        if (flag && (formatBits & 2) != 0)
            out.push_back(static_cast<uint8_t>((entry.m_languageCode & 0x7F) << 1));
        if ((formatBits & 4) != 0)
            OnBByteOrder::AppendUN(out, (entry.m_nameId & 0x7FFFFF) << 1, 3);
    }
}

bool OnBFullStreetReferenceIndex::Read(
    const uint8_t* node, uint32_t available, uint8_t formatBits, std::vector<Entry>& entries, uint32_t& length)
{
    entries.clear();
    length = 0;
    if (available < 1 || (node[0] & 3) != 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint32_t at = 0;
    for (bool first = true;; first = false) {
        // Reached when the previous node announced another one but the available bytes are used
        // up.
        if (at >= available) {
            WK_ASSERTION_FAILED();
            return false;
        }
        const uint8_t head = node[at];
        const uint32_t code = first ? (head >> 3) & 3 : (head >> 1) & 3;
        const bool follows = (head & (first ? 0x04 : 0x01)) != 0;
        Entry entry;
        entry.m_languageFlag = (formatBits & 1) != 0 && (head & (first ? 0x20 : 0x08)) != 0;
        const bool withCode = entry.m_languageFlag && (formatBits & 2) != 0;
        // Head word, then 3 bytes for cluster id and street number, then the optional fields. A
        // two-byte head with everything present makes 2 + 3 + 1 + 3 = 9. Checking the whole node
        // first lets the reads below go without tests of their own.
        const uint32_t size = code + 1 + 3 + (withCode ? 1 : 0) + ((formatBits & 4) != 0 ? 3 : 0);
        if (at + size > available) {
            WK_ASSERTION_FAILED();
            return false;
        }
        const uint32_t shift = first ? 6 : 4;
        entry.m_smallestUnitNumber = OnBByteOrder::ReadUN(node + at, code + 1) >> shift;
        at += code + 1;
        entry.m_clusterId = OnBByteOrder::ReadUN(node + at, 2);
        entry.m_streetNumber = node[at + 2];
        at += 3;
        if (withCode)
            entry.m_languageCode = node[at++] >> 1;
        if ((formatBits & 4) != 0) {
            entry.m_nameId = OnBByteOrder::ReadUN(node + at, 3) >> 1;
            at += 3;
        }
        entries.push_back(entry);
        if (!follows)
            break;
    }
    // Set only after the last node, so a failed read leaves length 0, although entries may hold
    // the nodes decoded before the failure.
    length = at;
    return true;
}

uint32_t OnBFullStreetReferenceIndex::GetDataNodeLength(const uint8_t* node, uint32_t available, uint8_t formatBits)
{
    std::vector<Entry> entries;
    uint32_t length = 0;
    // 0 cannot be mistaken for a real length, as the shortest chain has 4 bytes.
    return Read(node, available, formatBits, entries, length) ? length : 0;
}
