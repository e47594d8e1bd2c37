#pragma once

#include <cstdint>

// Base of the sub-configurations of a format configuration set: reference counted, 1 at
// creation; Release destroys the object when the count reaches 0.
class OnBFormatConfigBase {
public:
    OnBFormatConfigBase() = default;
    virtual ~OnBFormatConfigBase() { }
    OnBFormatConfigBase(const OnBFormatConfigBase&) = delete;
    OnBFormatConfigBase& operator=(const OnBFormatConfigBase&) = delete;

    void AddRef() { m_refCount++; }
    void Release()
    {
        if (--m_refCount == 0)
            delete this;
    }
    uint32_t GetRefCount() const { return m_refCount; }

private:
    uint32_t m_refCount = 1;
};
