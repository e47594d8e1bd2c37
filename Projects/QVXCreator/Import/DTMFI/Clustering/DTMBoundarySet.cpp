/*
 * Holds the heights along one edge of a patch, together with the rectangle they span in
 * finest-layer indices and the layer shift that gives their spacing. Extraction copies a row or
 * column and derives the rectangle from the patch origin; iteration turns each index back into
 * coordinates. The rectangle's shape alone tells whether the points run along x or y, so values,
 * rectangle and shift must always be changed together. StartIteration has to precede the first
 * GetNext.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMBoundarySet.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kBoundarySetCode = 0x10000200;

} // namespace

void DTMBoundarySet::Clear()
{
    m_values.RemoveAll();
    m_shift = 0;
    m_iterationIndex = -1;
}

bool DTMBoundarySet::CheckOrigin(const char* name, int32_t originX, int32_t originY, int32_t shift) const
{
    // Points of layer shift lie at multiples of 1 << shift, so the low bits must be zero. With
    // shift 3 the mask is 7: 16 passes, 20 does not.
    const int32_t mask = (1 << shift) - 1;
    if ((originX & mask) == 0 && (originY & mask) == 0)
        return true;
    GetLogger()->Print(
        kBoundarySetCode, "%s: patch origin (%d,%d) is not a point on layer %d", name, originX, originY, shift);
    return false;
}

bool DTMBoundarySet::ExtractRow(
    const RectPlane<int16_t>& patch, int32_t row, int32_t originX, int32_t originY, int32_t shift)
{
    static const char* const kName = "DTMBoundarySet::ExtractRow";
    // Old values go first, so a refused row cannot leave the heights of an earlier edge behind.
    Clear();
    bool result = false;
    if (row < 0 || row >= static_cast<int32_t>(patch.GetHeight())) {
        GetLogger()->Print(kBoundarySetCode, "%s: specified row %d does not exist in patch %u x %u", kName, row,
            patch.GetWidth(), patch.GetHeight());
    } else if (CheckOrigin(kName, originX, originY, shift)) {
        const int32_t width = static_cast<int32_t>(patch.GetWidth());
        m_values.SetSize(width);
        const int16_t* line = patch.GetLine(static_cast<uint32_t>(row));
        for (int32_t i = 0; i < width; i++)
            m_values[i] = line[i];
        // Both y values are equal, which marks the set as a row. With origin (64, 32), row 2,
        // shift 3 and 5 points, it runs from x = 64 to 96 at y = 48.
        m_rect = WkRect(originX, originY + (row << shift), originX + ((width - 1) << shift), originY + (row << shift));
        m_shift = shift;
        WK_ASSERT(IsHorizontal());
        result = true;
    }
    WK_ASSERT(IsComplete());
    return result;
}

bool DTMBoundarySet::ExtractColumn(
    const RectPlane<int16_t>& patch, int32_t column, int32_t originX, int32_t originY, int32_t shift)
{
    static const char* const kName = "DTMBoundarySet::ExtractColumn";
    Clear();
    bool result = false;
    if (column < 0 || column >= static_cast<int32_t>(patch.GetWidth())) {
        GetLogger()->Print(kBoundarySetCode, "%s: specified column %d does not exist in patch %u x %u", kName, column,
            patch.GetWidth(), patch.GetHeight());
    } else if (CheckOrigin(kName, originX, originY, shift)) {
        const int32_t height = static_cast<int32_t>(patch.GetHeight());
        m_values.SetSize(height);
        for (int32_t i = 0; i < height; i++)
            m_values[i] = patch.At(column, i);
        // The arguments are left, top, right, bottom, with top the larger y. The last point lies
        // height - 1 steps above the origin, not height.
        m_rect = WkRect(
            originX + (column << shift), originY + ((height - 1) << shift), originX + (column << shift), originY);
        m_shift = shift;
        WK_ASSERT(IsVertical());
        result = true;
    }
    WK_ASSERT(IsComplete());
    return result;
}

bool DTMBoundarySet::IsVertical() const
{
    if (IsColumn())
        return true;
    WK_ASSERT(IsRow());
    return false;
}

bool DTMBoundarySet::IsHorizontal() const
{
    // A single point is a column.
    if (IsColumn())
        return false;
    if (IsRow())
        return true;
    WK_ASSERT(false);
    return false;
}

// Checks that the number of values fits the rectangle's length. A column of 5 points with shift 2
// must span 16: 16 + 1 equals (4 << 2) + 1. A rectangle that is neither column nor row is complete
// only without values.
bool DTMBoundarySet::IsComplete() const
{
    const int32_t count = m_values.GetSize();
    if (IsColumn())
        return count > 0 && m_rect.top - m_rect.bottom + 1 == ((count - 1) << m_shift) + 1;
    if (IsRow())
        return count > 0 && m_rect.right - m_rect.left + 1 == ((count - 1) << m_shift) + 1;
    return count == 0;
}

void DTMBoundarySet::StartIteration()
{
    WK_ASSERT(IsComplete());
    // An empty set gets index -1, which GetNext treats as no iteration running.
    m_iterationIndex = m_values.GetSize() > 0 ? 0 : -1;
}

// Returns the number of points left after the delivered one, so 0 accompanies the last valid
// point. A row of 3 points from x = 64 with shift 3 delivers 64, 72 and 80 and returns 2, 1 and 0.
// Without a running iteration it also returns 0, but leaves the arguments untouched.
int32_t DTMBoundarySet::GetNext(int32_t& x, int32_t& y, int16_t& value)
{
    const int32_t count = m_values.GetSize();
    const bool inside = m_iterationIndex >= 0 && m_iterationIndex < count;
    WK_ASSERT(inside);
    if (!inside)
        return 0;
    if (IsHorizontal()) {
        y = m_rect.bottom;
        x = m_rect.left + (m_iterationIndex << m_shift);
        WK_ASSERT(x <= m_rect.right);
    } else {
        x = m_rect.left;
        y = m_rect.bottom + (m_iterationIndex << m_shift);
        WK_ASSERT(y <= m_rect.top);
    }
    value = m_values[m_iterationIndex];
    m_iterationIndex++;
    if (m_iterationIndex < count)
        return count - m_iterationIndex;
    // Ends the iteration, so another call without StartIteration goes to the assertion handler.
    m_iterationIndex = -1;
    return 0;
}
