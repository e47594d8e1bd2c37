#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkPlex.h"
#include "Projects/WkCommon/WkPolicies/WkNullLocking.h"
#include "Projects/WkCommon/WkPolicies/WkObjectExtL.h"

#include <cstdint>
#include <new>

// Doubly linked list of the common library. Nodes come from WkPlex blocks through a free list; a
// node holds the element first, so a node pointer is also a pointer to its element. When a removal
// empties the list, all its blocks are freed.
//
// Failed checks (reading or removing from an empty list, self-assignment) are reported to the
// assertion handler; the operation then leaves safely (a scratch element stands in for a missing one).
template<class TYPE, class ARG_TYPE = const TYPE&, class LOCK = WkNullLocking>
class WkListExtL : public WkObjectExtL<LOCK> {
public:
    struct CNode {
        TYPE data;
        CNode* pNext;
        CNode* pPrev;
    };
    // A node pointer; null past the end.
    typedef CNode* Position;

    explicit WkListExtL(LOCK* lock = nullptr, int32_t blockSize = 10)
        : WkObjectExtL<LOCK>(lock)
        , m_nBlockSize(blockSize)
    {
        if (blockSize < 1) {
            WK_ASSERTION_FAILED();
            m_nBlockSize = 10;
        }
    }
    WkListExtL(const WkListExtL& src)
        : WkObjectExtL<LOCK>(src.m_pLock)
        , m_nBlockSize(src.m_nBlockSize)
    {
        *this = src;
    }
    ~WkListExtL() override
    {
        RemoveAll();
        if (m_nCount != 0)
            WK_ASSERTION_FAILED();
    }

    int32_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pNodeHead ? m_pNodeHead->data : Missing(); }
    const TYPE& GetHead() const { return m_pNodeHead ? m_pNodeHead->data : Missing(); }
    TYPE& GetTail() { return m_pNodeTail ? m_pNodeTail->data : Missing(); }
    const TYPE& GetTail() const { return m_pNodeTail ? m_pNodeTail->data : Missing(); }

    // Appends a copy of the element; returns its node.
    Position AddTail(ARG_TYPE newElement)
    {
        CNode* node = NewNode(m_pNodeTail, nullptr);
        if (node == nullptr)
            return nullptr;
        node->data = newElement;
        if (m_pNodeTail != nullptr)
            m_pNodeTail->pNext = node;
        else
            m_pNodeHead = node;
        m_pNodeTail = node;
        return node;
    }

    TYPE RemoveHead()
    {
        if (m_pNodeHead == nullptr) {
            WK_ASSERTION_FAILED();
            return TYPE();
        }
        TYPE element = m_pNodeHead->data;
        RemoveAt(m_pNodeHead);
        return element;
    }

    TYPE RemoveTail()
    {
        if (m_pNodeTail == nullptr) {
            WK_ASSERTION_FAILED();
            return TYPE();
        }
        TYPE element = m_pNodeTail->data;
        RemoveAt(m_pNodeTail);
        return element;
    }

    // Unlinks and frees the node at pos (a node of this list).
    void RemoveAt(Position pos)
    {
        if (pos == nullptr || m_nCount == 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (pos == m_pNodeHead)
            m_pNodeHead = pos->pNext;
        else
            pos->pPrev->pNext = pos->pNext;
        if (pos == m_pNodeTail)
            m_pNodeTail = pos->pPrev;
        else
            pos->pNext->pPrev = pos->pPrev;
        FreeNode(pos);
    }

    Position GetHeadPosition() const { return m_pNodeHead; }
    Position GetTailPosition() const { return m_pNodeTail; }

    // The element at pos; pos moves to the next node (null after the tail).
    TYPE& GetNext(Position& pos) const
    {
        if (pos == nullptr)
            return Missing();
        CNode* node = pos;
        pos = node->pNext;
        return node->data;
    }

    // Destroys all elements and frees all blocks.
    void RemoveAll()
    {
        for (CNode* node = m_pNodeHead; node != nullptr; node = node->pNext)
            node->data.~TYPE();
        m_nCount = 0;
        m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
        if (m_pBlocks != nullptr) {
            m_pBlocks->FreeDataChain();
            m_pBlocks = nullptr;
        }
    }

    // Takes the source's lock pointer and a copy of its elements, in order.
    WkListExtL& operator=(const WkListExtL& src)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return *this;
        }
        this->m_pLock = src.m_pLock;
        RemoveAll();
        src.m_nextNode = src.m_pNodeHead;
        while (src.m_nextNode != nullptr) {
            src.m_pLastNode = src.m_nextNode;
            src.m_nextNode = src.m_nextNode->pNext;
            AddTail(src.m_pLastNode->data);
        }
        return *this;
    }

protected:
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int32_t m_nCount = 0;
    CNode* m_pNodeFree = nullptr;
    WkPlex* m_pBlocks = nullptr;
    int32_t m_nBlockSize;
    // The list's own iteration, used when it is the source of an assignment.
    mutable CNode* m_pLastNode = nullptr;
    mutable CNode* m_nextNode = nullptr;

private:
    CNode* NewNode(CNode* prev, CNode* next)
    {
        if (m_pNodeFree == nullptr) {
            WkPlex* block = WkPlex::Create(m_pBlocks, static_cast<size_t>(m_nBlockSize), sizeof(CNode));
            if (block != nullptr) {
                CNode* node = static_cast<CNode*>(block->data()) + (m_nBlockSize - 1);
                for (int32_t i = m_nBlockSize - 1; i >= 0; i--, node--) {
                    node->pNext = m_pNodeFree;
                    m_pNodeFree = node;
                }
            }
            if (m_pNodeFree == nullptr) {
                WK_ASSERTION_FAILED();
                return nullptr;
            }
        }
        CNode* node = m_pNodeFree;
        m_pNodeFree = m_pNodeFree->pNext;
        node->pPrev = prev;
        node->pNext = next;
        m_nCount++;
        if (m_nCount <= 0)
            WK_ASSERTION_FAILED();
        ::new (static_cast<void*>(&node->data)) TYPE();
        return node;
    }

    void FreeNode(CNode* node)
    {
        node->data.~TYPE();
        node->pNext = m_pNodeFree;
        m_pNodeFree = node;
        m_nCount--;
        if (m_nCount < 0)
            WK_ASSERTION_FAILED();
        if (m_nCount == 0)
            RemoveAll();
    }

    // Reports reading an element that is not there and yields a default scratch element.
    static TYPE& Missing()
    {
        WK_ASSERTION_FAILED();
        static thread_local TYPE scratch;
        scratch.~TYPE();
        ::new (static_cast<void*>(&scratch)) TYPE();
        return scratch;
    }
};
