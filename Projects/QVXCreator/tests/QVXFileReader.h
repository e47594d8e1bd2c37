/*
 * Loads a whole QVX file into memory once and decodes big pieces of it on demand at fixed header
 * offsets. The accessors index straight into the buffer without a bounds check, so a test checks
 * Valid() before it reads the header or parses the metadata.
 */
#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBDynamicConfig.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A written QVX file read back for tests: its bytes, header fields and metadata block.
struct QVXFileReader {
    std::vector<uint8_t> bytes;

    // A file that cannot be opened raises no error here: the stream yields nothing, bytes stays
    // empty and Valid() returns false.
    explicit QVXFileReader(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Valid() const { return bytes.size() >= 870; }
    uint32_t U32(size_t offset) const { return OnBByteOrder::ReadU32(&bytes[offset]); }
    uint16_t U16(size_t offset) const { return OnBByteOrder::ReadU16(&bytes[offset]); }
    int32_t I32(size_t offset) const { return OnBByteOrder::ReadI32(&bytes[offset]); }
    // Reads up to the first zero byte, so the text must be terminated inside the buffer.
    std::string Text(size_t offset) const { return std::string(reinterpret_cast<const char*>(&bytes[offset])); }
    uint32_t IndexSlot(size_t offset) const { return U32(506 + offset); }

    // Parses the metadata block (header 386, 390) into set and dynamic; false when it does not parse.
    bool ParseMetaData(OnBFormatConfigSet& set, OnBDynamicConfig* dynamic = nullptr) const
    {
        const uint32_t offset = U32(386);
        const uint32_t size = U32(390);
        // The sum is formed in 64 bits, because a 32-bit sum of a large offset and size could wrap
        // round and pass the check.
        if (static_cast<uint64_t>(offset) + size > bytes.size())
            return false;
        OnBFormatConfigReceiver receiver(&set, dynamic);
        return OnBStorageMetaDataController::Parse(bytes.data() + offset, size, receiver);
    }
};
