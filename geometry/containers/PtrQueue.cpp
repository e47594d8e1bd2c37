/*
 * Keeps two singly linked chains: the queued nodes from first to last, and the spare nodes from
 * freeHead to freeTail. append takes a spare node before it allocates one, and takeFirst hands the
 * emptied node back to the spare chain. The destructor relies on this: clear moves the queued
 * nodes over, so deleting the spare chain frees them too.
 */
#include "geometry/containers/PtrQueue.h"

#include <new>

PtrQueue::PtrQueue(const PtrQueue& other)
{
    for (PtrListNode* node = other.first; node; node = node->next)
        append(node->item);
}

PtrQueue& PtrQueue::operator=(const PtrQueue& other)
{
    if (this == &other)
        return *this;
    // The old nodes become spares here, and the appends below use them up before allocating.
    if (count > 0)
        clear();
    for (PtrListNode* node = other.first; node; node = node->next)
        append(node->item);
    return *this;
}

PtrQueue::~PtrQueue()
{
    clear();
    while (freeHead) {
        PtrListNode* next = freeHead->next;
        delete freeHead;
        freeHead = next;
    }
}

PtrListNode* PtrQueue::takeNode()
{
    PtrListNode* node = freeHead;
    if (node) {
        freeHead = node->next;
        // releaseNode tests freeTail, so a stale tail would link the next spare behind a node in
        // use.
        if (!freeHead)
            freeTail = nullptr;
        node->next = nullptr;
        return node;
    }
    return new (std::nothrow) PtrListNode;
}

void PtrQueue::releaseNode(PtrListNode* node)
{
    node->next = nullptr;
    node->item = nullptr;
    if (freeTail)
        freeTail->next = node;
    else
        freeHead = node;
    freeTail = node;
}

PtrListNode* PtrQueue::append(void* item)
{
    PtrListNode* node = takeNode();
    if (!node)
        return nullptr;
    node->item = item;
    if (last)
        last->next = node;
    else
        first = node;
    last = node;
    ++count;
    return node;
}

void* PtrQueue::takeFirst()
{
    if (!first)
        return nullptr;
    PtrListNode* node = first;
    first = node->next;
    if (!first)
        last = nullptr;
    // Read before the release, which nulls the node's item.
    void* item = node->item;
    releaseNode(node);
    --count;
    return item;
}

void PtrQueue::clear()
{
    while (count > 0 && first)
        takeFirst();
    first = last = nullptr;
    count = 0;
}
