#pragma once

#include <cstdint>
#include <string>
#include <utility>

// 0 little-endian ("II"), 1 big-endian ("MM").
using ByteOrder = int;

// The byte-order readers and writers of TIFF data: 16-bit values are unsigned, 32-bit values are
// read unsigned and handed to signed tags unchanged.
uint16_t tiffRead16(ByteOrder order, const uint8_t* source);
uint32_t tiffRead32(ByteOrder order, const uint8_t* source);
void tiffWrite16(ByteOrder order, uint8_t* target, uint16_t value);
void tiffWrite32(ByteOrder order, uint8_t* target, uint32_t value);

// One TIFF/EXIF tag with its values: one subclass per field type and storage shape (TiffTagTypes.h),
// made by create(). Values of at most 4 bytes live in the object, longer ones in an array that
// read() sizes to `count`. Accessors of other types and indexes past the stored values give their
// defaults (0, null, (0, 0)); nothing here reports errors.
class TiffTag {
public:
    // A new tag of the subclass for the type and count (caller owns), `knownIndex` from the tag
    // catalogue; null for the types that cannot be represented (0, 6 SBYTE, 8 SSHORT, 11 FLOAT,
    // 12 DOUBLE, unknown ones). Only types 1, 2, 3, 4, 5, 7, 9 and 10 give tags.
    static TiffTag* create(int type, int count, int tagId);
    // Bytes of one value of the type (the TIFF 6.0 table); 0 for type 0 and types above 12.
    static int typeSize(int type);

    virtual ~TiffTag();

    // Decodes `count` values from source (byteSize() bytes) in the given order.
    virtual void read(ByteOrder order, const uint8_t* source) = 0;
    // Encodes `count` values to target (byteSize() bytes) in the given order; values never set
    // are written as zeros.
    virtual void write(ByteOrder order, uint8_t* target) const = 0;
    // The value as text, whatever the tag means (ExifData::tagText applies the catalogue's rules).
    virtual std::string toString() const = 0;
    virtual const uint8_t* bytes() const { return nullptr; }
    // The characters of an ASCII tag, always zero-terminated.
    virtual const char* text() const { return nullptr; }
    virtual uint8_t undefinedAt(int) const { return 0; }
    virtual uint16_t shortAt(int) const { return 0; }
    virtual uint32_t longAt(int) const { return 0; }
    virtual int32_t slongAt(int) const { return 0; }
    virtual std::pair<uint32_t, uint32_t> rationalAt(int) const { return { 0, 0 }; }
    virtual std::pair<int32_t, int32_t> srationalAt(int) const { return { 0, 0 }; }

    // For callers that build tags to write: a byte of a BYTE, ASCII or UNDEFINED tag, a value of a
    // RATIONAL tag. Indexes outside the count and other types do nothing.
    virtual void setByte(int, uint8_t) { }
    virtual void setRational(int, uint32_t, uint32_t) { }

    // count x the type's size: the bytes read() takes and write() gives.
    int byteSize() const { return static_cast<int>(count) * typeSize(type); }

    uint16_t count = 0; // values; for ASCII bytes with the terminating zero
    uint16_t tagId = 0;
    int16_t knownIndex = -1; // in the tag catalogue (ExifTagTable.h), -1 when not in it
    uint16_t type = 0;

protected:
    TiffTag() = default;
    TiffTag(const TiffTag&) = delete;
    TiffTag& operator=(const TiffTag&) = delete;
};
