/*
 * Keeps the edge heights of a grid of patches in two planes, one for horizontal and one for
 * vertical edges, so that neighbouring patches reach the same stored set. Resize must come first;
 * edges are then extracted from a patch, iterated from a neighbour's point of view and cleared.
 * One iteration can run at a time, and its state is shared by all patches: resizing, storing or
 * clearing any edge ends it.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMBoundaryCache.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kBoundaryCacheCode = 0x10000200;

} // namespace

DTMBoundaryCache::~DTMBoundaryCache()
{
    Reset();
}

void DTMBoundaryCache::ResetIteration()
{
    m_iterationX = -1;
    m_iterationY = -1;
    m_currentSet = nullptr;
    m_currentSide = 0;
    m_iterationSides = 0;
}

void DTMBoundaryCache::Reset()
{
    // m_currentSet points into one of these planes, so the iteration must be dropped together with
    // their contents.
    m_horizontal.Clear();
    m_vertical.Clear();
    ResetIteration();
}

bool DTMBoundaryCache::Resize(int32_t columns, int32_t rows)
{
    Reset();
    if (columns < 1 || rows < 1)
        return false;
    // Each direction needs one more line of edges than there are patches: a grid of 3 x 2 patches
    // has 3 x 3 horizontal and 4 x 2 vertical edges.
    const bool horizontal = m_horizontal.Resize(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows + 1));
    const bool vertical = m_vertical.Resize(static_cast<uint32_t>(columns + 1), static_cast<uint32_t>(rows));
    return horizontal && vertical;
}

// Maps a patch and a single side bit to the shared set: RIGHT of (0, 0) and LEFT of (1, 0) both
// give vertical (1, 0). Combined bits end in the default branch.
DTMBoundarySet& DTMBoundaryCache::GetBoundarySet(int32_t x, int32_t y, int32_t side)
{
    switch (side) {
    case LEFT:
        return m_vertical.At(x, y);
    case RIGHT:
        return m_vertical.At(x + 1, y);
    case TOP:
        return m_horizontal.At(x, y + 1);
    case BOTTOM:
        return m_horizontal.At(x, y);
    default:
        WK_ASSERT(false);
        return m_horizontal.At(x, y);
    }
}

const WkRect& DTMBoundaryCache::GetBoundaryRect(int32_t x, int32_t y, int32_t side)
{
    return GetBoundarySet(x, y, side).GetRect();
}

bool DTMBoundaryCache::SetBoundaries(const RectPlane<int16_t>& patch, int32_t x, int32_t y, int32_t originX,
    int32_t originY, int32_t sides, int32_t shift)
{
    ResetIteration();
    const int32_t width = static_cast<int32_t>(patch.GetWidth());
    const int32_t height = static_cast<int32_t>(patch.GetHeight());
    int32_t done = 0;
    if ((sides & LEFT) != 0 && GetBoundarySet(x, y, LEFT).ExtractColumn(patch, 0, originX, originY, shift))
        done |= LEFT;
    if ((sides & BOTTOM) != 0 && GetBoundarySet(x, y, BOTTOM).ExtractRow(patch, 0, originX, originY, shift))
        done |= BOTTOM;
    if ((sides & RIGHT) != 0 && GetBoundarySet(x, y, RIGHT).ExtractColumn(patch, width - 1, originX, originY, shift))
        done |= RIGHT;
    if ((sides & TOP) != 0 && GetBoundarySet(x, y, TOP).ExtractRow(patch, height - 1, originX, originY, shift))
        done |= TOP;
    // Bits above the four sides are masked out and cannot cause a failure. If RIGHT | TOP (12) is
    // asked and only RIGHT (4) succeeds, the answer is false, but the right edge stays stored.
    if (done == (sides & 0xf))
        return true;
    Logger* log = GetLogger();
    log->Print(kBoundaryCacheCode, "DTMBoundaryCache::SetBoundaries:");
    log->Print(kBoundaryCacheCode, "  Could not set boundaries of patch (%d,%d):", x, y);
    log->Print(kBoundaryCacheCode, "    o demanded: %s", SideFlagsToText(sides).ToLatin1().GetConstData());
    log->Print(kBoundaryCacheCode, "    o success : %s", SideFlagsToText(done).ToLatin1().GetConstData());
    return false;
}

int32_t DTMBoundaryCache::StartIteration(int32_t x, int32_t y, int32_t sides)
{
    WK_ASSERT(x < static_cast<int32_t>(m_horizontal.GetWidth()));
    WK_ASSERT(y < static_cast<int32_t>(m_vertical.GetHeight()));
    m_iterationX = x;
    m_iterationY = y;
    int32_t result = 0;
    m_currentSide = 0;
    m_currentSet = nullptr;
    // The side bits are visited as 1, 2, 4, 8. Sides without values are left out of the result,
    // and only the first set found is started; GetNext starts the later ones.
    for (int32_t side = LEFT; side <= TOP; side <<= 1) {
        if ((sides & side) == 0 || !GetBoundarySet(x, y, side).HasValues())
            continue;
        result |= side;
        if (m_currentSet == nullptr) {
            m_currentSide = side;
            m_currentSet = &GetBoundarySet(x, y, side);
        }
    }
    if (result != 0) {
        m_currentSet->StartIteration();
        m_iterationSides = result;
    } else {
        ResetIteration();
    }
    return result;
}

int32_t DTMBoundaryCache::GetNext(int32_t& x, int32_t& y, int16_t& value)
{
    WK_ASSERT(m_currentSide != 0 && m_currentSet != nullptr);
    if (m_currentSet == nullptr)
        return 0;
    // The set returns how many points remain after the one it delivers, so 0 comes along with its
    // last point. x, y and value are then already filled, and the code below only picks the side
    // that follows. With 2 points on LEFT and 3 on TOP, the five calls return LEFT, TOP, TOP, TOP
    // and 0, and the call that returns 0 still delivers a point.
    if (m_currentSet->GetNext(x, y, value) > 0)
        return m_currentSide;
    for (int32_t side = m_currentSide << 1; side <= TOP; side <<= 1) {
        if ((m_iterationSides & side) == 0)
            continue;
        DTMBoundarySet& set = GetBoundarySet(m_iterationX, m_iterationY, side);
        if (!set.HasValues())
            continue;
        m_currentSide = side;
        m_currentSet = &set;
        set.StartIteration();
        return side;
    }
    ResetIteration();
    return 0;
}

void DTMBoundaryCache::ClearBoundaries(int32_t x, int32_t y, int32_t sides)
{
    // Edges are shared, so clearing RIGHT here also empties LEFT of the patch at x + 1.
    for (int32_t side = LEFT; side <= TOP; side <<= 1)
        if ((sides & side) != 0)
            GetBoundarySet(x, y, side).Clear();
    ResetIteration();
}

ZtString SideFlagsToText(int32_t sides)
{
    static const char* const kSideNames[4] = { "LEFT", "BOTTOM", "RIGHT", "TOP" };
    ZtString text;
    // The position of a name equals its bit number: 12 gives "RIGHT | TOP". Higher bits are
    // ignored, so 16 alone gives "NO_DIRECTION".
    for (int32_t bit = 0; bit < 4; bit++) {
        if ((sides & (1 << bit)) == 0)
            continue;
        if (!text.IsEmpty())
            text += " | ";
        text += kSideNames[bit];
    }
    return text.IsEmpty() ? ZtString("NO_DIRECTION") : text;
}
