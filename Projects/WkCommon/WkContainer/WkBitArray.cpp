#include "Projects/WkCommon/WkContainer/WkBitArray.h"

void WkBitArray::SetSize(int32_t bitCount)
{
    if (bitCount < 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_bytes.SetSize(static_cast<int32_t>((static_cast<int64_t>(bitCount) + 7) / 8));
    m_nBitCount = bitCount;
}

const uint8_t* WkBitArray::ByteOf(int32_t index) const
{
    if (index < 0 || index >= m_nBitCount) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    int32_t byteIndex = index / 8;
    if (byteIndex >= m_bytes.GetSize()) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_bytes.GetData() + byteIndex;
}

bool WkBitArray::GetBit(int32_t index) const
{
    const uint8_t* byte = ByteOf(index);
    return byte != nullptr && (*byte & (1u << (index % 8))) != 0;
}

void WkBitArray::SetBit(int32_t index)
{
    if (const uint8_t* byte = ByteOf(index))
        *const_cast<uint8_t*>(byte) |= static_cast<uint8_t>(1u << (index % 8));
}

void WkBitArray::ClearBit(int32_t index)
{
    if (const uint8_t* byte = ByteOf(index))
        *const_cast<uint8_t*>(byte) &= static_cast<uint8_t>(~(1u << (index % 8)));
}
