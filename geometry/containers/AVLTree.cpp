/*
 * Keeps an ordered tree balanced while items come and go. Insertion and removal recurse down by
 * compare, holding a reference to the link that leads to each subtree, so a rotation can put
 * another node on top by writing that link. On the way back up, grew or shrunk tells the caller
 * whether the subtree's height changed; once it is false, no balance further up needs touching.
 * Nodes come from and return to one free list, so clear() keeps their memory for later inserts.
 */
#include "geometry/containers/AVLTree.h"

#include <new>

AVLTree::~AVLTree()
{
    // The order matters: clear() hands the tree's nodes to the free list, and the loop then
    // deletes that list. The items themselves are left alone.
    clear();
    while (freeHead) {
        AVLNode* next = freeHead->smaller;
        delete freeHead;
        freeHead = next;
    }
    freeTail = nullptr;
}

int AVLTree::compare(const void* a, const void* b)
{
    // Without a function any two items count as equal, so the tree holds at most one item and
    // find() returns it for whatever key.
    return compareFunction ? compareFunction(a, b) : 0;
}

AVLNode* AVLTree::takeNode()
{
    AVLNode* node = freeHead;
    if (node) {
        freeHead = node->smaller;
        // Taking the last free node must clear the tail too; otherwise releaseNode would append to
        // a node now in the tree and overwrite its smaller link.
        if (!freeHead)
            freeTail = nullptr;
    } else {
        node = new (std::nothrow) AVLNode;
        if (!node)
            return nullptr;
    }
    node->greater = node->smaller = nullptr;
    node->item = nullptr;
    node->balance = 0;
    return node;
}

// The free list is chained through the smaller links; released nodes go to its tail.
void AVLTree::releaseNode(AVLNode* node)
{
    node->greater = node->smaller = nullptr;
    node->item = nullptr;
    node->balance = 0;
    if (freeTail)
        freeTail->smaller = node;
    else
        freeHead = node;
    freeTail = node;
}

void AVLTree::releaseSubtree(AVLNode* node)
{
    if (!node)
        return;
    // Children go first, because releaseNode clears the links that lead to them.
    releaseSubtree(node->smaller);
    releaseSubtree(node->greater);
    releaseNode(node);
}

void AVLTree::clear()
{
    releaseSubtree(root);
    root = nullptr;
    count = 0;
}

void* AVLTree::find(const void* key)
{
    AVLNode* node = root;
    while (node) {
        // The key is the first argument, as in insertAt and removeAt, so a negative answer leads
        // to the smaller side.
        const int c = compare(key, node->item);
        if (c < 0)
            node = node->smaller;
        else if (c > 0)
            node = node->greater;
        else
            return node->item;
    }
    return nullptr;
}

void* AVLTree::first() const
{
    const AVLNode* node = root;
    if (!node)
        return nullptr;
    while (node->smaller)
        node = node->smaller;
    return node->item;
}

AVLNode* AVLTree::insert(void* item)
{
    bool grew = false;
    return insertAt(root, item, grew);
}

AVLNode* AVLTree::insertAt(AVLNode*& link, void* item, bool& grew)
{
    if (!link) {
        AVLNode* node = takeNode();
        // With grew false the callers change no balance, so a failed allocation leaves the tree as
        // it was.
        if (!node) {
            grew = false;
            return nullptr;
        }
        node->item = item;
        link = node;
        ++count;
        grew = true;
        return node;
    }

    AVLNode* node = link;
    const int c = compare(item, node->item);
    if (c == 0) {
        grew = false;
        return nullptr;
    }

    AVLNode* added = nullptr;
    if (c < 0) {
        added = insertAt(node->smaller, item, grew);
        if (!grew)
            return added;
        // The greater side was higher by one, so the added level evens the node out and its height
        // stays.
        if (node->balance == 1) {
            node->balance = 0;
            grew = false;
        } else if (node->balance == 0) {
            node->balance = -1;
        } else {
            // The smaller side was already one level higher and is now two. Growth on the child's
            // outer side takes a single rotation: with 3, 2, 1 inserted, 2 moves to the top with 1
            // and 3 below.
            AVLNode* child = node->smaller;
            if (child->balance == -1) {
                node->smaller = child->greater;
                child->greater = node;
                node->balance = 0;
                child->balance = 0;
                link = child;
            } else {
                // Growth on the child's inner side: g goes on top and its subtrees are shared out.
                // After 3, 1, 2, g is 2 and all balances are 0. Had g leaned to -1, its lower
                // greater subtree would go to node, which ends at +1.
                AVLNode* g = child->greater;
                child->greater = g->smaller;
                g->smaller = child;
                node->smaller = g->greater;
                g->greater = node;
                node->balance = g->balance == -1 ? 1 : 0;
                child->balance = g->balance == 1 ? -1 : 0;
                g->balance = 0;
                link = g;
            }
            grew = false;
        }
    } else {
        added = insertAt(node->greater, item, grew);
        if (!grew)
            return added;
        if (node->balance == -1) {
            node->balance = 0;
            grew = false;
        } else if (node->balance == 0) {
            node->balance = 1;
        } else {
            // Mirror image of the smaller side: 1, 2, 3 takes the single rotation and 1, 3, 2 the
            // double one.
            AVLNode* child = node->greater;
            if (child->balance == 1) {
                node->greater = child->smaller;
                child->smaller = node;
                node->balance = 0;
                child->balance = 0;
                link = child;
            } else {
                AVLNode* g = child->smaller;
                child->smaller = g->greater;
                g->greater = child;
                node->greater = g->smaller;
                g->smaller = node;
                node->balance = g->balance == 1 ? -1 : 0;
                child->balance = g->balance == -1 ? 1 : 0;
                g->balance = 0;
                link = g;
            }
            grew = false;
        }
    }
    return added;
}

void AVLTree::remove(const void* key)
{
    bool shrunk = false;
    removeAt(root, key, shrunk);
}

// Rebalances link after its smaller subtree lost one level; shrunk tells whether link's subtree
// is now lower as well.
void AVLTree::smallerSideShrunk(AVLNode*& link, bool& shrunk)
{
    AVLNode* node = link;
    if (node->balance == -1) {
        node->balance = 0;
    } else if (node->balance == 0) {
        // The greater side keeps its height and so does the whole subtree; the change ends here.
        node->balance = 1;
        shrunk = false;
    } else {
        AVLNode* c = node->greater;
        if (c->balance == -1) {
            AVLNode* g = c->smaller;
            c->smaller = g->greater;
            g->greater = c;
            node->greater = g->smaller;
            g->smaller = node;
            node->balance = g->balance == 1 ? -1 : 0;
            c->balance = g->balance == -1 ? 1 : 0;
            g->balance = 0;
            link = g;
        } else {
            node->greater = c->smaller;
            c->smaller = node;
            // An even c has an inner subtree as high as its outer one, so after the rotation the
            // subtree is as high as before the removal and nothing further up changes.
            if (c->balance == 0) {
                node->balance = 1;
                c->balance = -1;
                shrunk = false;
            } else {
                node->balance = 0;
                c->balance = 0;
            }
            link = c;
        }
    }
}

// The counterpart for a greater subtree that lost one level, with sides and signs swapped.
void AVLTree::greaterSideShrunk(AVLNode*& link, bool& shrunk)
{
    AVLNode* node = link;
    if (node->balance == 1) {
        node->balance = 0;
    } else if (node->balance == 0) {
        node->balance = -1;
        shrunk = false;
    } else {
        AVLNode* c = node->smaller;
        if (c->balance == 1) {
            AVLNode* g = c->greater;
            c->greater = g->smaller;
            g->smaller = c;
            node->smaller = g->greater;
            g->greater = node;
            node->balance = g->balance == -1 ? 1 : 0;
            c->balance = g->balance == 1 ? -1 : 0;
            g->balance = 0;
            link = g;
        } else {
            node->smaller = c->greater;
            c->greater = node;
            if (c->balance == 0) {
                node->balance = -1;
                c->balance = 1;
                shrunk = false;
            } else {
                node->balance = 0;
                c->balance = 0;
            }
            link = c;
        }
    }
}

// Unlinks the greatest node of the subtree at link (its smaller child takes its place).
AVLNode* AVLTree::detachGreatest(AVLNode*& link, bool& shrunk)
{
    AVLNode* node = link;
    if (node->greater) {
        AVLNode* detached = detachGreatest(node->greater, shrunk);
        if (shrunk)
            greaterSideShrunk(link, shrunk);
        return detached;
    }
    link = node->smaller;
    shrunk = true;
    return node;
}

bool AVLTree::removeAt(AVLNode*& link, const void* key, bool& shrunk)
{
    if (!link) {
        shrunk = false;
        return false;
    }
    AVLNode* node = link;
    const int c = compare(key, node->item);
    if (c < 0) {
        const bool removed = removeAt(node->smaller, key, shrunk);
        if (shrunk)
            smallerSideShrunk(link, shrunk);
        return removed;
    }
    if (c > 0) {
        const bool removed = removeAt(node->greater, key, shrunk);
        if (shrunk)
            greaterSideShrunk(link, shrunk);
        return removed;
    }

    // With at most one child, that child (or null) takes the node's place.
    if (!node->greater || !node->smaller) {
        link = node->greater ? node->greater : node->smaller;
        shrunk = true;
        releaseNode(node);
    } else {
        // With two children the node stays and takes over the greatest item of its smaller
        // subtree, which keeps the order; the node that held it is recycled. A node pointer got
        // from insert() may therefore hold another item after a removal.
        AVLNode* detached = detachGreatest(node->smaller, shrunk);
        node->item = detached->item;
        releaseNode(detached);
        if (shrunk)
            smallerSideShrunk(link, shrunk);
    }
    --count;
    return true;
}
