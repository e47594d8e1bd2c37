#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace terrain_encoder_test {

namespace {

// Reads b-bit signed values back from the units the encoder packs them into.
class BitReader {
public:
    BitReader(const uint8_t* data, uint32_t bits)
        : m_data(data)
        , m_bits(bits)
    {
        const uint32_t units[] = { 0, 0, 1, 2, 1, 2, 4, 0, 1, 0, 4 };
        const uint32_t perUnit[] = { 0, 0, 4, 5, 2, 3, 5, 0, 1, 0, 3 };
        m_unit = units[bits];
        m_perUnit = perUnit[bits];
    }
    int32_t Next()
    {
        uint32_t word = 0;
        for (uint32_t i = 0; i < m_unit; i++)
            word |= static_cast<uint32_t>(m_data[m_position + i]) << (8 * i);
        uint32_t shift;
        switch (m_bits) {
        case 2:
            shift = 6 - 2 * m_k;
            break;
        case 3:
            shift = 13 - 3 * m_k;
            break;
        case 4:
            shift = 4 * m_k;
            break;
        case 5:
            shift = 11 - 5 * m_k;
            break;
        case 6:
            shift = 26 - 6 * m_k;
            break;
        case 8:
            shift = 0;
            break;
        default:
            shift = 22 - 10 * m_k;
            break;
        }
        int32_t value = static_cast<int32_t>((word >> shift) & ((1u << m_bits) - 1));
        if (value >= (1 << (m_bits - 1)))
            value -= 1 << m_bits;
        if (++m_k == m_perUnit) {
            m_k = 0;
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
    uint32_t m_k = 0;
};

// Decodes an encoded cluster (heights that are multiples of q).
std::vector<int16_t> Decode(const uint8_t* data, uint32_t code, uint32_t n, int16_t q)
{
    std::vector<int16_t> h(n * n);
    if (code == 0) {
        std::fill(h.begin(), h.end(), static_cast<int16_t>(OnBByteOrder::ReadU16(data)));
        return h;
    }
    if (code == 1) {
        for (uint32_t i = 0; i < n * n; i++)
            h[i] = static_cast<int16_t>(OnBByteOrder::ReadU16(data + 2 * i));
        return h;
    }
    const uint32_t bits = OnBDTMClusterWriter::GetBitsPerValue(code);
    if (code <= 15) {
        BitReader reader(data + 2, bits);
        const int32_t m = (1 << (bits - 1)) - 1;
        h[0] = static_cast<int16_t>(OnBByteOrder::ReadU16(data));
        for (uint32_t i = 0; i < n; i++) {
            for (uint32_t j = 0; j < n; j++) {
                if (i == 0 && j == 0)
                    continue;
                int32_t value = reader.Next();
                if (code >= 9) {
                    int32_t symbol = value;
                    while (symbol < -m || symbol > m - 1) {
                        symbol = reader.Next();
                        value += symbol;
                    }
                }
                const int32_t previous = j == 0 ? h[(i - 1) * n] : h[i * n + j - 1];
                h[i * n + j] = static_cast<int16_t>(previous + value * q);
            }
        }
        return h;
    }
    const int64_t base = OnBByteOrder::ReadI32(data);
    const int64_t column = OnBByteOrder::ReadI32(data + 4);
    const int64_t row = OnBByteOrder::ReadI32(data + 8);
    BitReader reader(data + 12, bits);
    for (uint32_t i = 0; i < n; i++) {
        int64_t predicted = base + i * row;
        for (uint32_t j = 0; j < n; j++) {
            h[i * n + j] = static_cast<int16_t>(((predicted >> 16) + reader.Next()) * q);
            predicted += column;
        }
    }
    return h;
}

struct Parameters {
    Parameters(uint32_t n, int16_t q)
    {
        OnBDTMClusterWriter::SetClusterSize(n);
        OnBDTMClusterWriter::SetHeightQuantum(q);
    }
};

} // namespace

TEST(OnBDTMClusterWriter, SmallClustersOfTheEdgeCases)
{
    AssertionRecorder recorder;
    Parameters parameters(2, 1);
    std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize());
    EXPECT_EQ(buffer.size(), 8u);
    const int16_t flat[] = { 100, 100, 100, 100 };
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), flat, 0), 2u);
    EXPECT_EQ(buffer[0], 0x64);
    EXPECT_EQ(buffer[1], 0x00);
    const int16_t bump[] = { 100, 104, 100, 100 };
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), bump, 0), 0u) << "not constant";

    OnBDTMClusterWriter::SetHeightQuantum(2);
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), bump, 2), 0u) << "quotient 2 does not fit 2 bits";
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), bump, 3), 2u + 2u + 2u);
    EXPECT_EQ(Decode(buffer.data(), 3, 2, 2), std::vector<int16_t>(bump, bump + 4));
    EXPECT_EQ(recorder.Count(), 0u);

    const int16_t odd[] = { 100, 101, 100, 100 };
    OnBDTMClusterWriter::Encode(buffer.data(), odd, 3);
    EXPECT_EQ(recorder.LastLine(), 295) << "a row-0 difference that is not a multiple of q";

    const size_t before = recorder.Count();
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), flat, 23), 0u);
    EXPECT_EQ(recorder.Count(), before + 1);
    EXPECT_EQ(recorder.LastLine(), 84);
    EXPECT_STREQ(OnBDTMClusterWriter::GetEncodingName(23), "UNKNOWN ENCODING");
    EXPECT_STREQ(OnBDTMClusterWriter::GetEncodingName(22), "PLANE_OFFSET_10BIT");
    EXPECT_STREQ(OnBDTMClusterWriter::GetEncodingName(9), "DIFFERENCES_II_2BIT");
}

TEST(OnBDTMClusterWriter, EscapeRunsOfTheSecondDifferences)
{
    // Row 0 of a 4 x 4 cluster with q = 1: differences 3 and -5, then zeros.
    Parameters parameters(4, 1);
    std::vector<int16_t> h(16, 0);
    h[1] = 3;
    h[2] = -2;
    h[3] = -2;
    for (uint32_t i = 4; i < 16; i++)
        h[i] = h[i % 4];
    std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize());
    ASSERT_GT(OnBDTMClusterWriter::Encode(buffer.data(), h.data(), 9), 0u);
    BitReader reader(buffer.data() + 2, 2);
    const std::vector<int32_t> symbols = { 1, 1, 1, 0, -2, -2, -1, 0 };
    for (size_t i = 0; i < symbols.size(); i++)
        EXPECT_EQ(reader.Next(), symbols[i]) << i;
    EXPECT_EQ(Decode(buffer.data(), 9, 4, 1), h);
}

TEST(OnBDTMClusterWriter, EveryEncodingThatAppliesRoundTrips)
{
    struct Case {
        const char* name;
        uint32_t n;
        int16_t q;
        std::function<int16_t(uint32_t, uint32_t)> height;
    };
    const Case cases[] = {
        { "gentle slope", 16, 1, [](uint32_t i, uint32_t j) { return static_cast<int16_t>(500 + 3 * i + 2 * j); } },
        { "plane with noise", 32, 2,
            [](uint32_t i, uint32_t j) { return static_cast<int16_t>(2 * (200 + 5 * i - 3 * j + (i * j) % 3)); } },
        { "rough", 8, 1,
            [](uint32_t i, uint32_t j) { return static_cast<int16_t>((i * 7919 + j * 104729) % 600 - 300); } },
        { "steps of q", 12, 5, [](uint32_t i, uint32_t j) { return static_cast<int16_t>(5 * ((i + j) / 3)); } },
    };
    for (const Case& c : cases) {
        Parameters parameters(c.n, c.q);
        std::vector<int16_t> h(c.n * c.n);
        for (uint32_t i = 0; i < c.n; i++)
            for (uint32_t j = 0; j < c.n; j++)
                h[i * c.n + j] = c.height(i, j);
        size_t applied = 0;
        for (uint32_t code = 1; code < OnBDTMClusterWriter::kEncodingCount; code++) {
            std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize() + 16, 0xCC);
            const uint32_t size = OnBDTMClusterWriter::Encode(buffer.data(), h.data(), code);
            if (size == 0)
                continue;
            applied++;
            EXPECT_LE(size, OnBDTMClusterWriter::GetMaxEncodedSize() + 2u) << c.name << " " << code;
            for (size_t k = OnBDTMClusterWriter::GetMaxEncodedSize(); k < buffer.size(); k++)
                ASSERT_EQ(buffer[k], 0xCC) << c.name << " " << code << ": written past the buffer";
            EXPECT_EQ(Decode(buffer.data(), code, c.n, c.q), h)
                << c.name << " " << OnBDTMClusterWriter::GetEncodingName(code);
        }
        EXPECT_GE(applied, 3u) << c.name;
    }
}

TEST(OnBDTMClusterWriter, PlaneFitAndItsLimits)
{
    // An exact plane: base 100, 2 per column, 3 per row; every offset is 0.
    Parameters parameters(8, 1);
    std::vector<int16_t> h(64);
    for (uint32_t i = 0; i < 8; i++)
        for (uint32_t j = 0; j < 8; j++)
            h[i * 8 + j] = static_cast<int16_t>(100 + 2 * j + 3 * i);
    std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize());
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), h.data(), 16), 12u + 16u + 2u);
    EXPECT_EQ(OnBByteOrder::ReadI32(buffer.data()), 100 * 65536);
    EXPECT_EQ(OnBByteOrder::ReadI32(buffer.data() + 4), 2 * 65536);
    EXPECT_EQ(OnBByteOrder::ReadI32(buffer.data() + 8), 3 * 65536);

    // A 1 x 1 cluster has no plane (the fit would divide by zero), and a 2 x 2 cluster has no room
    // for one in its 8 bytes.
    AssertionRecorder recorder;
    for (uint32_t n : { 1u, 2u }) {
        Parameters small(n, 1);
        std::vector<uint8_t> tiny(OnBDTMClusterWriter::GetMaxEncodedSize() + 32, 0xCC);
        const int16_t heights[4] = { 7, 7, 7, 7 };
        for (uint32_t code = 16; code <= 22; code++)
            EXPECT_EQ(OnBDTMClusterWriter::Encode(tiny.data(), heights, code), 0u) << n << " " << code;
        EXPECT_EQ(tiny[OnBDTMClusterWriter::GetMaxEncodedSize()], 0xCC);
    }
    EXPECT_EQ(recorder.Count(), 0u);

    Parameters unset(0, 1);
    const int16_t one = 1;
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), &one, 2), 0u);
    EXPECT_EQ(recorder.LastLine(), 104);
}

TEST(OnBDTMClusterWriter, MaximumSizeAndIndexEntryDefaults)
{
    for (auto c : { std::pair<uint32_t, uint32_t> { 2, 8 }, { 100, 20000 }, { 181, 65499 }, { 256, 65499 } }) {
        Parameters parameters(c.first, 1);
        EXPECT_EQ(OnBDTMClusterWriter::GetMaxEncodedSize(), c.second) << c.first;
    }
    Parameters parameters(200, 1);
    std::vector<int16_t> h(200 * 200, 3);
    h[5] = 4;
    std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize());
    EXPECT_EQ(OnBDTMClusterWriter::Encode(buffer.data(), h.data(), 1), 0u) << "raw does not fit 65499 bytes";

    const OnBDTMIndexEntry entry;
    EXPECT_EQ(entry.m_rect[2], 0);
    EXPECT_EQ(entry.m_values[3], 0u);
    EXPECT_EQ(entry.m_links[0], -1);
    EXPECT_EQ(entry.m_links[1], -1);
}

} // namespace terrain_encoder_test
