#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// How field values are stored.
// - Integers, bools and references are SQLite integers holding the C++ value. SQLite's integers
//   are signed 64-bit, so an unsigned 64-bit value above 2^63 - 1 is stored (and compared in a
//   query) as the negative number of the same bits; it reads back unchanged.
// - A string column is a BLOB of big-endian UTF-16 code units without terminator, so that SQLite's
//   byte order is the order of the code units and every code unit (an unpaired surrogate, a leading
//   U+FEFF) survives unchanged.
// - An array is one BLOB: the element count as an unsigned LEB128 number, then the elements:
//   integers in little-endian order of their width, bools in one byte, references in four bytes,
//   rectangles as four little-endian int32, strings as their length (LEB128) and little-endian code
//   units, structures as their fields in order, arrays as count and elements again.
class dbValueCodec {
public:
    // Integer value of a bool, integer or reference field at address value.
    static int64_t readInteger(const dbFieldDescriptor& field, const void* value);
    // Stores v, narrowed to the field's width, at address value.
    static void writeInteger(const dbFieldDescriptor& field, void* value, int64_t v);

    // The integer of width bytes (1, 2, 4 or 8) in the machine's order at at (any alignment),
    // sign-extended when isSigned: what readInteger gives for an integer field of that width.
    static int64_t loadInteger(const void* at, size_t width, bool isSigned)
    {
        switch (width) {
        case 1:
            return isSigned ? int64_t(loaded<int8_t>(at)) : int64_t(loaded<uint8_t>(at));
        case 2:
            return isSigned ? int64_t(loaded<int16_t>(at)) : int64_t(loaded<uint16_t>(at));
        case 4:
            return isSigned ? int64_t(loaded<int32_t>(at)) : int64_t(loaded<uint32_t>(at));
        default:
            return loaded<int64_t>(at);
        }
    }
    // Stores the low width bytes of v at at: v narrowed to an integer field of that width, as
    // writeInteger narrows it (signed or not, the bytes are the same).
    static void storeInteger(void* at, size_t width, int64_t v)
    {
        switch (width) {
        case 1:
            stored(at, static_cast<uint8_t>(v));
            break;
        case 2:
            stored(at, static_cast<uint16_t>(v));
            break;
        case 4:
            stored(at, static_cast<uint32_t>(v));
            break;
        default:
            stored(at, static_cast<uint64_t>(v));
            break;
        }
    }

    // The numbers of a stored array (its count, a text's length) and of a row of the row cache (a
    // BLOB's length): unsigned LEB128, seven bits a byte from the lowest, the high bit set on every
    // byte but the last; at most kVarintBytes bytes for 64 bits.
    static constexpr size_t kVarintBytes = 10;
    // Puts value at out; gives the byte after it.
    static char* putVarint(uint64_t value, char* out)
    {
        while (value >= 0x80) {
            *out++ = static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        *out++ = static_cast<char>(value);
        return out;
    }
    // Reads such a number from the bytes [at, end): gives the byte after it, null when the bytes
    // end before the number does or it is longer than kVarintBytes.
    static const char* getVarint(const char* at, const char* end, uint64_t& value)
    {
        // Most lengths and counts are below 128: one byte, tested before the loop.
        if (at != end && !(static_cast<uint8_t>(*at) & 0x80)) {
            value = static_cast<uint8_t>(*at);
            return at + 1;
        }
        value = 0;
        for (int shift = 0; shift < 64 && at != end; shift += 7) {
            const uint8_t byte = static_cast<uint8_t>(*at++);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return at;
        }
        return nullptr;
    }

    static void encodeString(const char16_t* text, std::string& out);
    static const char16_t* decodeString(const void* bytes, size_t size, dbStringPool& pool);

    // Appends the encoding of the array at address array (of the array field field) to out.
    static void encodeArray(const dbFieldDescriptor& field, const void* array, std::string& out);
    // Fills the array at address array from a stored BLOB. Malformed data raises dbException
    // (dbDatabaseCorrupted) and leaves the array with the elements decoded so far.
    static void decodeArray(
        const dbFieldDescriptor& field, void* array, const void* bytes, size_t size, dbStringPool& pool);
    // The element count at the start of a stored array BLOB (0 for an empty or null BLOB).
    static uint64_t storedArrayLength(const void* bytes, size_t size);

    // The type of a field as stored, for example "int4", "string", "ref(DbName)",
    // "array(struct(m_x:int4,m_y:int4))". Two fields are stored alike when their signatures match.
    static std::string signature(const dbFieldDescriptor& field);
    static std::string signature(const dbClassDescriptor& cls);

private:
    template<class T> static T loaded(const void* at)
    {
        T v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    template<class T> static void stored(void* at, T v) { std::memcpy(at, &v, sizeof v); }
};
