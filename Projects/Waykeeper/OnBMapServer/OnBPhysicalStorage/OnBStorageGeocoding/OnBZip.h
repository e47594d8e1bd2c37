#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// A postal code in its coded form: a header byte (kind in bits 0-3, length in bits 4-7), then the
// data. Kinds: 0, 1, 2 a number in 2, 3 or 4 bytes; 3 Latin-1, 4 UTF-8 text of length bytes;
// 5 UTF-16 text of length units. An empty code is the single byte 3.
class OnBZip {
public:
    // coding: 0 Latin-1, 1 UTF-8, 2 UTF-16. A text that is exactly the decimal form of its value
    // (no sign, no leading zero) is stored as a number. A code longer than 15 characters is
    // reported (source "OnBZip") and its length field keeps the low 4 bits.
    void Set(const ZtString& text, uint32_t coding);
    // Numbers give their decimal text, texts are decoded; another kind is reported and gives "".
    ZtString Get() const;

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    void SetBytes(const std::vector<uint8_t>& bytes) { m_bytes = bytes; }

private:
    std::vector<uint8_t> m_bytes = { 3 };
};
