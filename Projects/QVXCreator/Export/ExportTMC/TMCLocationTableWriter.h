#pragma once

#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCTable.h"

#include <cstdint>
#include <vector>

// Lays out the data of one assembled location table as the file holds it from file offset base
// on: the blocks, the nodes of the location index, the block offset array; and fills the table's
// entry of the country's TMC table (the caller sets the table number, country code, access type
// and version).
class TMCLocationTableWriter {
public:
    // False (and a report) when the table has no blocks or a part does not build.
    static bool Write(
        const TMCBlockAssembly& assembly, uint32_t base, std::vector<uint8_t>& out, OnBTMCTableEntry& entry);
};

// Finds a code of a written location table as a device does: TMC table entry, location index,
// block offset array, block. file holds the bytes of the file from offset fileBase on.
class TMCLocationTableReader {
public:
    TMCLocationTableReader(const std::vector<uint8_t>& file, uint32_t fileBase, const OnBTMCTableEntry& entry)
        : m_file(file)
        , m_fileBase(fileBase)
        , m_entry(entry)
    {
    }

    // The block and element of code; false when it is not indexed or the index does not read.
    bool Find(uint16_t code, uint32_t& block, uint32_t& element) const;
    // The file offset and size of block.
    bool GetBlock(uint32_t block, uint32_t& offset, uint32_t& size) const;
    // The offset of the element's record in the file.
    bool GetElementRecord(uint32_t block, uint32_t element, uint32_t& offset) const;

private:
    const std::vector<uint8_t>& m_file;
    uint32_t m_fileBase;
    OnBTMCTableEntry m_entry;
};
