#pragma once

#include "geometry/containers/RefCounter.h"
#include "resources/textures/CActTexArea.h"

#include <cstdint>

// The base of the display manager's textures: a reference count (the users beyond the first) and the
// placement of the texture in map coordinates (a texture area), with whether its levels were built
// as mipmaps and how many levels it holds.
class TexMapInfo : public RefCounter {
public:
    TexMapInfo() = default;
    ~TexMapInfo() override = default;

    // Makes the texture current for drawing; the base has no texture and does nothing.
    virtual void bind(int level) { }

    CActTexArea area;
    std::int32_t mipmapped = 0;
    std::int32_t levelCount = 0;
};
