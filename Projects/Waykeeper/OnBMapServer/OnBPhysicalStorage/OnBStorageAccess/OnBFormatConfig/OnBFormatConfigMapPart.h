#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One part of the map drawing configuration: a 32-bit layout version (first number in the high
// 16 bits) and one-byte fields, each set by its metadata key.
class OnBFormatConfigMapPart {
public:
    OnBFormatConfigMapPart(uint32_t versionKey, std::vector<uint8_t> byteKeys);
    virtual ~OnBFormatConfigMapPart() { }

    uint32_t GetVersionKey() const { return m_versionKey; }
    // False when the key is not one of this part's byte keys.
    bool SetByte(uint32_t key, uint8_t value);
    uint8_t GetByte(uint32_t key) const;

    uint32_t m_version = 0;

private:
    uint32_t m_versionKey;
    std::vector<uint8_t> m_byteKeys;
    std::vector<uint8_t> m_bytes;
};
