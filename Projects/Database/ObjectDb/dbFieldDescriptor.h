#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Field descriptions of the record classes. A record class (and a structure stored inside records)
// lists its stored fields in order with DB_DESCRIBE in its source file; that order is the stored
// order. Members that are not listed are not stored.
//
//   class DbThing {                          // header
//   public:
//       int64_t m_id;
//       const char16_t* m_name;
//       DB_RECORD_CLASS();                   // DB_STRUCT_CLASS() for a structure
//   };
//   DB_DESCRIBE(DbThing, DB_KEY(m_id, dbIndexed), DB_FIELD(m_name))   // source file
//   DB_REGISTER_TABLE(DbThing)
//
// Stored field types: bool, signed and unsigned integers of 1, 2, 4 and 8 bytes, strings
// (const char16_t*, zero-terminated UTF-16), references (dbReference<T>), rectangles (dbRectangle),
// structures (classes with DB_STRUCT_CLASS or DB_RECORD_CLASS) and arrays (dbArray<E>) of any of these.

enum dbIndexFlags { dbIndexed = 1 };

enum class dbFieldType : uint8_t { Bool, Int1, Int2, Int4, Int8, String, Reference, Rectangle, Structure, Array };

struct dbClassDescriptor;

struct dbFieldDescriptor {
    std::string name;
    dbFieldType type = dbFieldType::Int4;
    bool isUnsigned = false;
    int indexFlags = 0;
    // The field inside its owner (a record or a structure); null for an array element, whose
    // address is given by the array.
    void* (*access)(void* owner) = nullptr;
    // Structure: the class of the structure. Reference: the class of the referenced table.
    const dbClassDescriptor* (*structure)() = nullptr;
    const dbClassDescriptor* (*referenced)() = nullptr;
    // Array: the element and the operations on the array object.
    std::shared_ptr<const dbFieldDescriptor> element;
    size_t (*arrayLength)(const void* array) = nullptr;
    void* (*arrayAt)(void* array, size_t index) = nullptr;
    void (*arrayResize)(void* array, size_t count) = nullptr;
    // Resizes the array and gives its first element (null when empty), and the bytes from one
    // element to the next: a decoded array takes one call, not a resize and two look-ups of elements
    // (bench/region_compile at 10^5 road elements, callgrind: decodeArray 841 -> 810 M instructions).
    void* (*arrayResized)(void* array, size_t count) = nullptr;
    size_t elementSize = 0;

    void* address(void* owner) const { return access ? access(owner) : owner; }
    bool isScalar() const;
    // Number of bytes of an integer field (1 for bool).
    size_t width() const;
};

struct dbClassDescriptor {
    std::string name;
    std::vector<dbFieldDescriptor> fields;
    void* (*create)() = nullptr;
    void (*destroy)(void* object) = nullptr;

    const dbFieldDescriptor* findField(const std::string& fieldName) const;
};

template<class T> const dbClassDescriptor* dbClassOf()
{
    return &T::dbDescribe();
}

// How a C++ member type is stored. erase() gives the address under which the layer reads and writes
// the value (a reference is read through dbAnyReference).
template<class M, class Enable = void> struct dbFieldTraits;

template<class T, dbFieldType Type, bool Unsigned> struct dbScalarFieldTraits {
    static void describe(dbFieldDescriptor& field)
    {
        field.type = Type;
        field.isUnsigned = Unsigned;
    }
    static void* erase(T* value) { return value; }
};

template<> struct dbFieldTraits<bool> : dbScalarFieldTraits<bool, dbFieldType::Bool, false> {
};
template<> struct dbFieldTraits<int8_t> : dbScalarFieldTraits<int8_t, dbFieldType::Int1, false> {
};
template<> struct dbFieldTraits<uint8_t> : dbScalarFieldTraits<uint8_t, dbFieldType::Int1, true> {
};
template<> struct dbFieldTraits<int16_t> : dbScalarFieldTraits<int16_t, dbFieldType::Int2, false> {
};
template<> struct dbFieldTraits<uint16_t> : dbScalarFieldTraits<uint16_t, dbFieldType::Int2, true> {
};
template<> struct dbFieldTraits<int32_t> : dbScalarFieldTraits<int32_t, dbFieldType::Int4, false> {
};
template<> struct dbFieldTraits<uint32_t> : dbScalarFieldTraits<uint32_t, dbFieldType::Int4, true> {
};
template<> struct dbFieldTraits<int64_t> : dbScalarFieldTraits<int64_t, dbFieldType::Int8, false> {
};
template<> struct dbFieldTraits<uint64_t> : dbScalarFieldTraits<uint64_t, dbFieldType::Int8, true> {
};
template<> struct dbFieldTraits<const char16_t*> : dbScalarFieldTraits<const char16_t*, dbFieldType::String, false> {
};
template<> struct dbFieldTraits<dbRectangle> : dbScalarFieldTraits<dbRectangle, dbFieldType::Rectangle, false> {
};

template<class T> struct dbFieldTraits<dbReference<T>> {
    static void describe(dbFieldDescriptor& field)
    {
        field.type = dbFieldType::Reference;
        field.referenced = &dbClassOf<T>;
    }
    static void* erase(dbReference<T>* value) { return static_cast<dbAnyReference*>(value); }
};

template<class S> struct dbFieldTraits<S, std::void_t<decltype(S::dbDescribe())>> {
    static void describe(dbFieldDescriptor& field)
    {
        field.type = dbFieldType::Structure;
        field.structure = &dbClassOf<S>;
    }
    static void* erase(S* value) { return value; }
};

template<class E> struct dbFieldTraits<dbArray<E>> {
    static void describe(dbFieldDescriptor& field)
    {
        field.type = dbFieldType::Array;
        auto element = std::make_shared<dbFieldDescriptor>();
        element->name = field.name;
        dbFieldTraits<E>::describe(*element);
        field.element = element;
        field.arrayLength = [](const void* array) -> size_t { return static_cast<const dbArray<E>*>(array)->length(); };
        field.arrayAt = [](void* array, size_t index) -> void* {
            return dbFieldTraits<E>::erase(&(*static_cast<dbArray<E>*>(array))[index]);
        };
        field.arrayResize = [](void* array, size_t count) { static_cast<dbArray<E>*>(array)->resize(count); };
        field.arrayResized = [](void* array, size_t count) -> void* {
            dbArray<E>& items = *static_cast<dbArray<E>*>(array);
            items.resize(count);
            return count ? dbFieldTraits<E>::erase(items.data()) : nullptr;
        };
        field.elementSize = sizeof(E);
    }
    static void* erase(dbArray<E>* value) { return value; }
};

template<class P> struct dbMemberPointer;

template<class C, class M> struct dbMemberPointer<M C::*> {
    using Class = C;
    using Member = M;
};

template<auto MemberPointer> dbFieldDescriptor dbDescribeField(const char* name, int indexFlags)
{
    using Class = typename dbMemberPointer<decltype(MemberPointer)>::Class;
    using Member = typename dbMemberPointer<decltype(MemberPointer)>::Member;
    dbFieldDescriptor field;
    field.name = name;
    field.indexFlags = indexFlags;
    dbFieldTraits<Member>::describe(field);
    field.access = [](void* owner) -> void* {
        return dbFieldTraits<Member>::erase(&(static_cast<Class*>(owner)->*MemberPointer));
    };
    return field;
}

template<class C> dbClassDescriptor dbMakeClassDescriptor(const char* name, std::vector<dbFieldDescriptor> fields)
{
    dbClassDescriptor descriptor;
    descriptor.name = name;
    descriptor.fields = std::move(fields);
    descriptor.create = []() -> void* { return new C(); };
    descriptor.destroy = [](void* object) { delete static_cast<C*>(object); };
    return descriptor;
}

class dbTableDescriptor;

#define DB_STRUCT_CLASS() static const dbClassDescriptor& dbDescribe()
#define DB_RECORD_CLASS()                                                                                              \
    static const dbClassDescriptor& dbDescribe();                                                                      \
    static dbTableDescriptor& dbTable()

#define DB_DESCRIBE(Class, ...)                                                                                        \
    const dbClassDescriptor& Class::dbDescribe()                                                                       \
    {                                                                                                                  \
        using dbSelf = Class;                                                                                          \
        static const dbClassDescriptor descriptor = dbMakeClassDescriptor<Class>(#Class, { __VA_ARGS__ });             \
        return descriptor;                                                                                             \
    }

#define DB_FIELD(field) dbDescribeField<&dbSelf::field>(#field, 0)
#define DB_KEY(field, flags) dbDescribeField<&dbSelf::field>(#field, flags)
