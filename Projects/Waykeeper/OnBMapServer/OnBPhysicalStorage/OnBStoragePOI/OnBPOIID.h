#pragma once

#include <cstdint>

// The 32-bit POI identifier of the storage format: the POI cluster id in bits 8 to 31 and the
// position of the POI in its cluster in bits 0 to 7. Values that the identifier cannot hold are
// reported to the assertion handler and cut to the bits it has; the compiler takes a reported check
// as a failed run.
class OnBPOIID {
public:
    OnBPOIID() = default;
    explicit OnBPOIID(uint32_t value) : m_value(value) {}

    // Keeps the low 24 bits of the cluster id; an id of 2^24 or more is reported. False then.
    bool SetClusterId(uint32_t clusterId);
    // Keeps the low 8 bits of the position; a position above 255 is reported (by the checked
    // narrowing and again here). False then.
    bool SetIndex(uint32_t position);

    uint32_t GetClusterId() const { return m_value >> 8; }
    uint8_t GetIndex() const { return static_cast<uint8_t>(m_value & 0xFF); }
    uint32_t GetValue() const { return m_value; }

    bool operator==(const OnBPOIID& other) const { return m_value == other.m_value; }
    bool operator!=(const OnBPOIID& other) const { return m_value != other.m_value; }

private:
    uint32_t m_value = 0;
};
