/*
 * Checks narrowing casts that report a value outside the target range and still return a defined
 * result, and polygon coordinates that share their 32-bit word with a flag. Both parts rely on
 * AssertionRecorder, which is created before the calls under test and then asked how many reports
 * came in and from where. The casts run from one table; the coordinate tests also read and change
 * the raw words m_x and m_y to see what the setters store.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace secure_cast_polygon_point_test {

namespace {

// One row of the cast table. The result is widened to int64_t, which holds every value from int8
// to uint32, so signed and unsigned targets compare without another conversion.
struct CastCase {
    const char* name;
    std::function<int64_t()> cast;
    int64_t expected;
    bool reported;
};

} // namespace

TEST(SecureCast, ReportsOutOfRangeValuesAndReturnsTheirLowBits)
{
    // Integers keep the low bits of the target width: 70000 - 65536 = 4464, 300 - 256 = 44, and
    // -32769 + 65536 = 32767. Doubles are cut towards zero, so 2.9 gives 2 without a report. A
    // double outside int32, on either side, and NaN give -2147483648.
    const CastCase cases[] = {
        { "70000 to uint16", [] { return SecureCast<uint16_t>(int32_t(70000)); }, 4464, true },
        { "65535 to uint16", [] { return SecureCast<uint16_t>(int32_t(65535)); }, 65535, false },
        { "-1 to uint16", [] { return SecureCast<uint16_t>(int32_t(-1)); }, 65535, true },
        { "-1 to uint8", [] { return SecureCast<uint8_t>(int32_t(-1)); }, 255, true },
        { "255 to uint8", [] { return SecureCast<uint8_t>(int32_t(255)); }, 255, false },
        { "-32768 to int16", [] { return SecureCast<int16_t>(int32_t(-32768)); }, -32768, false },
        { "-32769 to int16", [] { return SecureCast<int16_t>(int32_t(-32769)); }, 32767, true },
        { "128 to int8", [] { return SecureCast<int8_t>(int32_t(128)); }, -128, true },
        { "-128 to int8", [] { return SecureCast<int8_t>(int32_t(-128)); }, -128, false },
        { "int16 -2 to uint8", [] { return SecureCast<uint8_t>(int16_t(-2)); }, 254, true },
        { "uint32 65536 to uint16", [] { return SecureCast<uint16_t>(uint32_t(65536)); }, 0, true },
        { "uint32 256 to uint8", [] { return SecureCast<uint8_t>(uint32_t(256)); }, 0, true },
        { "uint32 127 to int8", [] { return SecureCast<int8_t>(uint32_t(127)); }, 127, false },
        { "uint32 128 to int8", [] { return SecureCast<int8_t>(uint32_t(128)); }, -128, true },
        { "uint16 300 to uint8", [] { return SecureCast<uint8_t>(uint16_t(300)); }, 44, true },
        { "uint16 32768 to int16", [] { return SecureCast<int16_t>(uint16_t(32768)); }, -32768, true },
        { "int8 -1 to uint8", [] { return SecureCast<uint8_t>(int8_t(-1)); }, 255, true },
        { "int16 -1 to uint16", [] { return SecureCast<uint16_t>(int16_t(-1)); }, 65535, true },
        { "int32 -1 to uint32", [] { return SecureCast<uint32_t>(int32_t(-1)); }, 4294967295LL, true },
        { "uint32 2^31 to int32", [] { return SecureCast<int32_t>(uint32_t(0x80000000u)); }, -2147483648LL, true },
        { "uint32 2^31-1 to int32", [] { return SecureCast<int32_t>(uint32_t(0x7FFFFFFFu)); }, 2147483647LL, false },
        { "2.9 to int32", [] { return SecureCast<int32_t>(2.9); }, 2, false },
        { "-2.9 to int32", [] { return SecureCast<int32_t>(-2.9); }, -2, false },
        { "2147483647.0 to int32", [] { return SecureCast<int32_t>(2147483647.0); }, 2147483647LL, false },
        { "2147483648.0 to int32", [] { return SecureCast<int32_t>(2147483648.0); }, -2147483648LL, true },
        { "-2147483649.0 to int32", [] { return SecureCast<int32_t>(-2147483649.0); }, -2147483648LL, true },
        { "NaN to int32", [] { return SecureCast<int32_t>(std::nan("")); }, -2147483648LL, true },
    };
    for (const CastCase& c : cases) {
        // A new recorder for each row, so the count covers one cast only.
        AssertionRecorder recorder;
        EXPECT_EQ(c.cast(), c.expected) << c.name;
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u) << c.name;
        if (c.reported) {
            EXPECT_EQ(recorder.LastFileName(), "SecureCast") << c.name;
        }
    }
}

TEST(WkPolygonPoint, CoordinatesIgnoreTheFlagBitAndSettersKeepIt)
{
    AssertionRecorder recorder;
    WkPolygonPoint point;
    point.SetX(-5);
    point.SetY(123456);
    // Bit 30 is the flag and bit 31 the sign. The value -5 also has bit 30 set in plain two's
    // complement, so the getter has to rebuild that bit from the sign instead of trusting the
    // stored one.
    point.m_x |= WkPolygonPoint::kFlagBit;
    point.m_y |= WkPolygonPoint::kFlagBit;
    EXPECT_EQ(point.GetX(), -5);
    EXPECT_EQ(point.GetY(), 123456);

    point.SetX(7);
    EXPECT_EQ(point.GetX(), 7);
    EXPECT_NE(point.m_x & WkPolygonPoint::kFlagBit, 0) << "the flag survives SetX";
    point.m_y &= ~WkPolygonPoint::kFlagBit;
    // All bits of -1 are set, including the one at the flag's place. Storing it unmasked would
    // switch the flag on.
    point.SetY(-1);
    EXPECT_EQ(point.GetY(), -1);
    EXPECT_EQ(point.m_y & WkPolygonPoint::kFlagBit, 0) << "a cleared flag stays cleared";

    // The limits are tried with the flag off and on, because there a mix-up of bit 30 with the
    // value would change the result most.
    const int32_t extremes[] = { WkPolygonPoint::kMinCoordinate, WkPolygonPoint::kMaxCoordinate, 0 };
    for (int32_t value : extremes) {
        for (bool flag : { false, true }) {
            WkPolygonPoint p;
            if (flag)
                p.m_x |= WkPolygonPoint::kFlagBit;
            p.SetX(value);
            EXPECT_EQ(p.GetX(), value) << value << " flag " << flag;
            EXPECT_EQ((p.m_x & WkPolygonPoint::kFlagBit) != 0, flag) << value;
        }
    }
    // Covers the whole test: neither the limits nor a set flag may count as out of range.
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(WkPolygonPoint, OutOfRangeValueIsReportedAndStoredWithTheOldFlag)
{
    AssertionRecorder recorder;
    WkPolygonPoint point;
    // 2^30 has only bit 30 set, the place of the flag, so it is the first positive value that does
    // not fit.
    point.SetX(1 << 30);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "WkPolygonPoint");
    EXPECT_EQ(point.m_x, 0) << "bit 30 comes from the old word, the rest of 2^30 is 0";

    point.m_y = WkPolygonPoint::kFlagBit;
    // The minimum is 0x80000000, only the sign bit. Together with the old flag 0x40000000 the word
    // becomes 0xC0000000.
    point.SetY(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(point.m_y), 0xC0000000u);
}

} // namespace secure_cast_polygon_point_test
