#pragma once

#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <limits>
#include <new>

// A rectangular grid of cells of one element type, row by row in one buffer: the cell of column x
// and row y is element x + y * width. The plane owns the buffer it allocates and only views one that
// UseExternBuffer hands it. Derived grids (the mountain polygon raster, the terrain rasters) keep
// further state; Resize, Crop and UseExternBuffer clear only the plane's own part (RectPlane::Clear).
//
// Error channel: failures are logged (0x10000200, Insert 0x10000080) and answered with false; an
// index out of range is reported to the assertion handler and the access touches no cell of the
// plane (a scratch cell or a null row instead). Sizes are computed in 64 bits: a cell count whose
// bytes do not fit the address space fails Resize like any failed allocation. Nothing throws.
template<class T> class RectPlane {
public:
    RectPlane() = default;
    RectPlane(const RectPlane&) = delete;
    RectPlane& operator=(const RectPlane&) = delete;
    virtual ~RectPlane() { RectPlane::Clear(); }

    // Empty again: not valid, 0 x 0, an owned buffer released, a viewed one left to its owner.
    virtual void Clear()
    {
        if (m_ownsBuffer && m_buffer != nullptr)
            delete[] m_buffer;
        m_buffer = nullptr;
        m_ownsBuffer = false;
        m_valid = false;
        m_width = 0;
        m_height = 0;
    }

    // Width x height cells: the same non-zero cell count keeps the buffer and its contents (a
    // reshape), any other count allocates a new owned buffer (cells default-constructed for class
    // types, uninitialised numbers otherwise). A count of 0 or a failed allocation logs the memory
    // report and leaves the plane empty: false.
    virtual bool Resize(uint32_t width, uint32_t height)
    {
        const uint64_t count = static_cast<uint64_t>(width) * height;
        if (count != 0 && count == CellCount()) {
            m_width = width;
            m_height = height;
            m_valid = true;
            return true;
        }
        if (count != 0) {
            if (m_ownsBuffer && m_buffer != nullptr)
                delete[] m_buffer;
            m_buffer = nullptr;
            m_ownsBuffer = false;
            T* buffer = nullptr;
            if (count <= std::numeric_limits<size_t>::max() / sizeof(T))
                buffer = new (std::nothrow) T[static_cast<size_t>(count)];
            if (buffer != nullptr) {
                m_buffer = buffer;
                m_ownsBuffer = true;
                m_width = width;
                m_height = height;
                m_valid = true;
                return true;
            }
        }
        // The required bytes, exact also beyond 64 bits: gigabytes, then the rest below 2^30.
        const uint64_t low = (count & 0x3FFFFFFFu) * sizeof(T);
        const uint64_t gigabytes = (count >> 30) * sizeof(T) + (low >> 30);
        const uint64_t bytes = low & 0x3FFFFFFFu;
        Logger* log = GetLogger();
        log->Print(0x10000200, "ERROR: RectPlane::Resize");
        log->Print(0x10000200, "  could not resize to dimensions (%u,%u)", width, height);
        log->Print(0x10000200, "   o type size       : %u bytes", static_cast<uint32_t>(sizeof(T)));
        log->Print(0x10000200, "   o required memory : %" PRIu64 "GB, %uMB, %ukB, %uB", gigabytes,
            static_cast<uint32_t>((bytes >> 20) & 1023), static_cast<uint32_t>((bytes >> 10) & 1023),
            static_cast<uint32_t>(bytes & 1023));
        RectPlane::Clear();
        return false;
    }

    // Keeps columns x0..x1 and rows y0..y1, clipped to the plane, in a new owned buffer. An inverted
    // rectangle is logged (false, unchanged); one that clips to nothing empties the plane (true); a
    // failed allocation restores the old plane (false).
    virtual bool Crop(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        if (!m_valid)
            return false;
        if (x1 < x0 || y1 < y0) {
            GetLogger()->Print(0x10000200, "ERROR: RectPlane::Crop");
            GetLogger()->Print(0x10000200, "  invalid cropping rectangle (%d,%d)->(%d,%d)", x0, y0, x1, y1);
            return false;
        }
        int64_t left = x0 < 0 ? 0 : x0;
        int64_t top = y0 < 0 ? 0 : y0;
        int64_t right = x1 < 0 ? 0 : x1;
        int64_t bottom = y1 < 0 ? 0 : y1;
        if (right >= static_cast<int64_t>(m_width))
            right = static_cast<int64_t>(m_width) - 1;
        if (bottom >= static_cast<int64_t>(m_height))
            bottom = static_cast<int64_t>(m_height) - 1;
        if (left > right || top > bottom) {
            RectPlane::Clear();
            return true;
        }
        if (left == 0 && top == 0 && right == static_cast<int64_t>(m_width) - 1
            && bottom == static_cast<int64_t>(m_height) - 1)
            return true;
        T* oldBuffer = m_buffer;
        const uint32_t oldWidth = m_width;
        const uint32_t oldHeight = m_height;
        const bool oldOwns = m_ownsBuffer;
        m_buffer = nullptr;
        m_ownsBuffer = false;
        RectPlane::Clear();
        if (!Resize(static_cast<uint32_t>(right - left + 1), static_cast<uint32_t>(bottom - top + 1))) {
            m_buffer = oldBuffer;
            m_width = oldWidth;
            m_height = oldHeight;
            m_ownsBuffer = oldOwns;
            m_valid = true;
            return false;
        }
        for (uint32_t i = 0; i < m_height; i++)
            for (uint32_t j = 0; j < m_width; j++)
                m_buffer[j + static_cast<size_t>(i) * m_width]
                    = oldBuffer[static_cast<size_t>(left + j) + static_cast<size_t>(top + i) * oldWidth];
        if (oldOwns)
            delete[] oldBuffer;
        return true;
    }

    // Views count cells at buffer (the caller's, kept alive while the plane views it) as width x
    // height. A count that is not width * height is logged (false, unchanged); the plane's own
    // buffer is reshaped instead; a count of 0 leaves the plane empty (false).
    bool UseExternBuffer(uint32_t width, uint32_t height, T* buffer, uint32_t count)
    {
        WK_ASSERT(buffer != nullptr);
        const uint64_t cells = static_cast<uint64_t>(width) * height;
        WK_ASSERT(cells == count);
        if (cells != count) {
            GetLogger()->Print(0x10000200, "ERROR %s (%u,%u,%" PRIXPTR ",%u):", "RectPlane::UseExternBuffer", width,
                height, reinterpret_cast<uintptr_t>(buffer), count);
            GetLogger()->Print(0x10000200, "  invalid dimensions: %u * %u != %u", width, height, count);
            return false;
        }
        if (buffer != nullptr && buffer == m_buffer) {
            const bool resized = Resize(width, height);
            if (!resized)
                GetLogger()->Print(0x10000200, "  -> called from %s (%u,%u,%" PRIXPTR ",%u)",
                    "RectPlane::UseExternBuffer", width, height, reinterpret_cast<uintptr_t>(buffer), count);
            return resized;
        }
        RectPlane::Clear();
        if (count == 0 || buffer == nullptr)
            return false;
        m_width = width;
        m_height = height;
        m_buffer = buffer;
        m_valid = true;
        m_ownsBuffer = false;
        return true;
    }
    // The same over an array's cells; its size must be width * height.
    bool UseExternBuffer(uint32_t width, uint32_t height, WkArrayExtL<T>& array)
    {
        WK_ASSERT(static_cast<uint64_t>(width) * height == static_cast<uint64_t>(array.GetSize()));
        return UseExternBuffer(width, height, array.GetData(), static_cast<uint32_t>(array.GetSize()));
    }

    // Copies the source so that its cell (0, 0) lands on cell (x, y); only the overlap is copied
    // (true also without one). Either plane invalid: logged, false.
    bool Insert(int32_t x, int32_t y, const RectPlane& source)
    {
        if (!m_valid || !source.m_valid) {
            GetLogger()->Print(0x10000080, "ERROR: %s", "RectPlane::Insert");
            GetLogger()->Print(0x10000080, "  Target Plane: %sVALID. Source Plane: %sVALID.", m_valid ? "" : "NOT ",
                source.m_valid ? "" : "NOT ");
            return false;
        }
        // In 64 bits: the placed source may reach past the 32-bit range.
        const int64_t left = std::max<int64_t>(0, x);
        const int64_t top = std::max<int64_t>(0, y);
        const int64_t right
            = std::min<int64_t>(static_cast<int64_t>(m_width) - 1, static_cast<int64_t>(x) + source.m_width - 1);
        const int64_t bottom
            = std::min<int64_t>(static_cast<int64_t>(m_height) - 1, static_cast<int64_t>(y) + source.m_height - 1);
        for (int64_t i = top; i <= bottom; i++)
            for (int64_t j = left; j <= right; j++)
                m_buffer[static_cast<size_t>(j) + static_cast<size_t>(i) * m_width]
                    = source.m_buffer[static_cast<size_t>(j - x) + static_cast<size_t>(i - y) * source.m_width];
        return true;
    }

    // Every cell takes the value.
    void Fill(const T& value)
    {
        const uint64_t count = m_valid ? CellCount() : 0;
        for (uint64_t i = 0; i < count; i++)
            m_buffer[i] = value;
    }

    // The cell of column x and row y. Out of range (or an invalid plane): reported, and a scratch
    // cell stands in so that no memory outside the plane is touched.
    T& At(uint32_t x, uint32_t y) { return InRange(x, y) ? m_buffer[Index(x, y)] : Scratch(); }
    const T& At(uint32_t x, uint32_t y) const { return InRange(x, y) ? m_buffer[Index(x, y)] : Scratch(); }
    T& At(int32_t x, int32_t y)
    {
        return InRange(x, y) ? m_buffer[Index(static_cast<uint32_t>(x), static_cast<uint32_t>(y))] : Scratch();
    }
    const T& At(int32_t x, int32_t y) const
    {
        return InRange(x, y) ? m_buffer[Index(static_cast<uint32_t>(x), static_cast<uint32_t>(y))] : Scratch();
    }

    // The first cell of row y; null (reported) for a row out of range or an invalid plane.
    T* GetLine(uint32_t y) { return LineValid(y) ? m_buffer + static_cast<size_t>(y) * m_width : nullptr; }
    const T* GetLine(uint32_t y) const { return LineValid(y) ? m_buffer + static_cast<size_t>(y) * m_width : nullptr; }
    // All width * height cells row by row; null (reported) for an invalid plane.
    T* GetBuffer()
    {
        WK_ASSERT(m_valid);
        return m_valid ? m_buffer : nullptr;
    }
    const T* GetBuffer() const
    {
        WK_ASSERT(m_valid);
        return m_valid ? m_buffer : nullptr;
    }

    bool IsValid() const { return m_valid; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    bool OwnsBuffer() const { return m_ownsBuffer; }

protected:
    bool m_valid = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    T* m_buffer = nullptr;
    bool m_ownsBuffer = false;

private:
    uint64_t CellCount() const { return static_cast<uint64_t>(m_width) * m_height; }
    size_t Index(uint32_t x, uint32_t y) const { return x + static_cast<size_t>(y) * m_width; }
    bool InRange(uint32_t x, uint32_t y) const
    {
        const bool ok = m_valid && x < m_width && y < m_height;
        WK_ASSERT(ok);
        return ok;
    }
    bool InRange(int32_t x, int32_t y) const
    {
        const bool ok = x >= 0 && y >= 0;
        WK_ASSERT(ok);
        return ok && InRange(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    }
    bool LineValid(uint32_t y) const
    {
        const bool ok = m_valid && y < m_height;
        WK_ASSERT(ok);
        return ok;
    }
    // Reset to a default cell at each use; single-threaded as the compiler is.
    static T& Scratch()
    {
        static T scratch;
        scratch = T();
        return scratch;
    }
};
