/*
 * Converts street index entries to and from a chain of nodes that has no count: each head byte
 * tells whether another node follows. The first node has its own bit layout, so both Write and
 * Read treat it apart from the rest. GetLength runs the full Read, since the length depends on the
 * flags of every node.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBLocalStreetIndexDataNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// An empty vector appends nothing, and Read cannot take that back, as a chain has at least one
// entry. Entries (9, 5, 0) and (2, 6, 300) become 94 05 00 00 and 08 06 00 80 2C 01.
void OnBLocalStreetIndexDataNode::Write(const std::vector<Entry>& entries, std::vector<uint8_t>& out)
{
    for (size_t i = 0; i < entries.size(); i++) {
        const Entry& entry = entries[i];
        const bool first = i == 0;
        const bool follows = i + 1 < entries.size();
        // The limits come from the room in the head byte: 15 in the first node, 3 in a later one.
        // A greater number moves to a byte of its own.
        const bool wide = entry.m_streetNumber > (first ? 15u : 3u);
        if (entry.m_streetNumber > 255 || entry.m_id > 0x7FFFFF || entry.m_minorId > 0xFFFF)
            WK_ASSERTION_FAILED();
        uint8_t head = 0;
        if (first)
            head = static_cast<uint8_t>((follows ? 0x04 : 0) | (wide ? 0x08 : (entry.m_streetNumber & 15) << 4));
        else
            head = static_cast<uint8_t>((follows ? 0x01 : 0) | (wide ? 0x02 : (entry.m_streetNumber & 3) << 2));
        out.push_back(head);
        if (wide)
            out.push_back(static_cast<uint8_t>(entry.m_streetNumber));
        // Bit 23 announces the minor id, so 0 costs no bytes and cannot be told from none.
        const uint32_t value = (entry.m_id & 0x7FFFFF) | (entry.m_minorId != 0 ? 0x800000u : 0);
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value >> 16));
        if (entry.m_minorId != 0) {
            out.push_back(static_cast<uint8_t>(entry.m_minorId));
            out.push_back(static_cast<uint8_t>(entry.m_minorId >> 8));
        }
    }
}

bool OnBLocalStreetIndexDataNode::Read(
    const uint8_t* node, uint32_t available, std::vector<Entry>& entries, uint32_t& length)
{
    entries.clear();
    length = 0;
    if (available < 1 || (node[0] & 3) != 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint32_t at = 0;
    for (bool first = true;; first = false) {
        // Four bytes are the smallest node, head plus 24-bit value. This covers the value read
        // below unless the number has its own byte, which needs the second check.
        if (at + 4 > available) {
            WK_ASSERTION_FAILED();
            return false;
        }
        const uint8_t head = node[at++];
        const bool wide = (head & (first ? 0x08 : 0x02)) != 0;
        const bool follows = (head & (first ? 0x04 : 0x01)) != 0;
        Entry entry;
        if (wide) {
            if (at + 4 > available) {
                WK_ASSERTION_FAILED();
                return false;
            }
            entry.m_streetNumber = node[at++];
        } else {
            // A later node is read with six number bits, though Write puts only 0 to 3 there.
            entry.m_streetNumber = first ? head >> 4 : (head >> 2) & 0x3F;
        }
        const uint32_t value = OnBByteOrder::ReadU24(node + at);
        at += 3;
        entry.m_id = value & 0x7FFFFF;
        if ((value & 0x800000) != 0) {
            if (at + 2 > available) {
                WK_ASSERTION_FAILED();
                return false;
            }
            entry.m_minorId = OnBByteOrder::ReadU16(node + at);
            at += 2;
        }
        entries.push_back(entry);
        if (!follows)
            break;
    }
    // Set only at the end of the chain; on failure it stays 0, while entries may already hold the
    // nodes decoded before.
    length = at;
    return true;
}

uint32_t OnBLocalStreetIndexDataNode::GetLength(const uint8_t* node, uint32_t available)
{
    std::vector<Entry> entries;
    uint32_t length = 0;
    return Read(node, available, entries, length) ? length : 0;
}
