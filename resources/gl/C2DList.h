#pragma once

#include "resources/base/SizeHelpers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The grid of a grid texture: one cell per (column, row), cell (column, row) at index
// column + row x stride, where stride and the row count are the powers of two at or above the counts
// asked for. Cells hold values of T (texture handles), T() where empty.
template <class T>
class C2DList {
public:
    // Clears the cells, sets the sizes for columns x rows and makes stride x rowSlots empty cells.
    void dimension(std::uint32_t columns, std::uint32_t rows)
    {
        cells.clear();
        columnBits = log2OfNextPowerOfTwo(columns);
        rowBits = log2OfNextPowerOfTwo(rows);
        stride = 1u << columnBits;
        rowSlots = 1u << rowBits;
        cells.assign(static_cast<std::size_t>(stride) * rowSlots, T());
        built = true;
    }

    // The cell's value: with clamp, column and row are first held to stride - 1 and rowSlots - 1.
    // A cell outside the table (negative or beyond it) reads as T().
    T get(std::int32_t column, std::int32_t row, bool clamp = false) const
    {
        if (clamp) {
            column = std::min<std::int32_t>(column, static_cast<std::int32_t>(stride) - 1);
            row = std::min<std::int32_t>(row, static_cast<std::int32_t>(rowSlots) - 1);
        }
        const std::int64_t index = indexOf(column, row);
        return index < 0 ? T() : cells[static_cast<std::size_t>(index)];
    }

    // Writes a cell inside the table; outside, nothing.
    void set(std::int32_t column, std::int32_t row, const T& value)
    {
        const std::int64_t index = indexOf(column, row);
        if (index >= 0)
            cells[static_cast<std::size_t>(index)] = value;
    }

    void clear()
    {
        cells.clear();
        columnBits = rowBits = 0;
        stride = rowSlots = 0;
        built = false;
    }

    std::vector<T> cells;
    std::uint32_t columnBits = 0;
    std::uint32_t rowBits = 0;
    std::uint32_t stride = 0;
    std::uint32_t rowSlots = 0;
    bool built = false;

private:
    std::int64_t indexOf(std::int32_t column, std::int32_t row) const
    {
        if (column < 0 || row < 0)
            return -1;
        const std::int64_t index = static_cast<std::int64_t>(column) + static_cast<std::int64_t>(row) * stride;
        return index < static_cast<std::int64_t>(cells.size()) ? index : -1;
    }
};
