#include "Projects/Database/ObjectDb/dbValueCodec.h"

#include "Projects/Database/ObjectDb/dbException.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

void ValueCodecAppendVarint(uint64_t value, std::string& out)
{
    // Most counts and lengths take one byte: pushed, without the call of append.
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
        return;
    }
    char bytes[dbValueCodec::kVarintBytes];
    out.append(bytes, static_cast<size_t>(dbValueCodec::putVarint(value, bytes) - bytes));
}

inline void putLittleEndian(uint64_t value, size_t width, std::string& out)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

class BlobReader {
public:
    BlobReader(const void* bytes, size_t size)
        : m_bytes(static_cast<const uint8_t*>(bytes))
        , m_size(size)
    {
    }

    size_t remaining() const { return m_size - m_pos; }

    uint64_t varint()
    {
        const char* at = reinterpret_cast<const char*>(m_bytes) + m_pos;
        uint64_t value;
        const char* next = dbValueCodec::getVarint(at, reinterpret_cast<const char*>(m_bytes) + m_size, value);
        // Fewer bytes left than the longest number: the data ended first.
        if (!next)
            fail(
                remaining() < dbValueCodec::kVarintBytes ? "array data ends too early" : "array data: number too long");
        m_pos += static_cast<size_t>(next - at);
        return value;
    }

    uint64_t littleEndian(size_t width)
    {
        const uint8_t* bytes = take(width);
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
        return value;
    }

    const uint8_t* take(size_t count)
    {
        if (count > remaining())
            fail("array data ends too early");
        const uint8_t* at = m_bytes + m_pos;
        m_pos += count;
        return at;
    }

    [[noreturn]] static void fail(const char* what) { throw dbException(dbDatabaseCorrupted, what); }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
};

// Smallest number of bytes that one value of the field takes in an array BLOB (at least 1).
size_t minimumSize(const dbFieldDescriptor& field)
{
    switch (field.type) {
    case dbFieldType::Rectangle:
        return 16;
    case dbFieldType::String:
    case dbFieldType::Array:
        return 1;
    case dbFieldType::Structure: {
        size_t sum = 0;
        for (const dbFieldDescriptor& inner : field.structure()->fields)
            sum += minimumSize(inner);
        return std::max<size_t>(sum, 1);
    }
    default:
        return field.width();
    }
}

// Arrays of plain elements (integers, bools, references and rectangles, alone or in structures of
// them, nested too) are the bulk of what is stored: the relationship usages of a feature, the
// coordinates of a line, the edges of a node. Such an element is coded as its values in order, each
// at a fixed place in the element, so a plan of those places codes a whole array in one loop
// without the descriptor's calls for every value. It writes the same bytes as the value-by-value
// coding. Elements with texts or arrays (the street data of a unit, the names of an area) are
// written and read by such a plan too, whose slots then also hold the texts and inner arrays in
// their order.
struct FlatSlot {
    size_t offset; // from the start of the element
    uint8_t width; // stored bytes of an integer; 0 for a text or an array
    dbFieldType type; // an integer type, String or Array
    bool isUnsigned;
    const dbFieldDescriptor* array; // Array: the field of the inner array
};

struct FlatPlan {
    std::vector<FlatSlot> slots;
    // Every slot an integer: the element takes storedSize bytes, and the coding of an array of
    // them needs no reader calls per element.
    bool plain = true;
    size_t storedSize = 0; // bytes of one plain element
    // The slots follow each other from the start of the element and none is a bool: an element
    // whose size is storedSize is stored as its bytes in memory (on a little-endian machine).
    bool storedAsInMemory = false;
};

// Adds the slots of the value of field at address value inside the element at address element.
void planFlat(const dbFieldDescriptor& field, const char* element, void* value, FlatPlan& plan)
{
    const size_t offset = static_cast<size_t>(static_cast<const char*>(value) - element);
    switch (field.type) {
    case dbFieldType::Bool:
    case dbFieldType::Int1:
    case dbFieldType::Int2:
    case dbFieldType::Int4:
    case dbFieldType::Int8:
    case dbFieldType::Reference:
        plan.slots.push_back(
            FlatSlot { offset, static_cast<uint8_t>(field.width()), field.type, field.isUnsigned, nullptr });
        plan.storedSize += field.width();
        break;
    case dbFieldType::Rectangle: {
        dbRectangle& rect = *static_cast<dbRectangle*>(value);
        for (int32_t& b : rect.boundary) {
            const size_t at = static_cast<size_t>(reinterpret_cast<const char*>(&b) - element);
            plan.slots.push_back(FlatSlot { at, 4, dbFieldType::Int4, false, nullptr });
            plan.storedSize += 4;
        }
        break;
    }
    case dbFieldType::Structure:
        for (const dbFieldDescriptor& inner : field.structure()->fields)
            planFlat(inner, element, inner.access(value), plan);
        break;
    case dbFieldType::String:
    case dbFieldType::Array:
        plan.slots.push_back(FlatSlot { offset, 0, field.type, false, &field });
        plan.plain = false;
        break;
    }
}

// What the coding of an array needs to know of its element: the smallest stored size, and the plan
// of its values, made from one element (the places of the values are the same in every element of
// the type) the first time an array of it is not empty.
struct ElementCoding {
    size_t minimumSize = 1;
    std::unique_ptr<FlatPlan> plan;
};

// The coding of an element description, kept for the life of the thread: descriptions of stored
// classes are never destroyed. The element types a thread codes are found through a table of the
// last ones by a hash of the address before the map of all: the descriptions lie next to each
// other in memory, and the low bits of their addresses alone put many of them on the same entries.
struct RecentCoding {
    const dbFieldDescriptor* element;
    ElementCoding* coding;
};
constexpr unsigned kRecentCodingBits = 8;
thread_local RecentCoding recentCodings[1u << kRecentCodingBits] = {};

// The look-up in the map and the table's update, apart from the hit of codingOf, which then
// saves and restores no registers of its own.
__attribute__((noinline)) ElementCoding& codingOfMiss(const dbFieldDescriptor& element, RecentCoding& slot)
{
    thread_local std::unordered_map<const dbFieldDescriptor*, std::unique_ptr<ElementCoding>> codings;
    std::unique_ptr<ElementCoding>& coding = codings[&element];
    if (!coding) {
        coding.reset(new ElementCoding);
        coding->minimumSize = minimumSize(element);
    }
    slot = RecentCoding { &element, coding.get() };
    return *coding;
}

inline ElementCoding& codingOf(const dbFieldDescriptor& element)
{
    RecentCoding& slot
        = recentCodings[static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&element)) * 0x9E3779B97F4A7C15ull
            >> (64 - kRecentCodingBits)];
    return slot.element == &element ? *slot.coding : codingOfMiss(element, slot);
}

// The plan made at the first array of the element type that is not empty, apart from planOf as
// codingOfMiss is from codingOf.
__attribute__((noinline)) const FlatPlan& makePlan(
    ElementCoding& coding, const dbFieldDescriptor& element, void* firstElement)
{
    std::unique_ptr<FlatPlan> plan(new FlatPlan);
    planFlat(element, static_cast<const char*>(firstElement), firstElement, *plan);
    plan->plain = plan->plain && plan->storedSize > 0;
    size_t next = 0;
    bool inOrder = plan->plain;
    for (const FlatSlot& slot : plan->slots) {
        inOrder = inOrder && slot.offset == next && slot.type != dbFieldType::Bool;
        next = slot.offset + slot.width;
    }
    plan->storedAsInMemory = inOrder;
    coding.plan = std::move(plan);
    return *coding.plan;
}

inline const FlatPlan& planOf(ElementCoding& coding, const dbFieldDescriptor& element, void* firstElement)
{
    return coding.plan ? *coding.plan : makePlan(coding, element, firstElement);
}

inline uint64_t loadLittleEndian(const uint8_t* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Puts a slot's value from its stored bytes at at: they are its bytes in memory here, one move of
// the slot's width; only a bool is made 0 or 1.
inline void putStoredSlot(const FlatSlot& slot, char* at, const uint8_t* in)
{
    switch (slot.width) {
    case 1:
        if (slot.type == dbFieldType::Bool)
            *reinterpret_cast<bool*>(at) = *in != 0;
        else
            std::memcpy(at, in, 1);
        break;
    case 2:
        std::memcpy(at, in, 2);
        break;
    case 4:
        std::memcpy(at, in, 4);
        break;
    default:
        std::memcpy(at, in, 8);
        break;
    }
}
#endif

inline void storeSlot(const FlatSlot& slot, char* at, uint64_t v)
{
    if (slot.type == dbFieldType::Bool)
        *reinterpret_cast<bool*>(at) = v != 0;
    else if (slot.type == dbFieldType::Reference)
        *reinterpret_cast<dbAnyReference*>(at) = dbAnyReference(static_cast<oid_t>(v));
    else
        dbValueCodec::storeInteger(at, slot.width, static_cast<int64_t>(v));
}

// The value of a slot as the value-by-value coding reads it (readInteger: bools 0 or 1, signed
// values sign-extended); only its low bytes are stored.
inline uint64_t loadSlot(const FlatSlot& slot, const char* at)
{
    if (slot.type == dbFieldType::Bool)
        return *reinterpret_cast<const bool*>(at) ? 1 : 0;
    if (slot.type == dbFieldType::Reference)
        return reinterpret_cast<const dbAnyReference*>(at)->getOid();
    return static_cast<uint64_t>(dbValueCodec::loadInteger(at, slot.width, !slot.isUnsigned));
}

// Appends a text of an array element: its length and its code units, little-endian.
void encodeText(const char16_t* text, std::string& out)
{
    size_t length = 0;
    if (text) {
        while (text[length])
            ++length;
    }
    ValueCodecAppendVarint(length, out);
    if (!length)
        return;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    out.append(reinterpret_cast<const char*>(text), 2 * length);
#else
    for (size_t i = 0; i < length; ++i)
        putLittleEndian(text[i], 2, out);
#endif
}

// Appends an integer slot's value: its low bytes, little-endian (a bool 0 or 1).
void encodeSlot(const FlatSlot& slot, const char* at, std::string& out)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The low bytes of a value are its first bytes in memory here.
    if (slot.type == dbFieldType::Bool)
        out.push_back(*reinterpret_cast<const bool*>(at) ? 1 : 0);
    else
        out.append(at, slot.width);
#else
    putLittleEndian(loadSlot(slot, at), slot.width, out);
#endif
}

// An integer slot's value from the reader's next bytes.
inline void readSlot(const FlatSlot& slot, char* at, BlobReader& reader)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    putStoredSlot(slot, at, reader.take(slot.width));
#else
    storeSlot(slot, at, reader.littleEndian(slot.width));
#endif
}

const char16_t* decodeText(BlobReader& reader, dbStringPool& pool)
{
    const uint64_t length = reader.varint();
    if (length > reader.remaining() / 2)
        BlobReader::fail("array data: text longer than the data");
    const uint8_t* bytes = reader.take(static_cast<size_t>(length) * 2);
    char16_t* text = pool.allocate(static_cast<size_t>(length));
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Most texts inside elements are codes and numbers of a few characters: up to eight of them
    // take two moves of a fixed size that may overlap, not a call of memcpy (bench/region_compile
    // at 10^5 road elements, callgrind: decodeArray 810 -> 783 M instructions).
    char* to = reinterpret_cast<char*>(text);
    const size_t size = static_cast<size_t>(length) * 2;
    if (size > 16) {
        std::memcpy(to, bytes, size);
    } else if (size >= 8) {
        std::memcpy(to, bytes, 8);
        std::memcpy(to + size - 8, bytes + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(to, bytes, 4);
        std::memcpy(to + size - 4, bytes + size - 4, 4);
    } else if (size == 2) {
        std::memcpy(to, bytes, 2);
    }
#else
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
#endif
    return text;
}

void decodeArrayFrom(const dbFieldDescriptor& field, void* array, BlobReader& reader, dbStringPool& pool)
{
    const uint64_t count = reader.varint();
    ElementCoding& coding = codingOf(*field.element);
    // count > remaining / minimumSize without a division (a stored array is far below 2^32 bytes).
    if (count > reader.remaining() || count * coding.minimumSize > reader.remaining())
        BlobReader::fail("array data: element count larger than the data");
    char* first = static_cast<char*>(field.arrayResized(array, static_cast<size_t>(count)));
    if (count == 0)
        return;
    const FlatPlan* plan = &planOf(coding, *field.element, first);
    if (plan->plain) {
        // The count check above made sure that the data holds every element: a plain element takes
        // exactly its minimum size.
        const uint8_t* in = reader.take(static_cast<size_t>(count) * plan->storedSize);
        const ptrdiff_t stride = static_cast<ptrdiff_t>(field.elementSize);
        char* element = first;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (plan->storedAsInMemory && (count == 1 || stride == static_cast<ptrdiff_t>(plan->storedSize))) {
            // References, numbers, coordinates: the elements lie in memory as they are stored.
            std::memcpy(first, in, static_cast<size_t>(count) * plan->storedSize);
            return;
        }
        for (size_t i = 0; i < count; ++i, element += stride) {
            for (const FlatSlot& slot : plan->slots) {
                putStoredSlot(slot, element + slot.offset, in);
                in += slot.width;
            }
        }
#else
        for (size_t i = 0; i < count; ++i, element += stride) {
            for (const FlatSlot& slot : plan->slots) {
                storeSlot(slot, element + slot.offset, loadLittleEndian(in, slot.width));
                in += slot.width;
            }
        }
#endif
        return;
    }
    // Value by value in their order, texts and inner arrays read where they come.
    const ptrdiff_t stride = static_cast<ptrdiff_t>(field.elementSize);
    char* element = first;
    for (size_t i = 0; i < count; ++i, element += stride) {
        for (const FlatSlot& slot : plan->slots) {
            char* at = element + slot.offset;
            if (slot.type == dbFieldType::String)
                *reinterpret_cast<const char16_t**>(at) = decodeText(reader, pool);
            else if (slot.type == dbFieldType::Array)
                decodeArrayFrom(*slot.array, at, reader, pool);
            else
                readSlot(slot, at, reader);
        }
    }
}

} // namespace

int64_t dbValueCodec::readInteger(const dbFieldDescriptor& field, const void* value)
{
    switch (field.type) {
    case dbFieldType::Bool:
        return *static_cast<const bool*>(value) ? 1 : 0;
    case dbFieldType::Int1:
        return loadInteger(value, 1, !field.isUnsigned);
    case dbFieldType::Int2:
        return loadInteger(value, 2, !field.isUnsigned);
    case dbFieldType::Int4:
        return loadInteger(value, 4, !field.isUnsigned);
    case dbFieldType::Int8:
        return loadInteger(value, 8, !field.isUnsigned);
    case dbFieldType::Reference:
        return static_cast<const dbAnyReference*>(value)->getOid();
    default:
        return 0;
    }
}

void dbValueCodec::writeInteger(const dbFieldDescriptor& field, void* value, int64_t v)
{
    switch (field.type) {
    case dbFieldType::Bool:
        *static_cast<bool*>(value) = v != 0;
        break;
    case dbFieldType::Int1:
        storeInteger(value, 1, v);
        break;
    case dbFieldType::Int2:
        storeInteger(value, 2, v);
        break;
    case dbFieldType::Int4:
        storeInteger(value, 4, v);
        break;
    case dbFieldType::Int8:
        storeInteger(value, 8, v);
        break;
    case dbFieldType::Reference:
        *static_cast<dbAnyReference*>(value) = dbAnyReference(static_cast<oid_t>(v));
        break;
    default:
        break;
    }
}

void dbValueCodec::encodeString(const char16_t* text, std::string& out)
{
    out.clear();
    if (!text)
        return;
    size_t length = 0;
    while (text[length])
        ++length;
    // Sized once: two pushes a code unit cost a check of the room each.
    out.resize(2 * length);
    char* to = &out[0];
    for (size_t i = 0; i < length; ++i) {
        to[2 * i] = static_cast<char>(text[i] >> 8);
        to[2 * i + 1] = static_cast<char>(text[i] & 0xFF);
    }
}

const char16_t* dbValueCodec::decodeString(const void* bytes, size_t size, dbStringPool& pool)
{
    if (!bytes || size < 2)
        return dbStringPool::empty();
    const size_t length = size / 2;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    char16_t* text = pool.allocate(length);
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>((in[2 * i] << 8) | in[2 * i + 1]);
    return text;
}

void dbValueCodec::encodeArray(const dbFieldDescriptor& field, const void* array, std::string& out)
{
    const size_t count = field.arrayLength(array);
    ValueCodecAppendVarint(count, out);
    if (count == 0)
        return;
    void* mutableArray = const_cast<void*>(array);
    const char* first = static_cast<const char*>(field.arrayAt(mutableArray, 0));
    const FlatPlan* plan = &planOf(codingOf(*field.element), *field.element, const_cast<char*>(first));
    if (plan->plain) {
        const ptrdiff_t stride = static_cast<ptrdiff_t>(field.elementSize);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (plan->storedAsInMemory && (count == 1 || stride == static_cast<ptrdiff_t>(plan->storedSize))) {
            // Appended as they lie, without a resize that first fills the bytes with zeros.
            out.append(first, count * plan->storedSize);
            return;
        }
#endif
        const size_t start = out.size();
        out.resize(start + count * plan->storedSize);
        char* to = &out[start];
        const char* element = first;
        for (size_t i = 0; i < count; ++i, element += stride) {
            for (const FlatSlot& slot : plan->slots) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                // The low bytes of a value are its first bytes in memory here.
                const char* at = element + slot.offset;
                if (slot.type == dbFieldType::Bool)
                    *to = *reinterpret_cast<const bool*>(at) ? 1 : 0;
                else
                    std::memcpy(to, at, slot.width);
                to += slot.width;
#else
                const uint64_t value = loadSlot(slot, element + slot.offset);
                for (size_t b = 0; b < slot.width; ++b)
                    *to++ = static_cast<char>((value >> (8 * b)) & 0xFF);
#endif
            }
        }
        return;
    }
    // Value by value in their order, texts and inner arrays where they come, as they are read.
    const ptrdiff_t stride = static_cast<ptrdiff_t>(field.elementSize);
    const char* element = first;
    for (size_t i = 0; i < count; ++i, element += stride) {
        for (const FlatSlot& slot : plan->slots) {
            const char* at = element + slot.offset;
            if (slot.type == dbFieldType::String)
                encodeText(*reinterpret_cast<const char16_t* const*>(at), out);
            else if (slot.type == dbFieldType::Array)
                encodeArray(*slot.array, at, out);
            else
                encodeSlot(slot, at, out);
        }
    }
}

void dbValueCodec::decodeArray(
    const dbFieldDescriptor& field, void* array, const void* bytes, size_t size, dbStringPool& pool)
{
    // Most stored arrays are empty: a count of 0 and nothing else.
    if (!bytes || size == 0 || (size == 1 && *static_cast<const uint8_t*>(bytes) == 0)) {
        field.arrayResize(array, 0);
        return;
    }
    BlobReader reader(bytes, size);
    decodeArrayFrom(field, array, reader, pool);
    if (reader.remaining() != 0)
        BlobReader::fail("array data: bytes left after the last element");
}

uint64_t dbValueCodec::storedArrayLength(const void* bytes, size_t size)
{
    if (!bytes || size == 0)
        return 0;
    BlobReader reader(bytes, size);
    return reader.varint();
}

std::string dbValueCodec::signature(const dbFieldDescriptor& field)
{
    switch (field.type) {
    case dbFieldType::Bool:
        return "bool";
    case dbFieldType::Int1:
        return "int1";
    case dbFieldType::Int2:
        return "int2";
    case dbFieldType::Int4:
        return "int4";
    case dbFieldType::Int8:
        return "int8";
    case dbFieldType::String:
        return "string";
    case dbFieldType::Reference:
        return "ref(" + field.referenced()->name + ")";
    case dbFieldType::Rectangle:
        return "rect";
    case dbFieldType::Structure:
        return "struct(" + signature(*field.structure()) + ")";
    case dbFieldType::Array:
        return "array(" + signature(*field.element) + ")";
    }
    return std::string();
}

std::string dbValueCodec::signature(const dbClassDescriptor& cls)
{
    std::string text;
    for (const dbFieldDescriptor& field : cls.fields) {
        if (!text.empty())
            text += ",";
        text += field.name + ":" + signature(field);
    }
    return text;
}
