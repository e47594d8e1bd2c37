#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "OnBCondensedOffsetArrayWriter";
const uint32_t kEntriesStart = 3;

} // namespace

void OnBCondensedOffsetArrayWriter::SetCount(uint32_t count)
{
    BitMaskAccessor::Set16Bit(m_array, 0, count);
    if (GetCount(m_array) != count)
        AssertionFailed(kSource, 40);
}

void OnBCondensedOffsetArrayWriter::SetWidthCode(uint32_t widthCode)
{
    BitMaskAccessor::SetBitField(widthCode, m_array, 0, 2, 2);
    BitMaskAccessor::SetBitField(0, m_array, 2, 6, 2);
    if (GetWidthCode(m_array) != widthCode)
        AssertionFailed(kSource, 52);
}

void OnBCondensedOffsetArrayWriter::SetEntry(uint32_t index, uint32_t value)
{
    const uint32_t width = GetWidthCode(m_array) + 1;
    const uint64_t position = kEntriesStart + static_cast<uint64_t>(index) * width;
    if (position > 0xFFFF) {
        AssertionFailed(kSource, 66);
        return;
    }
    const uint32_t at = static_cast<uint32_t>(position);
    switch (width) {
    case 1:
        BitMaskAccessor::Set8Bit(m_array, at, value);
        break;
    case 2:
        BitMaskAccessor::Set16Bit(m_array, at, value);
        break;
    case 3:
        BitMaskAccessor::Set24Bit(m_array, at, value);
        break;
    default:
        for (uint32_t i = 0; i < 4; i++)
            m_array[at + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
    }
    if (GetEntry(m_array, index) != value)
        AssertionFailed(kSource, 80);
}

uint32_t OnBCondensedOffsetArrayWriter::GetCount(const uint8_t* array)
{
    return BitMaskAccessor::ReadUnsigned(2, array, 0);
}

uint32_t OnBCondensedOffsetArrayWriter::GetWidthCode(const uint8_t* array)
{
    return array[2] & 3;
}

uint32_t OnBCondensedOffsetArrayWriter::GetEntry(const uint8_t* array, uint32_t index)
{
    const uint32_t width = GetWidthCode(array) + 1;
    return BitMaskAccessor::ReadUnsigned(width, array, kEntriesStart + index * width);
}

uint32_t OnBCondensedOffsetArrayWriter::GetSize(const uint8_t* array)
{
    return kEntriesStart + GetCount(array) * (GetWidthCode(array) + 1);
}

uint32_t OnBCondensedOffsetArrayWriter::WidthCodeFor(uint64_t largestValue)
{
    if (largestValue <= 254)
        return 0;
    if (largestValue <= 65534)
        return 1;
    if (largestValue <= 16777214)
        return 2;
    return 3;
}
