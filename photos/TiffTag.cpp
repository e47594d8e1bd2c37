/*
 * Creates the tag object that fits a field's type and count, and holds the byte-order primitives
 * the tag classes decode and encode with. create() picks a class, then fills the base fields;
 * read() and the setters come after it because they take their length from `count`. The primitives
 * assemble values byte by byte with shifts, so results depend neither on the host's byte order nor
 * on the alignment of the pointer.
 */
#include "photos/TiffTag.h"

#include "photos/ExifTagTable.h"
#include "photos/TiffTagTypes.h"

// The bytes 12 34 (hex) give 0x3412 for order 0 and 0x1234 for every other order.
uint16_t tiffRead16(ByteOrder order, const uint8_t* source)
{
    return order == 0 ? static_cast<uint16_t>(source[0] | (source[1] << 8))
                      : static_cast<uint16_t>((source[0] << 8) | source[1]);
}

uint32_t tiffRead32(ByteOrder order, const uint8_t* source)
{
    // Each byte is widened before its shift: left as an int, a byte of 0x80 or more shifted by 24
    // would run into the sign bit.
    if (order == 0)
        return static_cast<uint32_t>(source[0]) | (static_cast<uint32_t>(source[1]) << 8)
            | (static_cast<uint32_t>(source[2]) << 16) | (static_cast<uint32_t>(source[3]) << 24);
    return (static_cast<uint32_t>(source[0]) << 24) | (static_cast<uint32_t>(source[1]) << 16)
        | (static_cast<uint32_t>(source[2]) << 8) | static_cast<uint32_t>(source[3]);
}

void tiffWrite16(ByteOrder order, uint8_t* target, uint16_t value)
{
    target[order == 0 ? 0 : 1] = static_cast<uint8_t>(value);
    target[order == 0 ? 1 : 0] = static_cast<uint8_t>(value >> 8);
}

void tiffWrite32(ByteOrder order, uint8_t* target, uint32_t value)
{
    // b counts from the least significant byte: for 0x11223344 the byte 0x44 goes to target[0] in
    // order 0, otherwise to target[3].
    for (int b = 0; b < 4; ++b)
        target[order == 0 ? b : 3 - b] = static_cast<uint8_t>(value >> (8 * b));
}

TiffTag::~TiffTag() = default;

int TiffTag::typeSize(int type)
{
    static const int sizes[13] = { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8 };
    // Some types have a size here although create() gives null for them, for example 8 bytes for
    // type 12.
    return type >= 0 && type <= 12 ? sizes[type] : 0;
}

TiffTag* TiffTag::create(int type, int count, int tagId)
{
    // The class is chosen from the same 16-bit value that is stored in `count`, so shape and count
    // agree.
    const uint16_t n = static_cast<uint16_t>(count);
    TiffTag* tag = nullptr;
    switch (type) {
    case 1:
        // The two classes are unrelated pointer types; the cast to the base gives the conditional
        // a common type.
        tag = n <= 4 ? static_cast<TiffTag*>(new TiffTagByte4) : new TiffTagByte;
        break;
    case 2:
        tag = n <= 4 ? static_cast<TiffTag*>(new TiffTagAscii4) : new TiffTagAscii;
        break;
    case 3:
        tag = n <= 2 ? static_cast<TiffTag*>(new TiffTagShort2) : new TiffTagShort;
        break;
    case 4:
        // The test is for exactly 1, so a count of 0 takes the array class, which then stores and
        // writes nothing.
        tag = n == 1 ? static_cast<TiffTag*>(new TiffTagLong1) : new TiffTagLong;
        break;
    case 5:
        tag = n == 1 ? static_cast<TiffTag*>(new TiffTagRational1) : new TiffTagRational;
        break;
    case 7:
        tag = n <= 4 ? static_cast<TiffTag*>(new TiffTagUndefined4) : new TiffTagUndefined;
        break;
    case 9:
        tag = n == 1 ? static_cast<TiffTag*>(new TiffTagSLong1) : new TiffTagSLong;
        break;
    case 10:
        tag = n == 1 ? static_cast<TiffTag*>(new TiffTagSRational1) : new TiffTagSRational;
        break;
    default:
        return nullptr;
    }
    tag->count = n;
    tag->tagId = static_cast<uint16_t>(tagId);
    tag->type = static_cast<uint16_t>(type);
    tag->knownIndex = static_cast<int16_t>(exifTagIndex(tag->tagId));
    return tag;
}
