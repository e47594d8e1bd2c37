/*
 * Builds the blocks of a location table piece by piece and joins the finished ones into one byte
 * array. Adding an element puts its bytes into a shared record buffer and remembers the offset
 * there; the Finish methods turn these offsets into block offsets once the sizes of the parts in
 * front are known. Location and area elements use the same record buffer, so a block of one kind
 * has to be finished before elements of the other kind are added. Index entries take their block
 * number from the count of finished blocks, so they must be added before the block they refer to
 * is finished.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"

#include "Projects/QVXCreator/Export/Common/WriteU24List.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

// Real indices run from 0 to 254, so 255 can't be mistaken for one. A key already in the array is
// still found when the array is full; just a new key is turned away.
uint32_t TMCBlockAssembly::AddClusterKey(uint32_t key)
{
    const auto found = std::find(m_clusters.begin(), m_clusters.end(), key);
    if (found != m_clusters.end())
        return static_cast<uint32_t>(found - m_clusters.begin());
    if (m_clusters.size() >= 255)
        return 255;
    m_clusters.push_back(key);
    return static_cast<uint32_t>(m_clusters.size() - 1);
}

// The stored offset counts from the start of the records, because the cluster array and the header
// list in front of them can still grow. The initial next and previous offsets come from the
// element type and can be changed later.
uint32_t TMCBlockAssembly::AddLocationElement(
    uint32_t type, const std::vector<uint8_t>& record, uint16_t code, const ZtString& name)
{
    const TMCHeaderElement element(type);
    WK_ASSERT(!element.IsReference() && record.size() >= OnBLocationElementValueWriter::kHeaderSize);
    Header header;
    header.m_type = element.GetType();
    header.m_offset = static_cast<uint32_t>(m_records.size());
    header.m_next = element.GetInitialNext();
    header.m_previous = element.GetInitialPrevious();
    header.m_code = code;
    header.m_name = name;
    m_headers.push_back(header);
    m_records.insert(m_records.end(), record.begin(), record.end());
    return static_cast<uint32_t>(m_headers.size() - 1);
}

uint32_t TMCBlockAssembly::AddReferenceElement(uint32_t type, uint16_t code)
{
    const TMCHeaderElement element(type);
    WK_ASSERT(element.IsReference());
    Header header;
    header.m_type = element.GetType();
    header.m_offset = static_cast<uint32_t>(m_records.size());
    header.m_next = element.GetInitialNext();
    header.m_previous = element.GetInitialPrevious();
    header.m_code = code;
    m_headers.push_back(header);
    // header.m_offset was taken before this resize, so it points at the first of the new bytes.
    m_records.resize(m_records.size() + OnBLocationElementReferenceWriter::kSize);
    OnBLocationElementReferenceWriter::Write(&m_records[header.m_offset], code);
    return static_cast<uint32_t>(m_headers.size() - 1);
}

void TMCBlockAssembly::AddToLastNext(int32_t delta)
{
    if (m_headers.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_headers.back().m_next += delta;
}

void TMCBlockAssembly::AddToNext(uint32_t entry, int32_t delta)
{
    if (entry >= m_headers.size()) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_headers[entry].m_next += delta;
}

// Keys are appended at the end, so the indices below count stay valid. With 4 keys before a record
// that brought in 2 more, TruncateClusters(4) removes exactly those 2.
void TMCBlockAssembly::TruncateClusters(uint32_t count)
{
    if (count < m_clusters.size())
        m_clusters.resize(count);
}

void TMCBlockAssembly::SetFirstPrevious(int32_t previous)
{
    if (m_headers.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_headers.front().m_previous = previous;
}

void TMCBlockAssembly::SetLastNext(int32_t next)
{
    if (m_headers.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_headers.back().m_next = next;
}

uint32_t TMCBlockAssembly::AddAreaElement(const std::vector<uint8_t>& record)
{
    m_areaHeaders.push_back(static_cast<uint32_t>(m_records.size()));
    m_records.insert(m_records.end(), record.begin(), record.end());
    return static_cast<uint32_t>(m_areaHeaders.size() - 1);
}

bool TMCBlockAssembly::HasIndexCode(uint16_t code) const
{
    return m_indexCodes.test(code);
}

// Location and area blocks are numbered in one sequence: with 3 finished location blocks and 1
// finished area block, the entry gets block 4. The bit set and the list are updated together so
// that HasIndexCode agrees with m_index.
void TMCBlockAssembly::AddIndexEntry(uint16_t code, uint32_t element)
{
    WK_ASSERT(element < kMaxElements);
    IndexEntry entry;
    entry.m_code = code;
    entry.m_block = static_cast<uint16_t>(m_locationBlocks + m_areaBlocks);
    entry.m_element = static_cast<uint8_t>(element);
    m_index.push_back(entry);
    m_indexCodes.set(code);
}

uint32_t TMCBlockAssembly::ProjectedLocationBlockSize() const
{
    return 3 * GetClusterCount() + GetRecordsSize() + 5 * static_cast<uint32_t>(m_headers.size())
        + m_linearReferences.GetSize() + 1;
}

uint32_t TMCBlockAssembly::ProjectedAreaBlockSize() const
{
    return GetRecordsSize() + 3 * static_cast<uint32_t>(m_areaHeaders.size()) + 1;
}

void TMCBlockAssembly::FinishLocationBlock()
{
    if (m_records.empty())
        return;
    std::vector<uint8_t> block(1, OnBStandardBlockUnitWriter::kLocationBlock);
    std::vector<uint8_t> clusters;
    WriteU24List(m_clusters, clusters);
    block.insert(block.end(), clusters.begin(), clusters.end());
    // The 2 stands for the block type byte and the one byte the cluster list takes besides its
    // 3-byte keys. The assertion after the header loop checks this sum against the bytes really
    // written.
    const uint32_t recordsStart
        = static_cast<uint32_t>(2 + 3 * m_clusters.size() + OnBLocationElementHeaderWriter::kSize * m_headers.size());
    for (const Header& header : m_headers) {
        uint8_t entry[OnBLocationElementHeaderWriter::kSize];
        // The offset is held at 0xFFFF at most. A block where this happens is also larger than
        // 65535 bytes, which AppendBlock reports.
        OnBLocationElementHeaderWriter::Write(entry, header.m_type, header.m_next, header.m_previous,
            std::min<uint32_t>(recordsStart + header.m_offset, 0xFFFF));
        block.insert(block.end(), entry, entry + sizeof(entry));
    }
    WK_ASSERT(block.size() == recordsStart);
    block.insert(block.end(), m_records.begin(), m_records.end());
    const uint32_t partStart = static_cast<uint32_t>(block.size());
    std::vector<uint8_t> part;
    m_linearReferences.Write(part, m_phonemeCoding);
    block.insert(block.end(), part.begin(), part.end());
    // Has to run before the lists are cleared below: it needs the cluster count, the headers and
    // the linear references to find each element again.
    RelocateLinearReferences(block, partStart);

    AppendBlock(block);
    m_locationBlocks++;
    m_clusters.clear();
    m_headers.clear();
    m_records.clear();
    m_linearReferences.Clear();
}

// Turns the offset within the linear reference part, kept in the first two bytes of each location
// element, into the distance from that element. With the element at 100, the part at 900 and a
// stored offset of 20, the distance is 820. The part lies behind all elements, so a real distance
// is above 0 and 0 can mean no reference.
void TMCBlockAssembly::RelocateLinearReferences(std::vector<uint8_t>& block, uint32_t partStart) const
{
    const uint32_t recordsStart
        = static_cast<uint32_t>(2 + 3 * m_clusters.size() + OnBLocationElementHeaderWriter::kSize * m_headers.size());
    for (const Header& header : m_headers) {
        if (TMCHeaderElement(header.m_type).IsReference())
            continue;
        const uint32_t elementAt = recordsStart + header.m_offset;
        const uint32_t stored = OnBByteOrder::ReadU16(&block[elementAt]);
        uint32_t distance = 0;
        if (stored != kNoLinearReference) {
            const ZtByteArray name = header.m_name.ToLatin1();
            if (m_linearReferences.IsEmpty()) {
                WK_ASSERTION_FAILED();
                GetLogger()->Print(kLogCode,
                    "Error: It is not possible that LocationName %s with LocationId %d has a LinearReference",
                    name.GetConstData(), header.m_code);
            } else {
                distance = stored + (partStart - elementAt);
                if (distance > 0xFFFF) {
                    // The distance does not fit its 16 bits; the element keeps no reference.
                    WK_ASSERTION_FAILED();
                    GetLogger()->Print(kLogCode,
                        "Error: LocationName %s with LocationId %d has no First and no Second Name",
                        name.GetConstData(), header.m_code);
                    distance = 0;
                }
            }
        }
        OnBLocationElementValueWriter::SetLinearReferenceDistance(&block[elementAt], distance);
    }
}

// An area block has no cluster array and no linear reference part, so its records start right
// after the type byte and the headers.
void TMCBlockAssembly::FinishAreaBlock()
{
    if (m_records.empty())
        return;
    std::vector<uint8_t> block(1, OnBStandardBlockUnitWriter::kAreaBlock);
    const uint32_t recordsStart = static_cast<uint32_t>(1 + OnBAreaElementHeaderWriter::kSize * m_areaHeaders.size());
    for (uint32_t offset : m_areaHeaders) {
        uint8_t entry[OnBAreaElementHeaderWriter::kSize];
        OnBAreaElementHeaderWriter::Write(entry, 0, std::min<uint32_t>(recordsStart + offset, 0xFFFF));
        block.insert(block.end(), entry, entry + sizeof(entry));
    }
    block.insert(block.end(), m_records.begin(), m_records.end());
    AppendBlock(block);
    m_areaBlocks++;
    m_areaHeaders.clear();
    m_records.clear();
}

void TMCBlockAssembly::AppendBlock(const std::vector<uint8_t>& block)
{
    WK_ASSERT(block.size() <= OnBStandardBlockUnitWriter::kMaxBlockSize);
    BlockEntry entry;
    // Taken before the bytes are inserted, so the blocks lie back to back: after a first block of
    // 300 bytes the second one starts at 300.
    entry.m_offset = static_cast<uint32_t>(m_table.size());
    entry.m_size = static_cast<uint32_t>(block.size());
    m_blocks.push_back(entry);
    m_table.insert(m_table.end(), block.begin(), block.end());
}
