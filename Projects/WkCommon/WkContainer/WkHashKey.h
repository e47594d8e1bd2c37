#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Hash and equality of map keys. A key type may bring its own HashKey and WkKeysEqual overloads
// (found by argument-dependent lookup where the map is expanded).

// Integer and enumeration keys: the value (cut to the key's width) shifted right by 2, unsigned.
template<class KEY>
inline typename std::enable_if<std::is_integral<KEY>::value || std::is_enum<KEY>::value, uint32_t>::type HashKey(
    KEY key)
{
    typedef typename std::conditional<std::is_enum<KEY>::value, std::underlying_type<KEY>, std::common_type<KEY>>::type
        Underlying;
    typedef typename std::make_unsigned<typename Underlying::type>::type Unsigned;
    return static_cast<uint32_t>(static_cast<Unsigned>(key)) >> 2;
}

// Pointer keys: the address shifted right by 2.
template<class T> inline uint32_t HashKey(T* key)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> 2);
}

// 8-bit C-string keys: h = h * 33 + byte over the bytes, from 0.
inline uint32_t HashKey(const char* key)
{
    uint32_t hash = 0;
    if (key != nullptr) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; p++)
            hash = hash * 33 + *p;
    }
    return hash;
}
inline uint32_t HashKey(char* key)
{
    return HashKey(static_cast<const char*>(key));
}

// Strings: h = h * 33 + unit over the UTF-16 code units, from 0.
inline uint32_t HashKey(const ZtString& key)
{
    uint32_t hash = 0;
    const char16_t* units = key.ToUtf16();
    for (int32_t i = 0, length = key.GetLength(); i < length; i++)
        hash = hash * 33 + units[i];
    return hash;
}

template<class KEY, class ARG_KEY> inline bool WkKeysEqual(const KEY& stored, const ARG_KEY& key)
{
    return stored == key;
}

// C-string keys compare by their text.
inline bool WkKeysEqual(const char* const& stored, const char* const& key)
{
    if (stored == nullptr || key == nullptr)
        return stored == key;
    return std::strcmp(stored, key) == 0;
}
