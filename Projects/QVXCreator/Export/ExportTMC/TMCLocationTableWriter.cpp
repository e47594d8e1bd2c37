/*
 * Joins a table's blocks with the structures needed to search them, and walks those structures
 * back. The writer appends index nodes and then the offset array behind the blocks; each part's
 * file offset is base plus the bytes already in out, so the order of the appends decides the
 * values in the entry. The reader goes from code to block and element with Find, from block to
 * file range with GetBlock, and through the element's header to its record with GetElementRecord.
 * Entry values are file offsets, so m_fileBase is subtracted before m_file is indexed.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/MemoryBlockReader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockOffsetArray.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCLocationIndex.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

bool TMCLocationTableWriter::Write(
    const TMCBlockAssembly& assembly, uint32_t base, std::vector<uint8_t>& out, OnBTMCTableEntry& entry)
{
    out = assembly.GetTableData();
    if (out.empty()) {
        GetLogger()->Print(TMCBlockAssembly::kLogCode, "Warning: no LocationBlocksData exists");
        WK_ASSERTION_FAILED();
        return false;
    }
    std::vector<OnBTMCLocationIndex::Item> items;
    for (const TMCBlockAssembly::IndexEntry& e : assembly.GetIndex()) {
        OnBTMCLocationIndex::Item item;
        item.m_code = e.m_code;
        item.m_block = e.m_block;
        item.m_element = e.m_element;
        items.push_back(item);
    }
    OnBTMCLocationIndex::Result tree;
    // The nodes are built for their final place: with base 1000 and 600 block bytes they start at
    // 1600, and 400 bytes of nodes then put the offset array at 2000.
    const std::vector<uint8_t> nodes
        = OnBTMCLocationIndex::Build(items, base + static_cast<uint32_t>(out.size()), tree);
    out.insert(out.end(), nodes.begin(), nodes.end());
    entry.m_indexLevels = static_cast<uint8_t>(tree.m_levels);
    entry.m_indexRootOffset = tree.m_root;
    entry.m_offsetArrayOffset = base + static_cast<uint32_t>(out.size());

    std::vector<uint32_t> sizes;
    for (const TMCBlockAssembly::BlockEntry& block : assembly.GetBlocks())
        sizes.push_back(block.m_size);
    std::vector<uint8_t> array;
    // The array gets block sizes and base, not offsets, so the sizes must come in the order in
    // which the blocks lie in out. A false result is returned only at the end, after out and entry
    // have been filled.
    const bool ok = OnBTMCBlockOffsetArray::Build(sizes, base, array);
    if (array.empty()) {
        GetLogger()->Print(TMCBlockAssembly::kLogCode, "Warning: no locationBlockArrayData exists");
        WK_ASSERTION_FAILED();
    }
    entry.m_offsetArraySize = static_cast<uint16_t>(array.size());
    out.insert(out.end(), array.begin(), array.end());
    return ok;
}

bool TMCLocationTableReader::Find(uint16_t code, uint32_t& block, uint32_t& element) const
{
    // Both results are cleared first, so a failed lookup leaves 0 and 0, which is told from a real
    // hit only by the return value.
    block = 0;
    element = 0;
    MemoryBlockReader reader(m_file, m_fileBase);
    BlockAddress root;
    root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
    root.m_offset = m_entry.m_indexRootOffset;
    root.m_size = OnBTMCLocationIndex::kNodeSize;
    OnBSimplifiedBTreeResolver resolver(&reader, m_entry.m_indexLevels, OnBTMCLocationIndex::kNodeSize, root, 4, 2);
    uint8_t value[4];
    bool found = false;
    if (resolver.Resolve(code, value, found) != 0 || !found)
        return false;
    // One 32-bit value carries both the block number and the element within that block.
    block = OnBTMCLocationIndex::GetBlock(OnBByteOrder::ReadU32(value));
    element = OnBTMCLocationIndex::GetElement(OnBByteOrder::ReadU32(value));
    return true;
}

bool TMCLocationTableReader::GetBlock(uint32_t block, uint32_t& offset, uint32_t& size) const
{
    const uint64_t at = static_cast<uint64_t>(m_entry.m_offsetArrayOffset) - m_fileBase;
    // An array offset below m_fileBase makes the 64-bit subtraction wrap, and adding the size
    // could wrap it back to a small number, so that case is tested separately before at is used.
    if (m_entry.m_offsetArrayOffset < m_fileBase || at + m_entry.m_offsetArraySize > m_file.size()
        || m_entry.m_offsetArraySize == 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return OnBTMCBlockOffsetArray::GetBlock(m_file.data() + at, m_entry.m_offsetArraySize, block, offset, size);
}

bool TMCLocationTableReader::GetElementRecord(uint32_t block, uint32_t element, uint32_t& offset) const
{
    uint32_t blockAt = 0;
    uint32_t size = 0;
    if (!GetBlock(block, blockAt, size) || blockAt < m_fileBase
        || static_cast<uint64_t>(blockAt - m_fileBase) + size > m_file.size())
        return false;
    const uint8_t* data = m_file.data() + (blockAt - m_fileBase);
    uint64_t header = 0;
    uint32_t entrySize = 0;
    if (data[0] == OnBStandardBlockUnitWriter::kLocationBlock) {
        // A location block has two leading bytes, then data[1] entries of three bytes, then the
        // element headers. With data[1] = 2 the headers start at byte 8, and element 3 lies three
        // header sizes further on.
        header = 2 + 3ull * data[1] + OnBLocationElementHeaderWriter::kSize * element;
        entrySize = OnBLocationElementHeaderWriter::kSize;
    } else {
        // An area block has its element headers right after the first byte.
        header = 1 + OnBAreaElementHeaderWriter::kSize * element;
        entrySize = OnBAreaElementHeaderWriter::kSize;
    }
    if (header + entrySize > size) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t record = data[0] == OnBStandardBlockUnitWriter::kLocationBlock
        ? OnBLocationElementHeaderWriter::GetRecordOffset(data + header)
        : OnBAreaElementHeaderWriter::GetRecordOffset(data + header);
    if (record >= size) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // The header stores the record offset relative to the block: a block at 5000 with record 40
    // gives 5040.
    offset = blockAt + record;
    return true;
}
