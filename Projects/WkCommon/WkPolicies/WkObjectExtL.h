#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// Base of the containers: holds a pointer to an external lock object of the policy LOCK (a class
// with Lock and Unlock). The lock is not owned and may be null; locking without one is reported.
template<class LOCK> class WkObjectExtL {
public:
    explicit WkObjectExtL(LOCK* lock = nullptr)
        : m_pLock(lock)
    {
    }
    WkObjectExtL(const WkObjectExtL& other)
        : m_pLock(other.m_pLock)
    {
    }
    WkObjectExtL& operator=(const WkObjectExtL& other)
    {
        m_pLock = other.m_pLock;
        return *this;
    }
    virtual ~WkObjectExtL() { }

    virtual void SetLock(LOCK* lock) { m_pLock = lock; }
    virtual LOCK* GetLock() const { return m_pLock; }

    void Lock() const
    {
        if (m_pLock == nullptr) {
            WK_ASSERTION_FAILED();
            return;
        }
        m_pLock->Lock();
    }
    void Unlock() const
    {
        if (m_pLock == nullptr) {
            WK_ASSERTION_FAILED();
            return;
        }
        m_pLock->Unlock();
    }

protected:
    LOCK* m_pLock;
};
