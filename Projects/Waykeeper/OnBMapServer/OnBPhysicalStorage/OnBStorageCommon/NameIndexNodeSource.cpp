#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBOffsetTable.h"
#include "Projects/WkCommon/Compression/LZMADecoder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

NameIndexNodeSource::NameIndexNodeSource(const uint8_t* indexBlock, const uint8_t* base, uint64_t baseSize)
    : m_indexBlock(indexBlock)
    , m_base(base)
    , m_baseSize(baseSize)
    , m_slots(indexBlock != nullptr ? OnBOffsetTable::GetCount(indexBlock) : 0)
{
}

NameIndexNodeSource::~NameIndexNodeSource()
{
}

const uint8_t* NameIndexNodeSource::GetNode(uint32_t blob)
{
    if (blob >= m_slots.size()) {
        AssertionFailed("NameIndexNodeSource", 30);
        return nullptr;
    }
    if (!m_slots[blob]) {
        const uint32_t start = OnBOffsetTable::GetOffset(m_indexBlock, blob);
        const uint32_t end = OnBOffsetTable::GetOffset(m_indexBlock, blob + 1);
        std::vector<uint8_t> bytes;
        if (end >= start && end <= m_baseSize)
            bytes = LoadBlob(m_base + start, end - start);
        else
            AssertionFailed("NameIndexNodeSource", 40);
        m_slots[blob].reset(new std::vector<uint8_t>(std::move(bytes)));
    }
    return m_slots[blob]->empty() ? nullptr : m_slots[blob]->data();
}

std::vector<uint8_t> CompressedNameIndexNodeSource::LoadBlob(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> decoded;
    if (size <= 12) {
        AssertionFailed("CompressedNameIndexNodeSource", 60);
        return decoded;
    }
    if (OnBByteOrder::ReadU64(data + 5) > UINT32_MAX) {
        AssertionFailed("CompressedNameIndexNodeSource", 64);
        return decoded;
    }
    uint32_t produced = LZMADecoder::GetUncompressedSize(data, size);
    decoded.resize(produced);
    if (!LZMADecoder::Decode(data, size, decoded.data(), produced) || produced != decoded.size()) {
        AssertionFailed("CompressedNameIndexNodeSource", 70);
        decoded.clear();
    }
    return decoded;
}
