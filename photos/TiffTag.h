#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// 0 little-endian ("II"), 1 big-endian ("MM").
using ByteOrder = int;

// One TIFF/EXIF tag with its values. The values are kept as the bytes of count values of the tag's
// type, little-endian; read and write convert from and to a file's byte order.
class TiffTag {
public:
    // A new tag (caller owns) with count zero values; null for types other than 1 BYTE, 2 ASCII,
    // 3 SHORT, 4 LONG, 5 RATIONAL, 7 UNDEFINED, 9 SLONG, 10 SRATIONAL.
    static TiffTag* create(int type, int count, int tagId);
    // Bytes of one value of the type; 0 for an unknown type.
    static int typeSize(int type);

    // Decodes count values from source (at least byteSize() bytes) in the given order.
    void read(ByteOrder order, const uint8_t* source);
    // Encodes count values to target (at least byteSize() bytes) in the given order.
    void write(ByteOrder order, uint8_t* target) const;
    int byteSize() const { return static_cast<int>(values.size()); }

    // The values as text: ASCII its characters, numbers in decimal separated by blanks, rationals
    // as n/d; BYTE and UNDEFINED "Nicht interpretierbar".
    std::string toString() const;
    // BYTE values or ASCII characters; null for other types.
    const uint8_t* bytes() const;
    const char* text() const;
    uint8_t undefinedAt(int index) const;
    uint16_t shortAt(int index) const;
    uint32_t longAt(int index) const;
    int32_t slongAt(int index) const;
    std::pair<uint32_t, uint32_t> rationalAt(int index) const;
    std::pair<int32_t, int32_t> srationalAt(int index) const;

    // Setters for callers that build tags to write; out-of-range indexes do nothing.
    void setByte(int index, uint8_t value);
    void setRational(int index, uint32_t numerator, uint32_t denominator);

    uint16_t count = 0;
    uint16_t tagId = 0;
    int16_t knownIndex = -1;
    uint16_t type = 0;

private:
    TiffTag() = default;
    uint32_t rawAt(int index, int size) const;
    void setRaw(int index, int size, uint32_t value);
    std::vector<uint8_t> values; // little-endian; ASCII keeps one extra zero byte for text()
};
