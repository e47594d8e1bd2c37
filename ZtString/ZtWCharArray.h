#pragma once

#include "ZtString/ZtStringExport.h"

class ZtString;

// A reference-counted, 0-terminated copy of a string's UTF-16 units, for calls that take
// wide-character strings. The block (a 32-bit count, the units, a 0 unit) comes from the library's
// pool.
// The count is not atomic: arrays sharing a block belong to one thread.
class ZTSTRING_EXPORT ZtWCharArray {
public:
    ZtWCharArray();
    ZtWCharArray(const ZtWCharArray& other);
    ~ZtWCharArray();

    ZtWCharArray& operator=(const ZtWCharArray& other);

    // The first unit, or null when the array has no block.
    const char16_t* GetData() const;

    static ZtWCharArray FromZtString(const ZtString& s);

private:
    void Release();

    int32_t* m_block;
};
