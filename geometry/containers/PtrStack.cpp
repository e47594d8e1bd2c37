/*
 * Pushes and pops at the head of one linked chain and parks popped nodes in a second chain, which
 * push draws on before it allocates. The destructor pops what is left, so that deleting the second
 * chain frees those nodes too.
 */
#include "geometry/containers/PtrStack.h"

#include <new>

PtrStack::~PtrStack()
{
    clear();
    while (freeHead) {
        PtrListNode* next = freeHead->next;
        delete freeHead;
        freeHead = next;
    }
}

PtrListNode* PtrStack::push(void* item)
{
    PtrListNode* node = freeHead;
    if (node) {
        freeHead = node->next;
        if (!freeHead)
            freeTail = nullptr;
    } else {
        node = new (std::nothrow) PtrListNode;
        if (!node)
            return nullptr;
    }
    node->item = item;
    node->next = top;
    top = node;
    ++count;
    return node;
}

void* PtrStack::pop()
{
    if (!top)
        return nullptr;
    PtrListNode* node = top;
    top = node->next;
    // Saved first, because the node is wiped before it joins the spare chain.
    void* item = node->item;
    node->next = nullptr;
    node->item = nullptr;
    if (freeTail)
        freeTail->next = node;
    else
        freeHead = node;
    freeTail = node;
    --count;
    return item;
}

void PtrStack::clear()
{
    while (top)
        pop();
    count = 0;
}
