#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Reads the signed n-bit numbers of the height encodings from their units: 2, 3, 5, 6 and 10 bits
// from the highest bits of a byte or little-endian word down, 4 bits low half first, 8 bits whole.
class DTMClusterBitReader {
public:
    DTMClusterBitReader(const uint8_t* data, uint32_t bits)
        : m_data(data)
        , m_bits(bits)
    {
        static const uint32_t units[] = { 0, 0, 1, 2, 1, 2, 4, 0, 1, 0, 4 };
        static const uint32_t perUnit[] = { 0, 0, 4, 5, 2, 3, 5, 0, 1, 0, 3 };
        m_unit = bits <= 10 ? units[bits] : 0;
        m_perUnit = bits <= 10 ? perUnit[bits] : 0;
    }

    int32_t Next()
    {
        uint32_t word = 0;
        for (uint32_t i = 0; i < m_unit; i++)
            word |= static_cast<uint32_t>(m_data[m_position + i]) << (8 * i);
        uint32_t shift = 0;
        if (m_bits == 4)
            shift = 4 * m_slot;
        else if (m_bits != 8)
            shift = 8 * m_unit - m_bits * (m_slot + 1);
        int32_t value = static_cast<int32_t>((word >> shift) & ((1u << m_bits) - 1));
        if (value >= (1 << (m_bits - 1)))
            value -= 1 << m_bits;
        if (++m_slot == m_perUnit) {
            m_slot = 0;
            m_position += m_unit;
        }
        return value;
    }

private:
    const uint8_t* m_data;
    uint32_t m_bits;
    uint32_t m_unit;
    uint32_t m_perUnit;
    uint32_t m_position = 0;
    uint32_t m_slot = 0;
};

void DTMClusterWriteRect(uint8_t* at, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    OnBByteOrder::WriteI32(at, left);
    OnBByteOrder::WriteI32(at + 4, bottom);
    OnBByteOrder::WriteI32(at + 8, right);
    OnBByteOrder::WriteI32(at + 12, top);
}

} // namespace

void OnBDTMCluster::SetWGSRect(uint8_t* record, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    DTMClusterWriteRect(record, left, top, right, bottom);
}

void OnBDTMCluster::SetMercatorRect(uint8_t* record, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    DTMClusterWriteRect(record + 16, left, top, right, bottom);
}

void OnBDTMCluster::SetDiscretizationLevel(uint8_t* record, uint32_t level)
{
    WK_ASSERT(level <= 31);
    record[32] = static_cast<uint8_t>((record[32] & 0xE0) | (level & 31));
}

void OnBDTMCluster::SetEncoding(uint8_t* record, uint32_t encoding)
{
    WK_ASSERT(encoding < OnBDTMClusterWriter::kEncodingCount);
    record[35] = static_cast<uint8_t>(encoding);
}

void OnBDTMCluster::GetWGSRect(const uint8_t* record, int32_t rect[4])
{
    for (int i = 0; i < 4; i++)
        rect[i] = OnBByteOrder::ReadI32(record + 4 * i);
}

void OnBDTMCluster::GetMercatorRect(const uint8_t* record, int32_t rect[4])
{
    for (int i = 0; i < 4; i++)
        rect[i] = OnBByteOrder::ReadI32(record + 16 + 4 * i);
}

bool OnBDTMCluster::DecodeHeights(const uint8_t* record, int16_t* heights)
{
    return DecodeData(record + kHeaderSize, GetEncoding(record), heights);
}

bool OnBDTMCluster::DecodeData(const uint8_t* data, uint32_t encoding, int16_t* h)
{
    if (encoding >= OnBDTMClusterWriter::kEncodingCount) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    const int32_t q = OnBDTMClusterWriter::GetHeightQuantum();
    if (encoding == 0) {
        for (uint32_t i = 0; i < n * n; i++)
            h[i] = static_cast<int16_t>(OnBByteOrder::ReadU16(data));
        return true;
    }
    if (encoding == 1) {
        for (uint32_t i = 0; i < n * n; i++)
            h[i] = static_cast<int16_t>(OnBByteOrder::ReadU16(data + 2 * i));
        return true;
    }
    const uint32_t bits = OnBDTMClusterWriter::GetBitsPerValue(encoding);
    if (encoding <= 15) {
        DTMClusterBitReader reader(data + 2, bits);
        const int32_t smallest = -(1 << (bits - 1));
        const int32_t largest = (1 << (bits - 1)) - 1;
        h[0] = static_cast<int16_t>(OnBByteOrder::ReadU16(data));
        for (uint32_t r = 0; r < n; r++) {
            for (uint32_t c = 0; c < n; c++) {
                if (r == 0 && c == 0)
                    continue;
                int32_t d = reader.Next();
                if (encoding >= 9) {
                    // An escape run: numbers add up while they are the smallest or the largest.
                    int32_t number = d;
                    while (number == smallest || number == largest) {
                        number = reader.Next();
                        d += number;
                    }
                }
                const int32_t previous = c == 0 ? h[(r - 1) * n] : h[r * n + c - 1];
                h[r * n + c] = static_cast<int16_t>(previous + d * q);
            }
        }
        return true;
    }
    const int64_t base = OnBByteOrder::ReadI32(data);
    const int64_t column = OnBByteOrder::ReadI32(data + 4);
    const int64_t row = OnBByteOrder::ReadI32(data + 8);
    DTMClusterBitReader reader(data + 12, bits);
    for (uint32_t r = 0; r < n; r++) {
        int64_t plane = base + static_cast<int64_t>(r) * row;
        for (uint32_t c = 0; c < n; c++) {
            h[r * n + c] = static_cast<int16_t>(((plane >> 16) + reader.Next()) * q);
            plane += column;
        }
    }
    return true;
}
