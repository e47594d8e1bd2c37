#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

// Reference-counted pointer: a separately allocated counter shared by all copies and the object.
// The last release deletes the object through its virtual destructor. Not thread-safe.
//
// Dereferencing a null pointer is reported to the assertion handler and then throws
// std::logic_error, since there is no object to go on with.
// GCC 12 cannot tell a released counter from the one a pointer holds afterwards and warns about a
// use after free where there is none.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

template<class T> class WkSmartPtr {
public:
    WkSmartPtr() = default;
    WkSmartPtr(T* object)
        : m_pCount(object ? new int32_t(1) : nullptr)
        , m_pObject(object)
    {
    }
    WkSmartPtr(const WkSmartPtr& other)
        : m_pCount(other.m_pCount)
        , m_pObject(other.m_pObject)
    {
        if (m_pCount != nullptr)
            ++*m_pCount;
    }
    ~WkSmartPtr() { Release(); }

    WkSmartPtr& operator=(const WkSmartPtr& other)
    {
        WkSmartPtr copy(other);
        std::swap(m_pCount, copy.m_pCount);
        std::swap(m_pObject, copy.m_pObject);
        return *this;
    }

    T* operator->() { return Checked(); }
    const T* operator->() const { return Checked(); }
    T& operator*() { return *Checked(); }
    const T& operator*() const { return *Checked(); }

    T* Get() const { return m_pObject; }
    bool IsNull() const { return m_pObject == nullptr; }
    int32_t GetRefCount() const { return m_pCount ? *m_pCount : 0; }

    bool operator==(const WkSmartPtr& other) const { return m_pObject == other.m_pObject; }
    bool operator!=(const WkSmartPtr& other) const { return m_pObject != other.m_pObject; }

private:
    T* Checked() const
    {
        if (m_pObject == nullptr) {
            WK_ASSERTION_FAILED();
            throw std::logic_error("WkSmartPtr: access through a null pointer");
        }
        return m_pObject;
    }

    void Release()
    {
        int32_t* count = m_pCount;
        T* object = m_pObject;
        m_pCount = nullptr;
        m_pObject = nullptr;
        if (count != nullptr && --*count < 1) {
            delete count;
            delete object;
        }
    }

    int32_t* m_pCount = nullptr;
    T* m_pObject = nullptr;
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
