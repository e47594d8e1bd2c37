/*
 * Decodes, encodes and prints the values of each tag class. read() takes its length from the base
 * field `count`, which therefore has to be set first, as TiffTag::create does. The small classes
 * work on fixed members; the array classes fill a container in read() or, where they have a
 * setter, on the first set call. write() in the array classes runs over `count` rather than over
 * the stored size and takes defaults for what is absent, so the output has its full length even
 * for a tag that was never filled. Multi-byte values pass through the tiffRead and tiffWrite
 * functions, while byte data ignores the order.
 */
#include "photos/TiffTagTypes.h"

#include <algorithm>
#include <cstring>

namespace {

// German for "not interpretable": the text of every BYTE and UNDEFINED tag, whose bytes have no
// general reading as text.
const char* const tiffTypesUninterpretable = "Nicht interpretierbar";

// A value of the vector at the index, or the type's default past its end.
template<class T> T tiffTypesAt(const std::vector<T>& values, int index)
{
    // T() is 0 for numbers and (0, 0) for pairs. The write() methods lean on this to put zeros
    // where nothing is stored.
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : T();
}

// Sizes the builder's storage to the count before a value is set.
template<class T> void tiffTypesSizeFor(std::vector<T>& values, uint16_t count)
{
    // It only grows the storage: new elements are zero and values set by earlier calls stay as
    // they are.
    if (values.size() < count)
        values.resize(count);
}

template<class T> std::string tiffTypesPair(const std::pair<T, T>& value)
{
    // No division takes place, so a denominator of 0 is harmless: (1, 0) prints as "1/0".
    return std::to_string(value.first) + "/" + std::to_string(value.second);
}

} // namespace

// BYTE and UNDEFINED copy their bytes unchanged in either order.

void TiffTagByte4::read(ByteOrder, const uint8_t* source)
{
    // `count` is a public field, so the limit of 4 keeps the copy inside the array whatever it
    // holds. With a count of 2 only values[0] and values[1] change.
    std::memcpy(values, source, std::min<int>(count, 4));
}
void TiffTagByte4::write(ByteOrder, uint8_t* target) const
{
    std::memcpy(target, values, std::min<int>(count, 4));
}
std::string TiffTagByte4::toString() const
{
    return tiffTypesUninterpretable;
}
void TiffTagByte4::setByte(int index, uint8_t value)
{
    if (index >= 0 && index < std::min<int>(count, 4))
        values[index] = value;
}

void TiffTagByte::read(ByteOrder, const uint8_t* source)
{
    // assign() replaces earlier contents, so a second read() leaves nothing of the first.
    values.assign(source, source + count);
}
void TiffTagByte::write(ByteOrder, uint8_t* target) const
{
    // Runs to `count`, not to values.size(): a tag with count 6 that was never filled writes six
    // zeros.
    for (int i = 0; i < count; ++i)
        target[i] = tiffTypesAt(values, i);
}
std::string TiffTagByte::toString() const
{
    return tiffTypesUninterpretable;
}
void TiffTagByte::setByte(int index, uint8_t value)
{
    // Sizing comes before the index test, so even a call with a bad index leaves `count` elements
    // in place, new ones zero.
    tiffTypesSizeFor(values, count);
    // Testing against `count` is enough, since the storage now has at least that many elements.
    if (index >= 0 && index < count)
        values[index] = value;
}

void TiffTagUndefined4::read(ByteOrder, const uint8_t* source)
{
    std::memcpy(values, source, std::min<int>(count, 4));
}
void TiffTagUndefined4::write(ByteOrder, uint8_t* target) const
{
    std::memcpy(target, values, std::min<int>(count, 4));
}
std::string TiffTagUndefined4::toString() const
{
    return tiffTypesUninterpretable;
}
void TiffTagUndefined4::setByte(int index, uint8_t value)
{
    if (index >= 0 && index < std::min<int>(count, 4))
        values[index] = value;
}

void TiffTagUndefined::read(ByteOrder, const uint8_t* source)
{
    values.assign(source, source + count);
}
void TiffTagUndefined::write(ByteOrder, uint8_t* target) const
{
    for (int i = 0; i < count; ++i)
        target[i] = tiffTypesAt(values, i);
}
std::string TiffTagUndefined::toString() const
{
    return tiffTypesUninterpretable;
}
uint8_t TiffTagUndefined::undefinedAt(int index) const
{
    return tiffTypesAt(values, index);
}
// The first call makes room for all `count` bytes, so bytes may be set in any order and gaps stay
// zero.
void TiffTagUndefined::setByte(int index, uint8_t value)
{
    tiffTypesSizeFor(values, count);
    if (index >= 0 && index < count)
        values[index] = value;
}

// ASCII: count bytes with the terminating zero; the text ends at the first zero.

void TiffTagAscii4::read(ByteOrder, const uint8_t* source)
{
    std::memcpy(values, source, std::min<int>(count, 4));
}
void TiffTagAscii4::write(ByteOrder, uint8_t* target) const
{
    std::memcpy(target, values, std::min<int>(count, 4));
}
std::string TiffTagAscii4::toString() const
{
    // The conversion from a char array stops at the first zero. One is always found, because
    // values[4] is never written.
    return values;
}
void TiffTagAscii4::setByte(int index, uint8_t value)
{
    if (index >= 0 && index < std::min<int>(count, 4))
        values[index] = static_cast<char>(value);
}

void TiffTagAscii::read(ByteOrder, const uint8_t* source)
{
    // Keeps all `count` bytes, zeros included, so that write() gives back exactly what was read.
    values.assign(reinterpret_cast<const char*>(source), count);
}
void TiffTagAscii::write(ByteOrder, uint8_t* target) const
{
    // Positions past the stored text are written as zeros, as the vector-based classes do through
    // tiffTypesAt().
    for (int i = 0; i < count; ++i)
        target[i] = i < static_cast<int>(values.size()) ? static_cast<uint8_t>(values[i]) : 0;
}
std::string TiffTagAscii::toString() const
{
    // Going through c_str() cuts the text at the first zero. Returning `values` itself would carry
    // the terminator along: the six bytes of "abcde" plus zero would give a string of length 6,
    // not 5.
    return values.c_str();
}
void TiffTagAscii::setByte(int index, uint8_t value)
{
    // Filling with zeros means a caller that sets only the first count - 1 characters still ends
    // up with a terminated text.
    if (values.size() < count)
        values.resize(count, '\0');
    if (index >= 0 && index < count)
        values[index] = static_cast<char>(value);
}

// SHORT

void TiffTagShort2::read(ByteOrder order, const uint8_t* source)
{
    // Values lie 2 bytes apart, and the limit of 2 keeps the index inside the fixed array.
    for (int i = 0; i < std::min<int>(count, 2); ++i)
        values[i] = tiffRead16(order, source + 2 * i);
}
void TiffTagShort2::write(ByteOrder order, uint8_t* target) const
{
    for (int i = 0; i < std::min<int>(count, 2); ++i)
        tiffWrite16(order, target + 2 * i, values[i]);
}
std::string TiffTagShort2::toString() const
{
    // Two values 7 and 8 give "7 8", without the blank at the end that the array class adds.
    std::string text = std::to_string(values[0]);
    if (count > 1)
        text += " " + std::to_string(values[1]);
    return text;
}

void TiffTagShort::read(ByteOrder order, const uint8_t* source)
{
    // Sized first, because the loop assigns by index; every element is then overwritten.
    values.resize(count);
    for (int i = 0; i < count; ++i)
        values[i] = tiffRead16(order, source + 2 * i);
}
void TiffTagShort::write(ByteOrder order, uint8_t* target) const
{
    for (int i = 0; i < count; ++i)
        tiffWrite16(order, target + 2 * i, tiffTypesAt(values, i));
}
std::string TiffTagShort::toString() const
{
    // Each value is followed by a blank, the last one too: 1, 2, 3 give "1 2 3 ". A tag that was
    // never read gives an empty text, because the loop goes over the stored values and not over
    // `count`.
    std::string text;
    for (uint16_t v : values)
        text += std::to_string(v) + " ";
    return text;
}
uint16_t TiffTagShort::shortAt(int index) const
{
    return tiffTypesAt(values, index);
}

// LONG and SLONG

void TiffTagLong1::read(ByteOrder order, const uint8_t* source)
{
    // Takes exactly 4 bytes without looking at `count`; create() uses this class only for a count
    // of 1.
    value = tiffRead32(order, source);
}
void TiffTagLong1::write(ByteOrder order, uint8_t* target) const
{
    tiffWrite32(order, target, value);
}
std::string TiffTagLong1::toString() const
{
    return std::to_string(value);
}

void TiffTagLong::read(ByteOrder order, const uint8_t* source)
{
    values.resize(count);
    for (int i = 0; i < count; ++i)
        values[i] = tiffRead32(order, source + 4 * i);
}
void TiffTagLong::write(ByteOrder order, uint8_t* target) const
{
    for (int i = 0; i < count; ++i)
        tiffWrite32(order, target + 4 * i, tiffTypesAt(values, i));
}
std::string TiffTagLong::toString() const
{
    std::string text;
    for (uint32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}
uint32_t TiffTagLong::longAt(int index) const
{
    return tiffTypesAt(values, index);
}

void TiffTagSLong1::read(ByteOrder order, const uint8_t* source)
{
    // The cast keeps the bit pattern: 0xFFFFFFFE becomes -2, and write() turns it back into the
    // same four bytes.
    value = static_cast<int32_t>(tiffRead32(order, source));
}
void TiffTagSLong1::write(ByteOrder order, uint8_t* target) const
{
    tiffWrite32(order, target, static_cast<uint32_t>(value));
}
std::string TiffTagSLong1::toString() const
{
    return std::to_string(value);
}

void TiffTagSLong::read(ByteOrder order, const uint8_t* source)
{
    values.resize(count);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<int32_t>(tiffRead32(order, source + 4 * i));
}
void TiffTagSLong::write(ByteOrder order, uint8_t* target) const
{
    // The default for a missing value is a signed 0, which encodes as four zero bytes.
    for (int i = 0; i < count; ++i)
        tiffWrite32(order, target + 4 * i, static_cast<uint32_t>(tiffTypesAt(values, i)));
}
std::string TiffTagSLong::toString() const
{
    std::string text;
    for (int32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}
int32_t TiffTagSLong::slongAt(int index) const
{
    return tiffTypesAt(values, index);
}

// RATIONAL and SRATIONAL: numerator, then denominator.

void TiffTagRational1::read(ByteOrder order, const uint8_t* source)
{
    // Both halves are decoded separately in the given order; the order never swaps numerator and
    // denominator.
    value = { tiffRead32(order, source), tiffRead32(order, source + 4) };
}
void TiffTagRational1::write(ByteOrder order, uint8_t* target) const
{
    tiffWrite32(order, target, value.first);
    tiffWrite32(order, target + 4, value.second);
}
std::string TiffTagRational1::toString() const
{
    return tiffTypesPair(value);
}
std::pair<uint32_t, uint32_t> TiffTagRational1::rationalAt(int index) const
{
    // Only index 0 exists here; every other index gives the same (0, 0) as a value missing from
    // the array class.
    return index == 0 ? value : std::pair<uint32_t, uint32_t>(0, 0);
}
void TiffTagRational1::setRational(int index, uint32_t numerator, uint32_t denominator)
{
    if (index == 0)
        value = { numerator, denominator };
}

void TiffTagRational::read(ByteOrder order, const uint8_t* source)
{
    values.resize(count);
    // A pair takes 8 bytes: for i = 2 the numerator is at offset 16 and the denominator at 20.
    for (int i = 0; i < count; ++i)
        values[i] = { tiffRead32(order, source + 8 * i), tiffRead32(order, source + 8 * i + 4) };
}
void TiffTagRational::write(ByteOrder order, uint8_t* target) const
{
    for (int i = 0; i < count; ++i) {
        // A pair that was never set comes back as (0, 0) and is written as eight zero bytes.
        const auto v = tiffTypesAt(values, i);
        tiffWrite32(order, target + 8 * i, v.first);
        tiffWrite32(order, target + 8 * i + 4, v.second);
    }
}
std::string TiffTagRational::toString() const
{
    std::string text;
    for (const auto& v : values)
        text += tiffTypesPair(v) + " ";
    return text;
}
std::pair<uint32_t, uint32_t> TiffTagRational::rationalAt(int index) const
{
    return tiffTypesAt(values, index);
}
void TiffTagRational::setRational(int index, uint32_t numerator, uint32_t denominator)
{
    // Makes room for all pairs at once, so setting index 2 first leaves indexes 0 and 1 as (0, 0).
    tiffTypesSizeFor(values, count);
    if (index >= 0 && index < count)
        values[index] = { numerator, denominator };
}

void TiffTagSRational1::read(ByteOrder order, const uint8_t* source)
{
    // Each half carries its own sign: the words 0xFFFFFFFF and 3 give (-1, 3), printed as "-1/3".
    value = { static_cast<int32_t>(tiffRead32(order, source)), static_cast<int32_t>(tiffRead32(order, source + 4)) };
}
void TiffTagSRational1::write(ByteOrder order, uint8_t* target) const
{
    tiffWrite32(order, target, static_cast<uint32_t>(value.first));
    tiffWrite32(order, target + 4, static_cast<uint32_t>(value.second));
}
std::string TiffTagSRational1::toString() const
{
    return tiffTypesPair(value);
}
std::pair<int32_t, int32_t> TiffTagSRational1::srationalAt(int index) const
{
    return index == 0 ? value : std::pair<int32_t, int32_t>(0, 0);
}

void TiffTagSRational::read(ByteOrder order, const uint8_t* source)
{
    values.resize(count);
    // The layout is that of the unsigned pairs; only the interpretation of each 32-bit word
    // differs.
    for (int i = 0; i < count; ++i)
        values[i] = { static_cast<int32_t>(tiffRead32(order, source + 8 * i)),
            static_cast<int32_t>(tiffRead32(order, source + 8 * i + 4)) };
}
void TiffTagSRational::write(ByteOrder order, uint8_t* target) const
{
    for (int i = 0; i < count; ++i) {
        const auto v = tiffTypesAt(values, i);
        tiffWrite32(order, target + 8 * i, static_cast<uint32_t>(v.first));
        tiffWrite32(order, target + 8 * i + 4, static_cast<uint32_t>(v.second));
    }
}
std::string TiffTagSRational::toString() const
{
    std::string text;
    // The pairs (-1, 3) and (2, 5) give "-1/3 2/5 ", with a blank after each pair.
    for (const auto& v : values)
        text += tiffTypesPair(v) + " ";
    return text;
}
std::pair<int32_t, int32_t> TiffTagSRational::srationalAt(int index) const
{
    return tiffTypesAt(values, index);
}
