/*
 * Each helper tests for null before it reads the text, so optional text fields can be passed as
 * they are.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"

uint32_t DbTextLength(const char16_t* text)
{
    uint32_t length = 0;
    if (text) {
        while (text[length])
            ++length;
    }
    return length;
}

std::u16string DbTextOf(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

ZtString DbTextToZt(const char16_t* text)
{
    return text ? ZtString::FromUtf16(text) : ZtString();
}
