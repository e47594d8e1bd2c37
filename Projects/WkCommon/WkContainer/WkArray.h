#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

// The array that owns its lock object: the lock pointer always refers to the own member, also after
// copying and assignment.
template<class TYPE, class ARG_TYPE = const TYPE&, class LOCK = WkNullLocking, class STORAGE = WkHeapStorage>
class WkArray : public WkArrayExtL<TYPE, ARG_TYPE, LOCK, STORAGE> {
    typedef WkArrayExtL<TYPE, ARG_TYPE, LOCK, STORAGE> Base;

public:
    WkArray()
        : Base(&m_lock)
    {
    }
    WkArray(const WkArray& src)
        : Base(src)
    {
        this->m_pLock = &m_lock;
    }
    WkArray& operator=(const WkArray& src)
    {
        Base::operator=(src);
        this->m_pLock = &m_lock;
        return *this;
    }
    ~WkArray() override { }

protected:
    LOCK m_lock;
};
