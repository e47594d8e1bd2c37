#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkHashKey.h"
#include "Projects/WkCommon/WkContainer/WkPlex.h"
#include "Projects/WkCommon/WkPolicies/WkNullLocking.h"
#include "Projects/WkCommon/WkPolicies/WkObjectExtL.h"

#include <cstdint>
#include <new>

// Hash map of the common library. The bucket table has a fixed size (17 unless InitHashTable sets
// another before the first insertion) and is never resized by the map. Associations come from
// WkPlex blocks of block size entries through a free list. A new key goes to the head of its
// bucket's chain; iteration visits the buckets in ascending order and each chain from its head.
//
// Failed checks are reported to the assertion handler; the operation then leaves safely.
template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class LOCK = WkNullLocking>
class WkMapExtL : public WkObjectExtL<LOCK> {
public:
    struct CAssoc {
        CAssoc* pNext;
        uint32_t nHashValue; // bucket index
        KEY key;
        VALUE value;
    };
    // An association pointer; BeforeStartPosition() before the first one, null at the end.
    typedef CAssoc* Position;

    static Position BeforeStartPosition() { return reinterpret_cast<Position>(static_cast<intptr_t>(-1)); }

    explicit WkMapExtL(LOCK* lock = nullptr, int32_t blockSize = 10, uint32_t hashTableSize = 17)
        : WkObjectExtL<LOCK>(lock)
        , m_nHashTableSize(hashTableSize)
        , m_nBlockSize(blockSize)
    {
        if (blockSize < 1) {
            WK_ASSERTION_FAILED();
            m_nBlockSize = 10;
        }
        if (hashTableSize == 0) {
            WK_ASSERTION_FAILED();
            m_nHashTableSize = 17;
        }
    }
    WkMapExtL(const WkMapExtL& src)
        : WkObjectExtL<LOCK>(src.m_pLock)
        , m_nHashTableSize(src.m_nHashTableSize)
        , m_nBlockSize(src.m_nBlockSize)
    {
        *this = src;
    }
    ~WkMapExtL() override
    {
        RemoveAll();
        if (m_nCount != 0)
            WK_ASSERTION_FAILED();
    }

    int32_t GetCount() const { return m_nCount; }
    int32_t GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    uint32_t GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets of an empty map; allocNow allocates the (empty) table at once.
    void InitHashTable(uint32_t hashSize, bool allocNow = true)
    {
        if (m_nCount != 0 || hashSize == 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        if (allocNow)
            m_pHashTable = new CAssoc*[hashSize]();
        m_nHashTableSize = hashSize;
    }

    // The key's value; a missing key is inserted with a default (zero for plain values) value.
    VALUE& operator[](ARG_KEY key)
    {
        uint32_t bucket = 0;
        CAssoc* assoc = GetAssocAt(key, bucket);
        if (assoc != nullptr)
            return assoc->value;
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize, true);
        assoc = NewAssoc();
        if (m_pHashTable == nullptr || assoc == nullptr)
            return ScratchValue();
        assoc->nHashValue = bucket;
        assoc->key = key;
        assoc->pNext = m_pHashTable[bucket];
        m_pHashTable[bucket] = assoc;
        return assoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    // True with the value when the key is present; the value is left alone otherwise.
    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        uint32_t bucket = 0;
        CAssoc* assoc = GetAssocAt(key, bucket);
        if (assoc == nullptr)
            return false;
        value = assoc->value;
        return true;
    }

    // The key's association or null; bucket receives the key's bucket index in either case.
    CAssoc* GetAssocAt(ARG_KEY key, uint32_t& bucket) const
    {
        bucket = HashKey(key) % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* assoc = m_pHashTable[bucket]; assoc != nullptr; assoc = assoc->pNext) {
            if (WkKeysEqual(assoc->key, key))
                return assoc;
        }
        return nullptr;
    }

    // Removes the key; true when it was present.
    bool RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return false;
        uint32_t bucket = HashKey(key) % m_nHashTableSize;
        CAssoc** link = &m_pHashTable[bucket];
        for (CAssoc* assoc = *link; assoc != nullptr; link = &assoc->pNext, assoc = assoc->pNext) {
            if (WkKeysEqual(assoc->key, key)) {
                *link = assoc->pNext;
                FreeAssoc(assoc);
                return true;
            }
        }
        return false;
    }

    // Destroys all keys and values and frees the table and all blocks.
    void RemoveAll()
    {
        if (m_pHashTable != nullptr) {
            for (uint32_t bucket = 0; bucket < m_nHashTableSize; bucket++) {
                for (CAssoc* assoc = m_pHashTable[bucket]; assoc != nullptr; assoc = assoc->pNext) {
                    assoc->key.~KEY();
                    assoc->value.~VALUE();
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        m_pFreeList = nullptr;
        if (m_pBlocks != nullptr) {
            m_pBlocks->FreeDataChain();
            m_pBlocks = nullptr;
        }
    }

    // BeforeStartPosition() for a map with associations, null for an empty one.
    Position GetStartPosition() const { return m_nCount == 0 ? nullptr : BeforeStartPosition(); }

    // Stores the association at pos in assoc and advances pos (null after the last one).
    void GetNextAssoc(Position& pos, CAssoc*& assoc) const
    {
        assoc = nullptr;
        if (m_pHashTable == nullptr || pos == nullptr) {
            WK_ASSERTION_FAILED();
            pos = nullptr;
            return;
        }
        CAssoc* current = pos;
        if (current == BeforeStartPosition()) {
            current = FirstInBucketsFrom(0);
            if (current == nullptr) {
                WK_ASSERTION_FAILED();
                pos = nullptr;
                return;
            }
        }
        CAssoc* next = current->pNext;
        if (next == nullptr)
            next = FirstInBucketsFrom(current->nHashValue + 1);
        pos = next;
        assoc = current;
    }

    void GetNextAssoc(Position& pos, KEY& key, VALUE& value) const
    {
        CAssoc* assoc = nullptr;
        GetNextAssoc(pos, assoc);
        if (assoc != nullptr) {
            key = assoc->key;
            value = assoc->value;
        }
    }

    // Takes the source's lock pointer and a copy of all its pairs.
    WkMapExtL& operator=(const WkMapExtL& src)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return *this;
        }
        this->m_pLock = src.m_pLock;
        RemoveAll();
        src.m_nextPosition = src.GetStartPosition();
        while (src.m_nextPosition != nullptr) {
            src.GetNextAssoc(src.m_nextPosition, src.m_pCurrentAssoc);
            if (src.m_pCurrentAssoc != nullptr)
                (*this)[src.m_pCurrentAssoc->key] = src.m_pCurrentAssoc->value;
        }
        return *this;
    }

protected:
    CAssoc** m_pHashTable = nullptr;
    uint32_t m_nHashTableSize;
    int32_t m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    WkPlex* m_pBlocks = nullptr;
    int32_t m_nBlockSize;
    // The map's own iteration, used when it is the source of an assignment.
    mutable CAssoc* m_pCurrentAssoc = nullptr;
    mutable Position m_nextPosition = nullptr;

private:
    CAssoc* FirstInBucketsFrom(uint32_t bucket) const
    {
        for (; bucket < m_nHashTableSize; bucket++) {
            if (m_pHashTable[bucket] != nullptr)
                return m_pHashTable[bucket];
        }
        return nullptr;
    }

    CAssoc* NewAssoc()
    {
        if (m_pFreeList == nullptr) {
            WkPlex* block = WkPlex::Create(m_pBlocks, static_cast<size_t>(m_nBlockSize), sizeof(CAssoc));
            if (block != nullptr) {
                CAssoc* assoc = static_cast<CAssoc*>(block->data()) + (m_nBlockSize - 1);
                for (int32_t i = m_nBlockSize - 1; i >= 0; i--, assoc--) {
                    assoc->pNext = m_pFreeList;
                    m_pFreeList = assoc;
                }
            }
            if (m_pFreeList == nullptr) {
                WK_ASSERTION_FAILED();
                return nullptr;
            }
        }
        CAssoc* assoc = m_pFreeList;
        m_pFreeList = m_pFreeList->pNext;
        m_nCount++;
        if (m_nCount <= 0)
            WK_ASSERTION_FAILED();
        ::new (static_cast<void*>(&assoc->key)) KEY();
        ::new (static_cast<void*>(&assoc->value)) VALUE();
        return assoc;
    }

    void FreeAssoc(CAssoc* assoc)
    {
        assoc->key.~KEY();
        assoc->value.~VALUE();
        assoc->pNext = m_pFreeList;
        m_pFreeList = assoc;
        m_nCount--;
        if (m_nCount < 0)
            WK_ASSERTION_FAILED();
    }

    static VALUE& ScratchValue()
    {
        static thread_local VALUE scratch;
        scratch.~VALUE();
        ::new (static_cast<void*>(&scratch)) VALUE();
        return scratch;
    }
};
