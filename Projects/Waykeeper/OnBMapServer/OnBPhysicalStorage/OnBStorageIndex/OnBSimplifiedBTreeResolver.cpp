#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

OnBSimplifiedBTreeResolver::OnBSimplifiedBTreeResolver(BlockReader* reader, uint32_t height, uint32_t blockSize,
    const BlockAddress& root, uint32_t payloadSize, uint32_t keySize)
    : m_reader(reader)
    , m_height(height)
    , m_blockSize(blockSize)
    , m_root(root)
    , m_payloadSize(payloadSize)
    , m_keySize(keySize)
{
}

int32_t OnBSimplifiedBTreeResolver::ReadKey(const uint8_t* at) const
{
    return m_keySize == 2 ? static_cast<int32_t>(OnBByteOrder::ReadU16(at)) : OnBByteOrder::ReadI32(at);
}

int32_t OnBSimplifiedBTreeResolver::Resolve(int32_t key, uint8_t* payload, bool& found)
{
    found = false;
    if (m_active || m_reader == nullptr || m_blockSize < 8 || (m_keySize != 2 && m_keySize != 4)) {
        WK_ASSERTION_FAILED();
        return 1;
    }
    if (m_height == 0) {
        WK_ASSERTION_FAILED();
        return 2;
    }
    m_active = true;
    BlockAddress address = m_root;
    int32_t result = 0;
    for (uint32_t levels = m_height; levels > 0; levels--) {
        const uint8_t* node = nullptr;
        result = m_reader->ReadBlock(address, node);
        if (result != 0)
            break;
        const uint32_t count = OnBByteOrder::ReadU32(node);
        if (levels == 1) {
            const uint32_t stride = m_keySize + m_payloadSize;
            if (count > (m_blockSize - 4) / stride) {
                result = 2;
                break;
            }
            for (uint32_t i = 0; i < count; i++) {
                const uint8_t* entry = node + 4 + stride * i;
                if (ReadKey(entry) == key) {
                    if (payload != nullptr)
                        std::memcpy(payload, entry + m_keySize, m_payloadSize);
                    found = true;
                    break;
                }
            }
            break;
        }
        const uint32_t stride = m_keySize + 4;
        if (count > (m_blockSize - 8) / stride) {
            result = 2;
            break;
        }
        // Child i holds the keys from key i up to key i + 1; entry i (from 1) lies at
        // 8 + stride * (i - 1).
        uint32_t child = 0;
        while (child < count && ReadKey(node + 8 + stride * child) <= key)
            child++;
        address.m_offset = OnBByteOrder::ReadU32(node + (child == 0 ? 4 : 8 + stride * (child - 1) + m_keySize));
    }
    m_active = false;
    if (result != 0)
        WK_ASSERTION_FAILED();
    return result;
}
