/*
 * Both constructors measure the text, counting null as length 0, and pass it to init, which
 * allocates, copies and terminates it.
 */
#include "geometry/containers/C_StrDescriptor.h"

#include "geometry/base/ErrorReporting.h"

#include <cstring>
#include <new>

void C_StrDescriptor::init(const char* str, size_t len, const char* where)
{
    // The length is kept in 32 bits.
    if (len < UINT32_MAX)
        text = new (std::nothrow) char[len + 1];
    // Reached when the length is too large as well as when the allocation fails; length then stays
    // 0.
    if (!text) {
        reportError(7, where, "expr");
        return;
    }
    // With len 0, str may be null, which memcpy must not be given.
    if (len > 0)
        std::memcpy(text, str, len);
    text[len] = '\0';
    length = static_cast<uint32_t>(len);
}

C_StrDescriptor::C_StrDescriptor(const char* str)
{
    init(str, str ? std::strlen(str) : 0, "C_StrDescriptor(const char* str)");
}

C_StrDescriptor::C_StrDescriptor(const char* str, size_t maxlen)
{
    init(str, str ? strnlen(str, maxlen) : 0, "C_StrDescriptor(const char* str, size_t maxlen)");
}

C_StrDescriptor::~C_StrDescriptor()
{
    if (!text)
        reportError(7, "~C_StrDescriptor()", "expr");
    delete[] text;
}
