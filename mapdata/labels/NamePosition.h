#pragma once

#include "geometry/base/BBox2D.h"

#include <cstdint>
#include <vector>

// Where one label of a street name stands. The base draws nothing and collides with nothing;
// SimpleNamePosition (type 1) is the only kind that exists.
class NamePosition {
public:
    virtual ~NamePosition() = default;
    virtual int type() const { return 0; }
    virtual bool draw(const char* text) { return true; }
    virtual bool overlaps(const char* text, NamePosition* other, const char* otherText) { return false; }
    virtual BBox2D getBoundingBox(const char* text) const { return BBox2D(); }
    virtual double overflow(const char* text) const { return 0.0; }
    // The position's payload in the position blob.
    virtual std::vector<std::uint8_t> serialize() const = 0;
    virtual void deserialize(const std::uint8_t* bytes, int length) = 0;
};
