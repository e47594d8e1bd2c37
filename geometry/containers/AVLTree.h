#pragma once

#include "geometry/containers/ItemCompareFunction.h"

#include <cstdint>

// A node of an AVLTree.
struct AVLNode {
    AVLNode* greater = nullptr;
    AVLNode* smaller = nullptr;
    void* item = nullptr;
    // Height of the greater subtree minus that of the smaller one: -1, 0 or +1.
    int16_t balance = 0;
};

// A height-balanced search tree of item pointers that it does not own, ordered by compare. Items
// that compare equal are stored once. Nodes are recycled through a free list and deleted only with
// the tree.
class AVLTree {
public:
    explicit AVLTree(ItemCompareFunction function = nullptr)
        : compareFunction(function)
    {
    }
    AVLTree(const AVLTree&) = delete;
    AVLTree& operator=(const AVLTree&) = delete;
    virtual ~AVLTree();

    void setCompareFunction(ItemCompareFunction function) { compareFunction = function; }
    // The stored function's answer; 0 when none is stored.
    virtual int compare(const void* a, const void* b);

    int getCount() const { return count; }
    const AVLNode* getRoot() const { return root; }

    // The stored item equal to key, or null.
    void* find(const void* key);
    // The smallest item, or null.
    void* first() const;
    // The new node; null when an equal item is already stored (nothing changes) or the memory
    // cannot be had.
    AVLNode* insert(void* item);
    // Removes the item equal to key, if there is one.
    void remove(const void* key);
    void clear();

private:
    AVLNode* takeNode();
    void releaseNode(AVLNode* node);
    void releaseSubtree(AVLNode* node);

    AVLNode* insertAt(AVLNode*& link, void* item, bool& grew);
    bool removeAt(AVLNode*& link, const void* key, bool& shrunk);
    AVLNode* detachGreatest(AVLNode*& link, bool& shrunk);
    static void smallerSideShrunk(AVLNode*& link, bool& shrunk);
    static void greaterSideShrunk(AVLNode*& link, bool& shrunk);

    AVLNode* freeHead = nullptr;
    AVLNode* freeTail = nullptr;
    AVLNode* root = nullptr;
    int count = 0;
    ItemCompareFunction compareFunction = nullptr;
};
