#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdint>

// A run of unsigned integers of Width bits packed into little-endian units of UnitBytes bytes at a
// byte position: value k of a unit occupies bits k * Width .. k * Width + Width - 1, the first value
// the lowest bits; bits above the last value of a unit are 0. A run of n values takes
// UnitBytes * ceil(n / values per unit) bytes.
template<uint32_t Width, uint32_t UnitBytes> class OnBUnsignedIntPacker {
public:
    static constexpr uint32_t kValuesPerUnit = (8 * UnitBytes) / Width;
    static constexpr uint64_t kMask = (static_cast<uint64_t>(1) << Width) - 1;

    void Start(uint8_t* position)
    {
        m_slot = 0;
        m_position = position;
    }

    // Appends value; false (nothing written) when it does not fit Width bits or when the unit would
    // reach past limit (an end position, exclusive; null for none).
    bool Write(uint32_t value, const uint8_t* limit = nullptr)
    {
        if (!CheckState())
            return false;
        if (value > kMask || (limit != nullptr && m_position + UnitBytes > limit))
            return false;
        if (m_slot == 0)
            m_cache = 0;
        const uint32_t shift = Width * static_cast<uint32_t>(m_slot);
        m_cache = (m_cache & ~(kMask << shift)) | (static_cast<uint64_t>(value) << shift);
        for (uint32_t b = 0; b < UnitBytes; b++)
            m_position[b] = static_cast<uint8_t>(m_cache >> (8 * b));
        Advance();
        return true;
    }

    uint32_t Read()
    {
        if (!CheckState())
            return 0;
        if (m_slot == 0) {
            m_cache = 0;
            for (uint32_t b = 0; b < UnitBytes; b++)
                m_cache |= static_cast<uint64_t>(m_position[b]) << (8 * b);
        }
        const uint32_t value = static_cast<uint32_t>((m_cache >> (Width * static_cast<uint32_t>(m_slot))) & kMask);
        Advance();
        return value;
    }

    // The position behind the run.
    uint8_t* End() const
    {
        if (m_position == nullptr) {
            WK_ASSERTION_FAILED();
            return nullptr;
        }
        return m_slot == 0 ? m_position : m_position + UnitBytes;
    }

private:
    bool CheckState()
    {
        if (m_position == nullptr || m_slot < 0 || m_slot >= static_cast<int32_t>(kValuesPerUnit)) {
            WK_ASSERTION_FAILED();
            return m_position != nullptr && m_slot >= 0;
        }
        return true;
    }

    void Advance()
    {
        if (++m_slot >= static_cast<int32_t>(kValuesPerUnit)) {
            m_slot = 0;
            m_position += UnitBytes;
        }
    }

    int32_t m_slot = -1;
    uint8_t* m_position = nullptr;
    uint64_t m_cache = 0;
};

typedef OnBUnsignedIntPacker<2, 1> OnBUnsignedIntPacker2;
typedef OnBUnsignedIntPacker<3, 2> OnBUnsignedIntPacker3;
typedef OnBUnsignedIntPacker<4, 1> OnBUnsignedIntPacker4;
typedef OnBUnsignedIntPacker<8, 1> OnBUnsignedIntPacker8;
typedef OnBUnsignedIntPacker<10, 4> OnBUnsignedIntPacker10;
typedef OnBUnsignedIntPacker<16, 2> OnBUnsignedIntPacker16;

// Whole int32 values, two's complement, one per 4-byte unit.
class OnBSignedIntPacker32 {
public:
    void Start(uint8_t* position) { m_packer.Start(position); }
    bool Write(int32_t value, const uint8_t* limit = nullptr)
    {
        return m_packer.Write(static_cast<uint32_t>(value), limit);
    }
    int32_t Read() { return static_cast<int32_t>(m_packer.Read()); }
    uint8_t* End() const { return m_packer.End(); }

private:
    OnBUnsignedIntPacker<32, 4> m_packer;
};
