#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

// The map that owns its lock object; its lock cannot be replaced (SetLock is reported and ignored).
template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class LOCK = WkNullLocking>
class WkMap : public WkMapExtL<KEY, ARG_KEY, VALUE, ARG_VALUE, LOCK> {
    typedef WkMapExtL<KEY, ARG_KEY, VALUE, ARG_VALUE, LOCK> Base;

public:
    explicit WkMap(int32_t blockSize = 10, uint32_t hashTableSize = 17)
        : Base(&m_lock, blockSize, hashTableSize)
    {
    }
    WkMap(const WkMap& src)
        : Base(src)
    {
        this->m_pLock = &m_lock;
    }
    WkMap& operator=(const WkMap& src)
    {
        Base::operator=(src);
        this->m_pLock = &m_lock;
        return *this;
    }
    ~WkMap() override { }

    void SetLock(LOCK*) override { WK_ASSERTION_FAILED(); }

protected:
    LOCK m_lock;
};
