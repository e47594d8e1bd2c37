#pragma once

#include "Projects/WkCommon/WkContainer/WkListExtL.h"

// The list that owns its lock object; its lock cannot be replaced (SetLock is reported and ignored).
template<class TYPE, class ARG_TYPE = const TYPE&, class LOCK = WkNullLocking>
class WkList : public WkListExtL<TYPE, ARG_TYPE, LOCK> {
    typedef WkListExtL<TYPE, ARG_TYPE, LOCK> Base;

public:
    explicit WkList(int32_t blockSize = 10)
        : Base(&m_lock, blockSize)
    {
    }
    WkList(const WkList& src)
        : Base(src)
    {
        this->m_pLock = &m_lock;
    }
    WkList& operator=(const WkList& src)
    {
        Base::operator=(src);
        this->m_pLock = &m_lock;
        return *this;
    }
    ~WkList() override { }

    void SetLock(LOCK*) override { WK_ASSERTION_FAILED(); }

protected:
    LOCK m_lock;
};
