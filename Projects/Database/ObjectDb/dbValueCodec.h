#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"

#include <cstddef>
#include <cstdint>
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
};
