#pragma once

#include "Projects/QVXCreator/Export/ExportTMC/TMCLinearReferenceBlock.h"

#include "ZtString/ZtString.h"

#include <bitset>
#include <cstdint>
#include <vector>

// The blocks of one location table while they are assembled: the current location block (cluster
// array, header entries, element records, linear reference part) or area block, and the finished
// blocks back to back with their block list and the index list of every code written.
class TMCBlockAssembly {
public:
    static constexpr uint32_t kSoftBlockSize = 32767;
    static constexpr uint32_t kMaxElements = 255;
    static constexpr uint32_t kNoLinearReference = 0xFFFF;
    // Every log line of the TMC export is written under this code.
    static constexpr uint32_t kLogCode = 0x10000001;

    struct BlockEntry {
        uint32_t m_offset = 0; // within the table data
        uint32_t m_size = 0;
    };
    struct IndexEntry {
        uint16_t m_code = 0;
        uint16_t m_block = 0;
        uint8_t m_element = 0;
    };

    explicit TMCBlockAssembly(uint32_t phonemeCoding = 0)
        : m_phonemeCoding(phonemeCoding)
    {
    }

    // The index of key in the current block's cluster array, added on first use; 255 when the
    // array already holds 255 keys (the caller warns and leaves the edge out).
    uint32_t AddClusterKey(uint32_t key);
    uint32_t GetClusterCount() const { return static_cast<uint32_t>(m_clusters.size()); }

    // A header entry of type with its initial offsets and a location element value whose first two
    // bytes hold the offset TMCLinearReferenceBlock gave (kNoLinearReference for none); code and
    // name serve the relocation's messages. Gives the element's number in the block.
    uint32_t AddLocationElement(uint32_t type, const std::vector<uint8_t>& record, uint16_t code, const ZtString& name);
    // A header entry of reference type (4..6) with its 2-byte reference element.
    uint32_t AddReferenceElement(uint32_t type, uint16_t code);
    // Moves the next offset of the last header entry, or of entry, by delta.
    void AddToLastNext(int32_t delta);
    void AddToNext(uint32_t entry, int32_t delta);
    uint32_t GetHeaderCount() const { return static_cast<uint32_t>(m_headers.size()); }
    // Drops the cluster keys from count on (keys a record that was not added brought in).
    void TruncateClusters(uint32_t count);
    void SetFirstPrevious(int32_t previous);
    void SetLastNext(int32_t next);

    uint32_t AddAreaElement(const std::vector<uint8_t>& record);

    bool HasIndexCode(uint16_t code) const;
    // Records code at element of the block being assembled (its number is the finished blocks).
    void AddIndexEntry(uint16_t code, uint32_t element);

    TMCLinearReferenceBlock& GetLinearReferences() { return m_linearReferences; }
    uint32_t GetElementCount() const { return static_cast<uint32_t>(m_headers.size() + m_areaHeaders.size()); }
    uint32_t GetRecordsSize() const { return static_cast<uint32_t>(m_records.size()); }
    uint32_t ProjectedLocationBlockSize() const;
    uint32_t ProjectedAreaBlockSize() const;

    // Assemble the current block, append it to the table data and start an empty one; nothing
    // happens without element records. A block above 65535 bytes is reported.
    void FinishLocationBlock();
    void FinishAreaBlock();

    const std::vector<uint8_t>& GetTableData() const { return m_table; }
    const std::vector<BlockEntry>& GetBlocks() const { return m_blocks; }
    const std::vector<IndexEntry>& GetIndex() const { return m_index; }
    uint32_t GetLocationBlockCount() const { return m_locationBlocks; }
    uint32_t GetAreaBlockCount() const { return m_areaBlocks; }

private:
    struct Header {
        uint32_t m_type = 0;
        uint32_t m_offset = 0;
        int32_t m_next = 0;
        int32_t m_previous = 0;
        uint16_t m_code = 0;
        ZtString m_name;
    };

    void RelocateLinearReferences(std::vector<uint8_t>& block, uint32_t partStart) const;
    void AppendBlock(const std::vector<uint8_t>& block);

    uint32_t m_phonemeCoding;
    std::vector<uint32_t> m_clusters;
    std::vector<Header> m_headers;
    std::vector<uint32_t> m_areaHeaders;
    std::vector<uint8_t> m_records;
    TMCLinearReferenceBlock m_linearReferences;
    std::vector<uint8_t> m_table;
    std::vector<BlockEntry> m_blocks;
    std::vector<IndexEntry> m_index;
    // The codes of m_index: the table builders ask for every location and area, and a walk of the
    // list made the TMC block quadratic in the table's size.
    std::bitset<65536> m_indexCodes;
    uint32_t m_locationBlocks = 0;
    uint32_t m_areaBlocks = 0;
};
