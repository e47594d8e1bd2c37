#pragma once

#include <cstddef>
#include <cstdint>

// The shared text buffer behind C_Str: a NUL-terminated copy of 8-bit text and the number of
// strings that share it. Its text never changes once it is shared.
class C_StrDescriptor {
public:
    // A copy of str (null counts as empty); count 1.
    explicit C_StrDescriptor(const char* str);
    // At most maxlen characters of str, fewer when str ends before; count 1.
    C_StrDescriptor(const char* str, size_t maxlen);
    C_StrDescriptor(const C_StrDescriptor&) = delete;
    C_StrDescriptor& operator=(const C_StrDescriptor&) = delete;
    virtual ~C_StrDescriptor();

    // Null only when the memory for it could not be had (then length is 0).
    char* text = nullptr;
    uint32_t length = 0;
    uint32_t refCount = 1;

private:
    void init(const char* str, size_t len, const char* where);
};
