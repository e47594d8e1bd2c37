#pragma once

#include "resources/base/CBaseObject.h"
#include "resources/base/SizeHelpers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A two-dimensional grid of values, used in two shapes:
// - resize (columns, rows): a packed grid of columns x rows values stored row by row (the heights
//   and normals of a heightfield tile); cell (column, row) is element column + row x columns;
// - dimension (columns, rows): a table whose stride and row count are the powers of two at or above
//   the counts asked for (the texture grids); cell (column, row) is element column + row x stride.
// Either way columnBits and rowBits hold log2OfNextPowerOfTwo of the counts asked for, built is set
// and every cell starts as T() (zero).
template<class T> class C2DList : public CBaseObject {
public:
    // The storage becomes columns x rows values of T(), row by row.
    void resize(std::uint32_t columns_, std::uint32_t rows_)
    {
        setSizes(columns_, rows_);
        stride = columns_;
        rowSlots = rows_;
        cells.assign(static_cast<std::size_t>(columns_) * rows_, T());
    }

    // The cells become stride x rowSlots values of T(), stride and rowSlots the powers of two at or
    // above the counts.
    void dimension(std::uint32_t columns_, std::uint32_t rows_)
    {
        setSizes(columns_, rows_);
        stride = 1u << columnBits;
        rowSlots = 1u << rowBits;
        cells.assign(static_cast<std::size_t>(stride) * rowSlots, T());
    }

    // The number of values held: columns x rows after resize, 0 when nothing is allocated.
    std::size_t count() const { return built ? cells.size() : 0; }
    // Sets one value by its index in the storage; an index at or beyond count() changes nothing.
    void set(std::size_t index, const T& value)
    {
        if (index < cells.size())
            cells[index] = value;
    }
    // The start of the storage (row by row), or null when nothing is allocated.
    T* begin() { return cells.empty() ? nullptr : cells.data(); }
    const T* begin() const { return cells.empty() ? nullptr : cells.data(); }

    // The cell's value: with clamp, column and row are first held to stride - 1 and rowSlots - 1. A
    // cell outside the storage (negative or beyond it) reads as T().
    T get(std::int32_t column, std::int32_t row, bool clamp = false) const
    {
        if (clamp) {
            column = std::min<std::int32_t>(column, static_cast<std::int32_t>(stride) - 1);
            row = std::min<std::int32_t>(row, static_cast<std::int32_t>(rowSlots) - 1);
        }
        const std::int64_t index = indexOf(column, row);
        return index < 0 ? T() : cells[static_cast<std::size_t>(index)];
    }
    // Writes a cell inside the storage; outside, nothing.
    void set(std::int32_t column, std::int32_t row, const T& value)
    {
        const std::int64_t index = indexOf(column, row);
        if (index >= 0)
            cells[static_cast<std::size_t>(index)] = value;
    }

    // Empties the storage; sizes and logs become 0 and built is cleared.
    virtual void clear()
    {
        cells.clear();
        columns = rows = 0;
        columnBits = rowBits = 0;
        stride = rowSlots = 0;
        built = false;
    }

    std::vector<T> cells;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::uint32_t columnBits = 0;
    std::uint32_t rowBits = 0;
    std::uint32_t stride = 0;
    std::uint32_t rowSlots = 0;
    bool built = false;

private:
    void setSizes(std::uint32_t columns_, std::uint32_t rows_)
    {
        cells.clear();
        columns = columns_;
        rows = rows_;
        columnBits = log2OfNextPowerOfTwo(columns_);
        rowBits = log2OfNextPowerOfTwo(rows_);
        built = true;
    }

    std::int64_t indexOf(std::int32_t column, std::int32_t row) const
    {
        if (column < 0 || row < 0 || static_cast<std::uint32_t>(column) >= stride)
            return -1;
        const std::int64_t index = static_cast<std::int64_t>(column) + static_cast<std::int64_t>(row) * stride;
        return index < static_cast<std::int64_t>(cells.size()) ? index : -1;
    }
};
