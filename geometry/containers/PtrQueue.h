#pragma once

#include "geometry/containers/PtrListNode.h"

// A first-in first-out work list of pointers that it does not own. Released nodes go to a free list
// (taken from its head, returned to its tail) and are deleted only with the queue, so a queue that
// is filled and emptied many times allocates only up to its largest size.
class PtrQueue {
public:
    PtrQueue() = default;
    // Appends the other's items in order.
    PtrQueue(const PtrQueue& other);
    PtrQueue& operator=(const PtrQueue& other);
    ~PtrQueue();

    int getCount() const { return count; }

    // The node that holds the item, or null (nothing appended) when the memory cannot be had.
    PtrListNode* append(void* item);
    // The first item, or null when the queue is empty. A stored null comes back as null too, so
    // test the count first.
    void* takeFirst();
    void clear();

private:
    PtrListNode* takeNode();
    void releaseNode(PtrListNode* node);

    PtrListNode* freeHead = nullptr;
    PtrListNode* freeTail = nullptr;
    PtrListNode* first = nullptr;
    PtrListNode* last = nullptr;
    int count = 0;
};
