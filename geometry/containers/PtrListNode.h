#pragma once

// A node of the work lists PtrQueue and PtrStack.
struct PtrListNode {
    PtrListNode* next = nullptr;
    void* item = nullptr;
};
