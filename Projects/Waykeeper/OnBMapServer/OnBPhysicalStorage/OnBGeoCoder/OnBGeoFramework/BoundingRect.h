#pragma once

#include <cstdint>

// A rectangle of map coordinates: left, top, right, bottom with top >= bottom and right >= left
// when valid; all four zero means empty.
struct BoundingRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    BoundingRect() = default;
    BoundingRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }

    bool operator==(const BoundingRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const BoundingRect& o) const { return !(*this == o); }

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool IsValid() const { return right >= left && top >= bottom; }

    // When this rectangle is valid and not empty, grows it to cover other; otherwise takes other.
    void Extend(const BoundingRect& other);
    // Counted in points: |right - left| + 1 and |top - bottom| + 1.
    int64_t Width() const;
    int64_t Height() const;
    // (left + right) / 2 and (top + bottom) / 2, integer division truncating toward zero.
    double CenterX() const;
    double CenterY() const;
};
