#pragma once

#include <cstdint>

// A point of the compiler's polygons and polylines. Each stored coordinate word carries a flag in
// bit 30 that belongs to the point's user (decoders and simplifiers mark points with it); the other
// 31 bits hold the coordinate, in the range -2^30 .. 2^30 - 1 (Mercator metres).
class WkPolygonPoint {
public:
    static constexpr int32_t kFlagBit = 0x40000000;
    static constexpr int32_t kMinCoordinate = -0x40000000;
    static constexpr int32_t kMaxCoordinate = 0x3FFFFFFF;

    WkPolygonPoint() = default;
    WkPolygonPoint(int32_t x, int32_t y)
        : m_x(x)
        , m_y(y)
    {
    }

    // The coordinates without the flag: bit 30 takes the value of the sign bit.
    int32_t GetX() const { return Coordinate(m_x); }
    int32_t GetY() const { return Coordinate(m_y); }

    // Store the value's bits except bit 30, which keeps the point's flag. A value outside the
    // coordinate range is reported and stored all the same.
    void SetX(const int& x);
    void SetY(const int& y);

    // The stored words; the flags are set with OR kFlagBit and cleared with AND ~kFlagBit.
    int32_t m_x = 0;
    int32_t m_y = 0;

private:
    static int32_t Coordinate(int32_t word)
    {
        return word < 0 ? static_cast<int32_t>(static_cast<uint32_t>(word) | kFlagBit) : (word & 0x3FFFFFFF);
    }
    static int32_t Store(int32_t stored, int32_t value, int32_t line);
};
