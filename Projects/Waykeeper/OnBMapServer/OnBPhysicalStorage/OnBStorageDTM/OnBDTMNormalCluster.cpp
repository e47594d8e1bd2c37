/*
 * Stores a grid of surface normals as four arrays of sines and cosines, scaled to integers, and
 * rebuilds the grid from them. A record starts with a 16-bit word holding a 3-bit encoding id per
 * array, followed by the four blocks in array order. A block is either plain 32-bit values or a
 * straight line plus small packed offsets. Blocks carry no length, so Decode returns the position
 * behind the one it read, and GetSize and GetNormals walk the record by chaining these calls.
 * Encode writes a single block; the id passed to it must also be put in the word with SetEncoding.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMNormalCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBIntPacker/OnBIntPacker.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <vector>

namespace {

const int32_t kNormalScale = 1000000000;

bool NormalIsPhi(OnBDTMNormalEncoding::Array array)
{
    return array == OnBDTMNormalEncoding::kSinPhi || array == OnBDTMNormalEncoding::kCosPhi;
}

bool NormalIsSine(OnBDTMNormalEncoding::Array array)
{
    return array == OnBDTMNormalEncoding::kSinTheta || array == OnBDTMNormalEncoding::kSinPhi;
}

// Packs the offsets of values[first + 1 ..] from the line start + k * step; 0 when one does not fit.
template<class Packer>
uint32_t NormalPackOffsets(const int32_t* values, uint32_t first, uint32_t n, int32_t step, uint8_t* destination)
{
    Packer packer;
    packer.Start(destination + 8);
    const uint32_t start = static_cast<uint32_t>(values[first]);
    for (uint32_t i = first + 1; i < n; i++) {
        // Unsigned arithmetic lets a negative step work by wrapping. A value below the line wraps
        // to a huge offset, so the line must not run above the values.
        const uint32_t expected = start + (i - first) * static_cast<uint32_t>(step);
        if (!packer.Write(static_cast<uint32_t>(values[i]) - expected))
            return 0;
    }
    return static_cast<uint32_t>(packer.End() - destination);
}

template<class Packer>
const uint8_t* NormalUnpackOffsets(const uint8_t* block, int32_t* values, uint32_t first, uint32_t n)
{
    // Mirrors NormalPackOffsets: start, step, then one offset for each later value. values[first]
    // is written before the loop, so n must be greater than first.
    const uint32_t start = OnBByteOrder::ReadU32(block);
    const uint32_t step = OnBByteOrder::ReadU32(block + 4);
    values[first] = static_cast<int32_t>(start);
    Packer packer;
    packer.Start(const_cast<uint8_t*>(block + 8));
    for (uint32_t i = first + 1; i < n; i++)
        values[i] = static_cast<int32_t>(start + (i - first) * step + packer.Read());
    return packer.End();
}

} // namespace

ZtString OnBDTMNormalCluster::GetEncodingName(uint32_t id)
{
    // Indexed by id, so the names must stay in the sequence of the ids and match kCount in number.
    static const char* const names[] = { "PLAIN_32BIT", "LINEAR_OFFSET_2BIT", "LINEAR_OFFSET_3BIT",
        "LINEAR_OFFSET_4BIT", "LINEAR_OFFSET_8BIT", "LINEAR_OFFSET_10BIT", "LINEAR_OFFSET_16BIT" };
    return ZtString::FromLatin1(id < OnBDTMNormalEncoding::kCount ? names[id] : "UNKNOWN ENCODING");
}

void OnBDTMNormalClusterWriter::SetEncoding(uint8_t* record, OnBDTMNormalEncoding::Array array, uint32_t id)
{
    WK_ASSERT(id <= 7);
    const uint32_t shift = 3 * static_cast<uint32_t>(array);
    uint32_t word = OnBByteOrder::ReadU16(record);
    // Clears and sets only this array's three bits, leaving the other ids alone. For array value 2
    // and id 5, bits 6 to 8 receive 0x140.
    word = (word & ~(7u << shift)) | ((id & 7u) << shift);
    OnBByteOrder::WriteU16(record, static_cast<uint16_t>(word));
}

uint32_t OnBDTMNormalClusterWriter::Encode(
    OnBDTMNormalEncoding::Array array, uint32_t encoding, const int32_t* values, uint32_t n, uint8_t* destination)
{
    const bool phi = NormalIsPhi(array);
    if (phi)
        WK_ASSERT(values[0] == (array == OnBDTMNormalEncoding::kSinPhi ? 0 : kNormalScale));
    // The first phi value is fixed, 0 for the sine and the full scale for the cosine, so it is
    // left out and Decode supplies it.
    const uint32_t first = phi ? 1 : 0;
    if (encoding == OnBDTMNormalEncoding::kPlain32) {
        for (uint32_t i = first; i < n; i++)
            OnBByteOrder::WriteI32(destination + 4 * (i - first), values[i]);
        return 4 * (n - first);
    }
    // A line needs two stored values; with fewer, m would be 0 and the division below would fail.
    if (encoding >= OnBDTMNormalEncoding::kCount || n < first + 2)
        return 0;
    const int64_t a = values[first];
    const int64_t b = values[n - 1];
    const int64_t m = n - 1 - first;
    int64_t step = 0;
    if (NormalIsSine(array)) {
        // The sine array must not fall from its first to its last value. Truncation then rounds
        // the step down: a rise of 10 over 3 steps gives 3, so the line ends 1 below the last
        // value.
        step = static_cast<int64_t>(static_cast<double>(b - a) / static_cast<double>(m));
        WK_ASSERT(step >= 0 && step <= kNormalScale);
    } else {
        step = (b - a) / m;
        // Integer division rounds a negative quotient towards zero, which would lift the line
        // above the last value. For a fall of 10 over 3 steps, -3 is lowered to -4: the line ends
        // 12 below the start and the last offset is 2, not -1.
        if ((b - a) % m != 0)
            step -= 1;
        WK_ASSERT(step >= -kNormalScale && step <= 0);
    }
    OnBByteOrder::WriteI32(destination, static_cast<int32_t>(a));
    OnBByteOrder::WriteI32(destination + 4, static_cast<int32_t>(step));
    const int32_t s = static_cast<int32_t>(step);
    switch (encoding) {
    case OnBDTMNormalEncoding::kLinear2:
        return NormalPackOffsets<OnBUnsignedIntPacker2>(values, first, n, s, destination);
    case OnBDTMNormalEncoding::kLinear3:
        return NormalPackOffsets<OnBUnsignedIntPacker3>(values, first, n, s, destination);
    case OnBDTMNormalEncoding::kLinear4:
        return NormalPackOffsets<OnBUnsignedIntPacker4>(values, first, n, s, destination);
    case OnBDTMNormalEncoding::kLinear8:
        return NormalPackOffsets<OnBUnsignedIntPacker8>(values, first, n, s, destination);
    case OnBDTMNormalEncoding::kLinear10:
        return NormalPackOffsets<OnBUnsignedIntPacker10>(values, first, n, s, destination);
    default:
        return NormalPackOffsets<OnBUnsignedIntPacker16>(values, first, n, s, destination);
    }
}

uint32_t OnBDTMNormalCluster::GetEncoding(const uint8_t* record, OnBDTMNormalEncoding::Array array)
{
    return (OnBByteOrder::ReadU16(record) >> (3 * static_cast<uint32_t>(array))) & 7;
}

// Returns the address behind the block, where the next one begins, or null for an unknown
// encoding. For a phi array values[0] comes from here, not from the block.
const uint8_t* OnBDTMNormalCluster::Decode(
    OnBDTMNormalEncoding::Array array, uint32_t encoding, const uint8_t* block, int32_t* values, uint32_t n)
{
    const bool phi = NormalIsPhi(array);
    const uint32_t first = phi ? 1 : 0;
    if (phi)
        values[0] = array == OnBDTMNormalEncoding::kSinPhi ? 0 : kNormalScale;
    switch (encoding) {
    case OnBDTMNormalEncoding::kPlain32:
        for (uint32_t i = first; i < n; i++)
            values[i] = OnBByteOrder::ReadI32(block + 4 * (i - first));
        return block + 4 * (n - first);
    case OnBDTMNormalEncoding::kLinear2:
        return NormalUnpackOffsets<OnBUnsignedIntPacker2>(block, values, first, n);
    case OnBDTMNormalEncoding::kLinear3:
        return NormalUnpackOffsets<OnBUnsignedIntPacker3>(block, values, first, n);
    case OnBDTMNormalEncoding::kLinear4:
        return NormalUnpackOffsets<OnBUnsignedIntPacker4>(block, values, first, n);
    case OnBDTMNormalEncoding::kLinear8:
        return NormalUnpackOffsets<OnBUnsignedIntPacker8>(block, values, first, n);
    case OnBDTMNormalEncoding::kLinear10:
        return NormalUnpackOffsets<OnBUnsignedIntPacker10>(block, values, first, n);
    case OnBDTMNormalEncoding::kLinear16:
        return NormalUnpackOffsets<OnBUnsignedIntPacker16>(block, values, first, n);
    default:
        WK_ASSERTION_FAILED();
        return nullptr;
    }
}

// Finds the length by decoding each block in turn, with values as scratch space that is
// overwritten every time. An unknown encoding gives 0; otherwise the size includes the 2-byte
// word.
uint32_t OnBDTMNormalCluster::GetSize(const uint8_t* record, uint32_t n)
{
    std::vector<int32_t> values(n);
    const uint8_t* at = record + 2;
    for (uint32_t a = 0; a < 4 && at != nullptr; a++)
        at = Decode(static_cast<OnBDTMNormalEncoding::Array>(a),
            GetEncoding(record, static_cast<OnBDTMNormalEncoding::Array>(a)), at, values.data(), n);
    return at == nullptr ? 0 : static_cast<uint32_t>(at - record);
}

void OnBDTMNormalCluster::GetNormals(const uint8_t* record, uint32_t n, float* grid)
{
    // The float constant is widened, so its rounding is part of the results; a double 1e-9 could
    // change their last bits.
    const double scale = static_cast<double>(1e-9f);
    std::vector<int32_t> values(n);
    const uint8_t* at = record + 2;
    for (uint32_t a = 0; a < 4 && at != nullptr; a++) {
        const OnBDTMNormalEncoding::Array array = static_cast<OnBDTMNormalEncoding::Array>(a);
        at = Decode(array, GetEncoding(record, array), at, values.data(), n);
        // Points already touched by earlier arrays keep those partial values, and the caller gets
        // no signal.
        if (at == nullptr)
            return;
        for (uint32_t i = 0; i < n; i++) {
            for (uint32_t j = 0; j < n; j++) {
                float* point = grid + 3 * (i * n + j);
                // Row i selects theta and column j phi. The theta cosine is first put in both x
                // and y, and the phi arrays then multiply it in place, so it must be decoded
                // before them. The final point is cos theta * cos phi, cos theta * sin phi, sin
                // theta.
                switch (array) {
                case OnBDTMNormalEncoding::kSinTheta:
                    point[2] = static_cast<float>(values[i] * scale);
                    break;
                case OnBDTMNormalEncoding::kCosTheta:
                    point[0] = point[1] = static_cast<float>(values[i] * scale);
                    break;
                case OnBDTMNormalEncoding::kSinPhi:
                    // Column 0 has a sine of 0, so y is set directly. The inner cast rounds the
                    // factor to float before the product is taken, which affects the last bits.
                    point[1] = j == 0
                        ? 0.0f
                        : static_cast<float>(static_cast<float>(values[j] * scale) * static_cast<double>(point[1]));
                    break;
                case OnBDTMNormalEncoding::kCosPhi:
                    // In column 0 the cosine is 1, so x keeps the theta cosine unmultiplied.
                    if (j > 0)
                        point[0]
                            = static_cast<float>(static_cast<float>(values[j] * scale) * static_cast<double>(point[0]));
                    break;
                }
            }
        }
    }
}
