/*
 * Serializes the list of location tables and parses it back. OnBTMCTable handles the count byte
 * and walks the entries, while OnBTMCTableEntryWriter handles one entry and returns its length,
 * which is what moves the walk on, as entries vary with their version text. A count or text length
 * must fit one byte, so longer input is cut before it is written.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCTable.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

void OnBTMCTableEntryWriter::Append(std::vector<uint8_t>& out, const OnBTMCTableEntry& entry)
{
    WK_ASSERT(entry.m_version.size() <= 255);
    const size_t versionSize = entry.m_version.size() > 255 ? 255 : entry.m_version.size();
    const size_t start = out.size();
    // The writes below cover all of these bytes; a field left unwritten would show up as 0xAA and
    // not as a believable zero.
    out.resize(start + kFixedSize + versionSize, 0xAA);
    uint8_t* p = out.data() + start;
    p[0] = entry.m_locationTableNumber;
    p[1] = entry.m_countryCodeTMC;
    p[2] = entry.m_accessType;
    p[3] = entry.m_indexLevels;
    OnBByteOrder::WriteU32(p + 4, entry.m_indexRootOffset);
    OnBByteOrder::WriteU32(p + 8, entry.m_offsetArrayOffset);
    OnBByteOrder::WriteU16(p + 12, entry.m_offsetArraySize);
    p[14] = static_cast<uint8_t>(versionSize);
    std::copy(entry.m_version.begin(), entry.m_version.begin() + versionSize, p + kFixedSize);

    OnBTMCTableEntry back;
    WK_ASSERT(Read(p, out.size() - start, back) == kFixedSize + versionSize);
    // Compares with the cut version text, so one that is too long is reported once, by the check
    // at the top.
    WK_ASSERT(back.m_indexRootOffset == entry.m_indexRootOffset && back.m_offsetArrayOffset == entry.m_offsetArrayOffset
        && back.m_offsetArraySize == entry.m_offsetArraySize
        && back.m_version == entry.m_version.substr(0, versionSize));
}

uint32_t OnBTMCTableEntryWriter::Read(const uint8_t* record, size_t available, OnBTMCTableEntry& out)
{
    out = OnBTMCTableEntry();
    // The order matters: the length byte at 14 may be read only once 15 bytes are known to be
    // there. With a length of 4 the entry needs 19 bytes.
    if (record == nullptr || available < kFixedSize || available < kFixedSize + record[14]) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    out.m_locationTableNumber = record[0];
    out.m_countryCodeTMC = record[1];
    out.m_accessType = record[2];
    out.m_indexLevels = record[3];
    out.m_indexRootOffset = OnBByteOrder::ReadU32(record + 4);
    out.m_offsetArrayOffset = OnBByteOrder::ReadU32(record + 8);
    out.m_offsetArraySize = OnBByteOrder::ReadU16(record + 12);
    // Taken by length and not up to a zero byte, so zero bytes within the text survive.
    out.m_version.assign(reinterpret_cast<const char*>(record + kFixedSize), record[14]);
    return kFixedSize + record[14];
}

std::vector<uint8_t> OnBTMCTable::Build(const std::vector<OnBTMCTableEntry>& entries)
{
    WK_ASSERT(entries.size() <= 255);
    const size_t count = entries.size() > 255 ? 255 : entries.size();
    // The count byte goes first and Append grows the table behind it. It holds the capped count,
    // so it agrees with the entries that follow.
    std::vector<uint8_t> table(1, static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; i++)
        OnBTMCTableEntryWriter::Append(table, entries[i]);
    return table;
}

bool OnBTMCTable::Parse(const uint8_t* table, size_t size, std::vector<OnBTMCTableEntry>& out)
{
    out.clear();
    if (table == nullptr || size < kHeaderSize) {
        WK_ASSERTION_FAILED();
        return false;
    }
    size_t at = kHeaderSize;
    // Bytes after the last counted entry are ignored. If the data ends early, Read reports it and
    // out keeps the entries parsed before that point.
    for (uint32_t i = 0; i < table[0]; i++) {
        OnBTMCTableEntry entry;
        const uint32_t used = OnBTMCTableEntryWriter::Read(table + at, size - at, entry);
        // An entry that was read takes at least 15 bytes, so 0 is clearly a failure and at moves
        // forward on every pass.
        if (used == 0)
            return false;
        out.push_back(entry);
        at += used;
    }
    return true;
}
