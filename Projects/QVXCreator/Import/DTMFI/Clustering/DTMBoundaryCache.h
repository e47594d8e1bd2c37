#pragma once

#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMBoundarySet.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The edges between the work patches of the work grid: the right edge of patch (x, y) is the left
// edge of patch (x + 1, y), its top edge the bottom edge of patch (x, y + 1). A computed patch leaves
// its right and top edges here; its right and upper neighbours take them, impose them and clear them.
//
// Error channel: failed extractions are logged (0x10000200) and answered with false; index and side
// violations go to the assertion handler.
class DTMBoundaryCache {
public:
    enum Side { LEFT = 1, BOTTOM = 2, RIGHT = 4, TOP = 8 };

    DTMBoundaryCache() = default;
    DTMBoundaryCache(const DTMBoundaryCache&) = delete;
    DTMBoundaryCache& operator=(const DTMBoundaryCache&) = delete;
    virtual ~DTMBoundaryCache();

    // Sets for a grid of columns x rows work patches (empty).
    bool Resize(int32_t columns, int32_t rows);
    void Reset();
    // Extracts the asked sides of the height patch of work patch (x, y), whose point (0, 0) lies at
    // (originX, originY) in finest-layer indices; true when every asked side was stored.
    bool SetBoundaries(const RectPlane<int16_t>& patch, int32_t x, int32_t y, int32_t originX, int32_t originY,
        int32_t sides, int32_t shift);
    DTMBoundarySet& GetBoundarySet(int32_t x, int32_t y, int32_t side);
    const WkRect& GetBoundaryRect(int32_t x, int32_t y, int32_t side);
    // The asked sides of (x, y) whose sets hold values; the iteration starts at the lowest of them.
    int32_t StartIteration(int32_t x, int32_t y, int32_t sides);
    // Delivers the next point (always valid) and returns its side, or 0 after the last point.
    int32_t GetNext(int32_t& x, int32_t& y, int16_t& value);
    void ClearBoundaries(int32_t x, int32_t y, int32_t sides);

private:
    void ResetIteration();

    int32_t m_iterationX = -1;
    int32_t m_iterationY = -1;
    DTMBoundarySet* m_currentSet = nullptr;
    int32_t m_currentSide = 0;
    int32_t m_iterationSides = 0;
    RectPlane<DTMBoundarySet> m_horizontal;
    RectPlane<DTMBoundarySet> m_vertical;
};

// "LEFT | BOTTOM | RIGHT | TOP" for the set bits, "NO_DIRECTION" for none.
ZtString SideFlagsToText(int32_t sides);
