#pragma once

#include "geometry/containers/PtrListNode.h"

// A last-in first-out work list of pointers that it does not own; nodes are recycled as in
// PtrQueue.
class PtrStack {
public:
    PtrStack() = default;
    PtrStack(const PtrStack&) = delete;
    PtrStack& operator=(const PtrStack&) = delete;
    ~PtrStack();

    int getCount() const { return count; }

    // The node that holds the item, or null (nothing pushed) when the memory cannot be had.
    PtrListNode* push(void* item);
    // The top item, or null when the stack is empty. A stored null comes back as null too, so test
    // the count first.
    void* pop();
    void clear();

private:
    PtrListNode* freeHead = nullptr;
    PtrListNode* freeTail = nullptr;
    PtrListNode* top = nullptr;
    int count = 0;
};
