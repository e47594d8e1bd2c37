#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>
#include <new>

// Block allocator of the maps and lists: one heap block holds a header (the link to the previously
// allocated block and a reserved word, which keeps the elements aligned) and then count elements.
// Blocks are only freed all together.
struct WkPlex {
    WkPlex* pNext;
    void* reserved;

    void* data() { return this + 1; }

    // Allocates a block of count elements of elementSize bytes and links it at the head of the
    // chain. A zero count or size is reported and gives null.
    static WkPlex* Create(WkPlex*& head, size_t count, size_t elementSize)
    {
        if (count == 0 || elementSize == 0) {
            WK_ASSERTION_FAILED();
            return nullptr;
        }
        auto* block = static_cast<WkPlex*>(::operator new(sizeof(WkPlex) + count * elementSize));
        block->pNext = head;
        block->reserved = nullptr;
        head = block;
        return block;
    }

    // Frees this block and all blocks allocated before it.
    void FreeDataChain()
    {
        WkPlex* block = this;
        while (block != nullptr) {
            WkPlex* next = block->pNext;
            ::operator delete(static_cast<void*>(block));
            block = next;
        }
    }
};
