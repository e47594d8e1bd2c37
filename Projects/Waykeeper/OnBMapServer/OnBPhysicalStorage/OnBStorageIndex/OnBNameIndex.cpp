#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBNameIndex.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "OnBNameIndex";

// Offset limits of the short forms: 12 bits for entry 0, 13 for the others and the references.
const uint32_t kFirstShortLimit = 1u << 12;
const uint32_t kNextShortLimit = 1u << 13;

void Expect(bool good, int32_t line)
{
    if (!good)
        AssertionFailed(kSource, line);
}

uint32_t Word(const uint8_t* p, bool wide)
{
    return wide ? OnBByteOrder::ReadU24(p) : OnBByteOrder::ReadU16(p);
}

void WriteCharacter(uint8_t* at, uint32_t character, bool twoBytes)
{
    if (character > 0xFFFF)
        AssertionFailed(kSource, 50);
    at[0] = static_cast<uint8_t>(character);
    if (twoBytes)
        at[1] = static_cast<uint8_t>(character >> 8);
}

} // namespace

void OnBNameIndex::SetNodeType(uint8_t* node, uint32_t type)
{
    BitMaskAccessor::SetBitField(type, node, 0, 2, 0);
    Expect(GetNodeType(node) == type, 70);
}

uint32_t OnBNameIndex::GetFirstEntrySize(uint32_t offset, uint32_t character)
{
    return 3 + (offset >= kFirstShortLimit ? 1 : 0) + (character > kLargestOneByteCharacter ? 1 : 0);
}

uint32_t OnBNameIndex::GetNextEntrySize(uint32_t offset, uint32_t character)
{
    return 3 + (offset >= kNextShortLimit ? 1 : 0) + (character > kLargestOneByteCharacter ? 1 : 0);
}

uint32_t OnBNameIndex::GetStoredFirstEntrySize(const uint8_t* node)
{
    return 3 + ((node[0] & 0x08) != 0 ? 1 : 0) + (GetNodeType(node) == kIndexNode16 ? 1 : 0);
}

uint32_t OnBNameIndex::GetStoredNextEntrySize(const uint8_t* entry)
{
    return 3 + ((entry[0] & 0x04) != 0 ? 1 : 0) + ((entry[0] & 0x01) == 0 ? 1 : 0);
}

const uint8_t* OnBNameIndex::LocateEntry(const uint8_t* node, uint32_t index)
{
    const uint8_t* entry = node;
    bool more = FirstEntryHasMore(node);
    uint32_t size = GetStoredFirstEntrySize(node);
    for (uint32_t i = 0; i < index; i++) {
        if (!more) {
            AssertionFailed(kSource, 110);
            return nullptr;
        }
        entry += size;
        more = NextEntryHasMore(entry);
        size = GetStoredNextEntrySize(entry);
    }
    return entry;
}

uint32_t OnBNameIndex::WriteFirstEntry(uint8_t* node, bool more, uint32_t offset, uint32_t character)
{
    const bool twoBytes = character > kLargestOneByteCharacter;
    const bool wide = offset >= kFirstShortLimit;
    if (offset >= (1u << 20))
        AssertionFailed(kSource, 125);
    SetNodeType(node, twoBytes ? kIndexNode16 : kIndexNode8);
    BitMaskAccessor::SetBitField(more ? 1 : 0, node, 2, 1, 0);
    BitMaskAccessor::SetBitField(wide ? 1 : 0, node, 3, 1, 0);
    if (wide)
        BitMaskAccessor::SetBits24(offset & 0xFFFFF, node, 4, 20, 0);
    else
        BitMaskAccessor::SetBits16(offset, node, 4, 12, 0);
    WriteCharacter(node + (wide ? 3 : 2), character, twoBytes);
    Expect(FirstEntryHasMore(node) == more, 134);
    Expect(GetFirstEntryOffset(node) == offset, 135);
    Expect(GetFirstEntryCharacter(node) == character, 136);
    return GetFirstEntrySize(offset, character);
}

bool OnBNameIndex::FirstEntryHasMore(const uint8_t* node)
{
    return (node[0] & 0x04) != 0;
}

uint32_t OnBNameIndex::GetFirstEntryOffset(const uint8_t* node)
{
    return Word(node, (node[0] & 0x08) != 0) >> 4;
}

uint32_t OnBNameIndex::GetFirstEntryCharacter(const uint8_t* node)
{
    const uint8_t* at = node + ((node[0] & 0x08) != 0 ? 3 : 2);
    return GetNodeType(node) == kIndexNode16 ? OnBByteOrder::ReadU16(at) : at[0];
}

uint32_t OnBNameIndex::WriteNextEntry(uint8_t* entry, bool more, uint32_t offset, uint32_t character)
{
    const bool twoBytes = character > kLargestOneByteCharacter;
    const bool wide = offset >= kNextShortLimit;
    if (offset >= (1u << 21))
        AssertionFailed(kSource, 160);
    BitMaskAccessor::SetBitField(twoBytes ? 0 : 1, entry, 0, 1, 0);
    BitMaskAccessor::SetBitField(more ? 1 : 0, entry, 1, 1, 0);
    BitMaskAccessor::SetBitField(wide ? 1 : 0, entry, 2, 1, 0);
    if (wide)
        BitMaskAccessor::SetBits24(offset & 0x1FFFFF, entry, 3, 21, 0);
    else
        BitMaskAccessor::SetBits16(offset, entry, 3, 13, 0);
    WriteCharacter(entry + (wide ? 3 : 2), character, twoBytes);
    Expect(NextEntryHasMore(entry) == more, 170);
    Expect(GetNextEntryOffset(entry) == offset, 171);
    Expect(GetNextEntryCharacter(entry) == character, 172);
    return GetNextEntrySize(offset, character);
}

bool OnBNameIndex::NextEntryHasMore(const uint8_t* entry)
{
    return (entry[0] & 0x02) != 0;
}

uint32_t OnBNameIndex::GetNextEntryOffset(const uint8_t* entry)
{
    return Word(entry, (entry[0] & 0x04) != 0) >> 3;
}

uint32_t OnBNameIndex::GetNextEntryCharacter(const uint8_t* entry)
{
    const uint8_t* at = entry + ((entry[0] & 0x04) != 0 ? 3 : 2);
    return (entry[0] & 0x01) != 0 ? at[0] : OnBByteOrder::ReadU16(at);
}

uint32_t OnBNameIndex::GetDataReferenceSize(uint32_t clusterNumber)
{
    return clusterNumber >= kNextShortLimit ? 5 : 4;
}

uint32_t OnBNameIndex::WriteDataReference(uint8_t* node, uint32_t clusterNumber, uint32_t entryCount)
{
    const bool wide = clusterNumber >= kNextShortLimit;
    if (clusterNumber >= (1u << 21))
        AssertionFailed(kSource, 200);
    SetNodeType(node, kDataReference);
    BitMaskAccessor::SetBitField(wide ? 1 : 0, node, 2, 1, 0);
    if (wide)
        BitMaskAccessor::SetBits24(clusterNumber & 0x1FFFFF, node, 3, 21, 0);
    else
        BitMaskAccessor::SetBits16(clusterNumber, node, 3, 13, 0);
    const uint32_t count = entryCount > 0xFFFF ? 0xFFFF : entryCount;
    OnBByteOrder::WriteU16(node + (wide ? 3 : 2), static_cast<uint16_t>(count));
    Expect(GetNodeType(node) == kDataReference, 212);
    Expect(GetReferencedCluster(node) == clusterNumber, 213);
    Expect(GetReferencedEntryCount(node) == count, 214);
    return GetDataReferenceSize(clusterNumber);
}

uint32_t OnBNameIndex::GetReferencedCluster(const uint8_t* node)
{
    return Word(node, (node[0] & 0x04) != 0) >> 3;
}

uint32_t OnBNameIndex::GetReferencedEntryCount(const uint8_t* node)
{
    return OnBByteOrder::ReadU16(node + ((node[0] & 0x04) != 0 ? 3 : 2));
}
