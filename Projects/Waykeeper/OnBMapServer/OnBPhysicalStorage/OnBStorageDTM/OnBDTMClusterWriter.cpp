/*
 * Packs one square grid of terrain heights into bytes under a chosen encoding code. Encode checks
 * its input, writes the constant and raw forms itself and hands the other codes to a difference or
 * a plane encoder, which feed small signed numbers to a BitPacker. Cluster side and height quantum
 * are file-level state shared by the encoders, so both must be set before Encode and stay
 * unchanged while it runs. A result of 0 means that the code does not suit the cluster, and the
 * buffer may then hold a partial result. The size report at the end stands apart and only logs
 * byte counts.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSource = "OnBDTMClusterWriter";
uint32_t g_clusterSize = 0;
// Differences and plane values are divided by this before packing. The constant and raw forms, and
// the first height of a difference encoding, are stored undivided.
int16_t g_heightQuantum = 0;

const uint32_t kBits[7] = { 2, 3, 4, 5, 6, 8, 10 };

// b-bit signed values packed into units of 1, 2 or 4 bytes, first value in the highest used bits
// (except b = 4, whose first value takes the low nibble), units little-endian.
class BitPacker {
public:
    // Widths that do not divide the unit leave its lowest bits unused: five 3-bit values take 15
    // of 16 bits, three 10-bit values 30 of 32. A width outside the listed cases would be laid out
    // like 10 bits, so bits must come from kBits.
    BitPacker(uint8_t* buffer, uint32_t start, uint32_t capacity, uint32_t bits)
        : m_buffer(buffer)
        , m_position(start)
        , m_capacity(capacity)
        , m_bits(bits)
    {
        switch (bits) {
        case 2:
            m_unit = 1, m_perUnit = 4;
            break;
        case 3:
            m_unit = 2, m_perUnit = 5;
            break;
        case 4:
            m_unit = 1, m_perUnit = 2;
            break;
        case 5:
            m_unit = 2, m_perUnit = 3;
            break;
        case 6:
            m_unit = 4, m_perUnit = 5;
            break;
        case 8:
            m_unit = 1, m_perUnit = 1;
            break;
        default:
            m_unit = 4, m_perUnit = 3;
            break;
        }
    }

    uint32_t UnitSize() const { return m_unit; }
    // Bytes from the buffer start to the current unit's start, plus the unit when it is started.
    uint32_t Used() const { return m_position + (m_inUnit > 0 ? m_unit : 0); }
    // Two's complement range of the width, -8 to 7 for 4 bits. Put masks the value without this
    // test, so its callers must keep the value in range.
    bool Fits(int64_t value) const
    {
        const int64_t half = int64_t(1) << (m_bits - 1);
        return value >= -half && value < half;
    }
    // Stores value; false when its unit would not fit the buffer.
    bool Put(int64_t value)
    {
        if (m_inUnit == 0) {
            if (m_position + m_unit > m_capacity)
                return false;
            // Fields are ORed in, so a unit must start at zero. This also leaves zeros in the
            // unfilled fields of the last unit.
            std::fill(m_buffer + m_position, m_buffer + m_position + m_unit, 0);
        }
        // Distance of the field from the unit's lowest bit: 13, 10, 7, 4, 1 for 3 bits and 22, 12,
        // 2 for 10 bits.
        uint32_t shift;
        switch (m_bits) {
        case 2:
            shift = 6 - 2 * m_inUnit;
            break;
        case 3:
            shift = 13 - 3 * m_inUnit;
            break;
        case 4:
            shift = 4 * m_inUnit;
            break;
        case 5:
            shift = 11 - 5 * m_inUnit;
            break;
        case 6:
            shift = 26 - 6 * m_inUnit;
            break;
        case 8:
            shift = 0;
            break;
        default:
            shift = 22 - 10 * m_inUnit;
            break;
        }
        // The mask cuts off the sign extension, which would otherwise spill into neighbouring
        // fields: -1 in 3 bits becomes 7.
        const uint32_t field = (static_cast<uint32_t>(value) & ((1u << m_bits) - 1)) << shift;
        for (uint32_t i = 0; i < m_unit; i++)
            m_buffer[m_position + i] = static_cast<uint8_t>(m_buffer[m_position + i] | (field >> (8 * i)));
        if (++m_inUnit == m_perUnit) {
            m_position += m_unit;
            m_inUnit = 0;
        }
        return true;
    }

private:
    uint8_t* m_buffer;
    uint32_t m_position;
    uint32_t m_capacity;
    uint32_t m_bits;
    uint32_t m_unit = 1;
    uint32_t m_perUnit = 1;
    uint32_t m_inUnit = 0;
};

// The differences of a cluster in stored order, with their row (0 for row 0).
template<class VISIT> bool ForEachDifference(const int16_t* h, uint32_t n, VISIT visit)
{
    for (uint32_t i = 0; i < n; i++) {
        for (uint32_t j = 0; j < n; j++) {
            if (i == 0 && j == 0)
                continue;
            const int32_t current = h[i * n + j];
            // Column 0 is compared with the start of the row above, not with that row's end: rows
            // 10 12 and 11 15 give the differences 2, 1 and 4.
            const int32_t previous = j == 0 ? h[(i - 1) * n] : h[i * n + j - 1];
            if (!visit(current - previous, i))
                return false;
        }
    }
    return true;
}

// One quotient outside the packed width makes the encoding inapplicable. With 4 bits and a quantum
// of 5, a step of 35 is stored as 7, while 40 gives 8 and the result is 0.
uint32_t EncodeDifferencesI(uint8_t* buffer, const int16_t* h, uint32_t bits)
{
    const uint32_t n = g_clusterSize;
    const int32_t q = g_heightQuantum;
    OnBByteOrder::WriteU16(buffer, static_cast<uint16_t>(h[0]));
    BitPacker packer(buffer, 2, OnBDTMClusterWriter::GetMaxEncodedSize(), bits);
    const bool ok = ForEachDifference(h, n, [&](int32_t difference, uint32_t row) {
        if (row == 0 && difference % q != 0)
            AssertionFailed(kSource, 295);
        const int64_t quotient = difference / q;
        return packer.Fits(quotient) && packer.Put(quotient);
    });
    return ok ? packer.Used() + 2 : 0;
}

// Splits a large difference over several fields, so that only lack of room makes it fail. The two
// extreme values mean that more follows; the others end the difference. With 4 bits these are 7
// and -8: 20 becomes 7, 7, 6 and -20 becomes -8, -8, -4.
uint32_t EncodeDifferencesII(uint8_t* buffer, const int16_t* h, uint32_t bits)
{
    const uint32_t n = g_clusterSize;
    const int32_t q = g_heightQuantum;
    OnBByteOrder::WriteU16(buffer, static_cast<uint16_t>(h[0]));
    const uint32_t limit = OnBDTMClusterWriter::GetMaxEncodedSize();
    BitPacker packer(buffer, 2, limit, bits);
    const int64_t m = (int64_t(1) << (bits - 1)) - 1;
    const int64_t escapeDown = -(int64_t(1) << (bits - 1));
    // Stricter than the test in Put: more than one whole unit must be free, even if the next value
    // would go into a unit already started. With a limit of 32 and 2-byte units, Used() must be
    // below 30.
    const auto withinLimit = [&]() { return packer.Used() < limit - packer.UnitSize(); };
    const bool ok = ForEachDifference(h, n, [&](int32_t difference, uint32_t row) {
        if (difference % q != 0)
            AssertionFailed(kSource, row == 0 ? 343 : 379);
        int64_t value = difference / q;
        // A value equal to m is split too, since a final m would read as a continuation: with 4
        // bits, 7 is stored as 7, 0.
        while (value >= m) {
            if (!packer.Put(m))
                return false;
            value -= m;
            if (!withinLimit())
                return false;
        }
        // -m can still end a difference. Below it, taking off the escape leaves at most 0, so the
        // loop above is not needed again.
        while (value < -m) {
            if (!packer.Put(escapeDown))
                return false;
            value -= escapeDown;
            if (!withinLimit())
                return false;
        }
        return withinLimit() && packer.Put(value);
    });
    return ok ? packer.Used() + 2 : 0;
}

// Fits a least-squares plane to the quotients, stores base, column slope and row slope in 12 bytes
// and packs each quotient's distance from the plane. A single distance outside the width gives 0.
uint32_t EncodePlaneOffset(uint8_t* buffer, const int16_t* h, uint32_t bits)
{
    const uint32_t n = g_clusterSize;
    // The fit divides by n^2 (n^2 - 1): a cluster below 2 x 2 has no plane.
    if (n < 2)
        return 0;
    const int32_t q = g_heightQuantum;
    const uint32_t limit = OnBDTMClusterWriter::GetMaxEncodedSize();
    // A 2 x 2 cluster has a limit of 8 and ends here, so 3 x 3 is the smallest that gets a plane.
    if (limit < 12)
        return 0;
    long double s = 0, sx = 0, sy = 0;
    for (uint32_t i = 0; i < n; i++) {
        for (uint32_t j = 0; j < n; j++) {
            const int32_t height = h[i * n + j];
            if (height % q != 0)
                AssertionFailed(kSource, 435);
            const long double value = height / q;
            s += value;
            sx += value * j;
            sy += value * i;
        }
    }
    const long double nn = static_cast<long double>(n) * n;
    const long double c = (static_cast<long double>(n) - 1) / 2;
    // The inverse of the sum of (j - c)^2 over the grid, which is the same for rows, so both
    // slopes share it. For the quotients 0 1 2, 2 3 4, 4 5 6, k is 1/6, s 27, sx 33 and sy 39,
    // giving column slope 1, row slope 2 and base 0.
    const long double k = 12.0L / (nn * (nn - 1));
    const long double columnSlope = k * (sx - s * c);
    const long double rowSlope = k * (sy - s * c);
    const long double base = s / nn - c * columnSlope - c * rowSlope;
    const auto fixed = [](long double value) -> int64_t { return std::llround(value * 65536.0L); };
    const int64_t base16 = fixed(base);
    const int64_t column16 = fixed(columnSlope);
    const int64_t row16 = fixed(rowSlope);
    OnBByteOrder::WriteI32(buffer, static_cast<int32_t>(base16));
    OnBByteOrder::WriteI32(buffer + 4, static_cast<int32_t>(column16));
    OnBByteOrder::WriteI32(buffer + 8, static_cast<int32_t>(row16));
    BitPacker packer(buffer, 12, limit, bits);
    for (uint32_t i = 0; i < n; i++) {
        // Predicts from the rounded 16.16 integers just written, not from the long double fit, so
        // a reader that adds the same integers gets the same plane.
        int64_t predicted = static_cast<int32_t>(base16) + static_cast<int64_t>(i) * static_cast<int32_t>(row16);
        for (uint32_t j = 0; j < n; j++) {
            // The shift rounds down below zero as well: -32768, which is -0.5, gives -1, where a
            // division would give 0.
            const int64_t offset = h[i * n + j] / q - (predicted >> 16);
            if (!packer.Fits(offset) || !packer.Put(offset))
                return 0;
            predicted += static_cast<int32_t>(column16);
        }
    }
    return packer.Used() + 2;
}

} // namespace

void OnBDTMClusterWriter::SetClusterSize(uint32_t n)
{
    g_clusterSize = n;
}

uint32_t OnBDTMClusterWriter::GetClusterSize()
{
    return g_clusterSize;
}

void OnBDTMClusterWriter::SetHeightQuantum(int16_t q)
{
    g_heightQuantum = q;
}

int16_t OnBDTMClusterWriter::GetHeightQuantum()
{
    return g_heightQuantum;
}

uint32_t OnBDTMClusterWriter::GetMaxEncodedSize()
{
    // Taken in 64 bits so that a side such as 70000 does not wrap before the cap applies. A side
    // of 180 gives 64800; 181 would give 65522 and is capped.
    const uint64_t raw = 2ull * g_clusterSize * g_clusterSize;
    return static_cast<uint32_t>(std::min<uint64_t>(raw, kLargestClusterSize));
}

const char* OnBDTMClusterWriter::GetEncodingName(uint32_t code)
{
    static const char* const kNames[kEncodingCount] = { "CONSTANT_VALUE", "RAW_INT16", "DIFFERENCES_I_2BIT",
        "DIFFERENCES_I_3BIT", "DIFFERENCES_I_4BIT", "DIFFERENCES_I_5BIT", "DIFFERENCES_I_6BIT", "DIFFERENCES_I_8BIT",
        "DIFFERENCES_I_10BIT", "DIFFERENCES_II_2BIT", "DIFFERENCES_II_3BIT", "DIFFERENCES_II_4BIT",
        "DIFFERENCES_II_5BIT", "DIFFERENCES_II_6BIT", "DIFFERENCES_II_8BIT", "DIFFERENCES_II_10BIT",
        "PLANE_OFFSET_2BIT", "PLANE_OFFSET_3BIT", "PLANE_OFFSET_4BIT", "PLANE_OFFSET_5BIT", "PLANE_OFFSET_6BIT",
        "PLANE_OFFSET_8BIT", "PLANE_OFFSET_10BIT" };
    return code < kEncodingCount ? kNames[code] : "UNKNOWN ENCODING";
}

uint32_t OnBDTMClusterWriter::GetBitsPerValue(uint32_t code)
{
    return code >= 2 && code < kEncodingCount ? kBits[(code - 2) % 7] : 0;
}

uint32_t OnBDTMClusterWriter::Encode(uint8_t* buffer, const int16_t* heights, uint32_t code)
{
    const uint32_t n = g_clusterSize;
    if (n == 0)
        AssertionFailed(kSource, 104);
    if (g_heightQuantum == 0)
        AssertionFailed(kSource, 127);
    if (code >= kEncodingCount) {
        AssertionFailed(kSource, 84);
        return 0;
    }
    // Repeats the zero tests so that nothing is encoded, or divided by a zero quantum, if
    // AssertionFailed returns.
    if (n == 0 || g_heightQuantum == 0 || buffer == nullptr || heights == nullptr)
        return 0;
    const uint64_t count = static_cast<uint64_t>(n) * n;
    switch (code) {
    case 0:
        for (uint64_t i = 1; i < count; i++)
            if (heights[i] != heights[0])
                return 0;
        OnBByteOrder::WriteU16(buffer, static_cast<uint16_t>(heights[0]));
        return 2;
    case 1:
        if (2 * count > kLargestClusterSize)
            return 0;
        for (uint64_t i = 0; i < count; i++)
            OnBByteOrder::WriteU16(buffer + 2 * i, static_cast<uint16_t>(heights[i]));
        return static_cast<uint32_t>(2 * count);
    default:
        break;
    }
    if (GetMaxEncodedSize() < 2)
        return 0;
    const uint32_t bits = GetBitsPerValue(code);
    uint32_t size = 0;
    if (code <= 8)
        size = EncodeDifferencesI(buffer, heights, bits);
    else if (code <= 15)
        size = EncodeDifferencesII(buffer, heights, bits);
    else
        size = EncodePlaneOffset(buffer, heights, bits);
    // The 2 trailing bytes of a packed encoding carry nothing; zeroed, equal clusters give equal
    // files and no stale buffer bytes reach the file.
    for (uint32_t i = size >= 2 ? size - 2 : size; i < size && i < GetMaxEncodedSize(); i++)
        buffer[i] = 0;
    // The size includes the two trailing bytes and can therefore exceed GetMaxEncodedSize(), which
    // is why the loop above has a second bound. A 1 x 1 cluster as differences reports 4 with a
    // capacity of 2.
    return size;
}

bool OnBDTMClusterWriter::LogSizeReport(const uint32_t counts[7])
{
    const uint32_t kCode = 0x10000200;
    Logger* logger = GetLogger();
    uint32_t sum = 0;
    for (int i = 0; i < 7; i++)
        sum += counts[i];
    LogIndentedLine(kCode, u'-', 0, 50);
    logger->Print(kCode, "Total QVX Content (%u bytes)", sum);
    logger->Print(kCode, " | Data Type            | size                |");
    logger->Print(kCode, " |----------------------+---------------------|");
    // In the order of counts. Each line consumes one unsigned and one double argument, so an
    // edited line must keep both.
    static const char* const kLines[7] = { " | File Header          | %10u (%5.2f%%) |",
        " | DTM Configuration    | %10u (%5.2f%%) |", " | Index Header         | %10u (%5.2f%%) |",
        " | DTM Cluster Block    | %10u (%5.2f%%) |", " | Normal Cluster Block | %10u (%5.2f%%) |",
        " | Index Block          | %10u (%5.2f%%) |", " | Fill Bytes           | %10u (%5.2f%%) |" };
    for (int i = 0; i < 7; i++) {
        // With no bytes at all each share prints as 0.00 instead of dividing by zero.
        const double share = sum == 0 ? 0.0 : static_cast<double>(counts[i]) * 100.0 / static_cast<double>(sum);
        logger->Print(kCode, kLines[i], counts[i], share);
    }
    logger->Print(kCode, " +--------------------------------------------+");
    return true;
}
