/*
 * Keeps the one-byte fields in two parallel vectors: the index of a key in m_byteKeys is the index
 * of its value in m_bytes.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMapPart.h"

// m_bytes takes its size from m_byteKeys, so m_byteKeys must stay declared before it.
OnBFormatConfigMapPart::OnBFormatConfigMapPart(uint32_t versionKey, std::vector<uint8_t> byteKeys)
    : m_versionKey(versionKey)
    , m_byteKeys(std::move(byteKeys))
    , m_bytes(m_byteKeys.size(), 0)
{
}

bool OnBFormatConfigMapPart::SetByte(uint32_t key, uint8_t value)
{
    for (size_t i = 0; i < m_byteKeys.size(); i++) {
        if (m_byteKeys[i] == key) {
            m_bytes[i] = value;
            return true;
        }
    }
    return false;
}

uint8_t OnBFormatConfigMapPart::GetByte(uint32_t key) const
{
    for (size_t i = 0; i < m_byteKeys.size(); i++)
        if (m_byteKeys[i] == key)
            return m_bytes[i];
    // A key of another part reads as 0, just like a field not yet set.
    return 0;
}
