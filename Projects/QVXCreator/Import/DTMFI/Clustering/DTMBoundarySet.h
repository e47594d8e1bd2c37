#pragma once

#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// The heights along one edge line of a work patch, in finest-layer point indices of the work grid:
// a column (left = right) or a row (top = bottom), its values 2^shift indices apart, from left to
// right or from bottom to top. Two neighbouring work patches meet on such a line; the set carries
// the first patch's heights to the second one.
//
// Error channel: a row or column outside the patch and a misaligned origin are logged (0x10000200)
// and answered with false; orientation and index violations go to the assertion handler.
class DTMBoundarySet {
public:
    DTMBoundarySet() = default;
    DTMBoundarySet(const DTMBoundarySet&) = default;
    DTMBoundarySet& operator=(const DTMBoundarySet&) = default;
    virtual ~DTMBoundarySet() = default;

    // The patch's point (0, 0) lies at origin; the set takes one row or column of it.
    bool ExtractRow(const RectPlane<int16_t>& patch, int32_t row, int32_t originX, int32_t originY, int32_t shift);
    bool ExtractColumn(
        const RectPlane<int16_t>& patch, int32_t column, int32_t originX, int32_t originY, int32_t shift);
    // No values, shift 0, no iteration; the rectangle stays.
    void Clear();

    bool IsHorizontal() const;
    bool IsVertical() const;
    // Invalid and empty, or the extent matches the values and the shift.
    bool IsComplete() const;
    bool HasValues() const { return m_values.GetSize() > 0; }

    void StartIteration();
    // Delivers the point at the iteration index; returns how many values are still to come.
    int32_t GetNext(int32_t& x, int32_t& y, int16_t& value);

    const WkRect& GetRect() const { return m_rect; }
    int32_t GetShift() const { return m_shift; }
    const WkArrayExtL<int16_t, int16_t>& GetValues() const { return m_values; }

private:
    // A column (left = right, top >= bottom; one point included), a row, or neither.
    bool IsColumn() const { return m_rect.left == m_rect.right && m_rect.top >= m_rect.bottom; }
    bool IsRow() const { return m_rect.top == m_rect.bottom && m_rect.right >= m_rect.left; }
    bool CheckOrigin(const char* name, int32_t originX, int32_t originY, int32_t shift) const;

    WkRect m_rect;
    int32_t m_shift = 0;
    int32_t m_iterationIndex = -1;
    WkArrayExtL<int16_t, int16_t> m_values;
};
