/*
 * Hashes items by up to three keys computed through function pointers: the first key picks the
 * bucket, and all three are stored in the node and compared on lookup. Buckets are doubly linked
 * chains, so a node found can be unlinked without a second walk. Nodes leaving a chain go to a
 * free list, from which insert takes its next node before it allocates.
 */
#include "geometry/containers/HashTable.h"

#include <new>

namespace {

bool isPrime(int n)
{
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

int smallestPrimeAbove(int n)
{
    int p = n + 1;
    while (!isPrime(p))
        ++p;
    return p;
}

} // namespace

int HashTable::bucketCountFor(int n)
{
    if (n <= 3)
        return 3;
    if (n <= 400)
        return smallestPrimeAbove(n);
    // 450 is raised to 500 and gives 503; 500 itself is raised to 600 and gives 601.
    if (n <= 39899)
        return smallestPrimeAbove(100 * (n / 100 + 1));
    if (n <= 149999)
        return 151813;
    return n;
}

HashTable::HashTable(int requestedSize)
{
    setSize(requestedSize);
}

HashTable::HashTable(HashKeyFunction hash, HashKeyFunction key2, int requestedSize)
    : keyFunction1(hash)
    , keyFunction2(key2)
{
    setSize(requestedSize);
}

HashTable::~HashTable()
{
    clear();
    delete[] buckets;
    freeNodes();
}

void HashTable::setSize(int requestedSize)
{
    delete[] buckets;
    size = bucketCountFor(requestedSize);
    buckets = new (std::nothrow) HashNode*[size]();
    // Size 0 makes insert, remove and find return at once, which also keeps bucketOf from dividing
    // by zero.
    if (!buckets)
        size = 0;
    count = 0;
}

void HashTable::computeKeys(const void* item, int32_t& k1, int32_t& k2, int32_t& k3) const
{
    // A missing function gives key 0 to items and probes alike, so that key never tells them
    // apart. Without a first function everything lands in bucket 0.
    k1 = keyFunction1 ? keyFunction1(item) : 0;
    k2 = keyFunction2 ? keyFunction2(item) : 0;
    k3 = keyFunction3 ? keyFunction3(item) : 0;
}

int HashTable::bucketOf(int32_t key1) const
{
    // |key1| without overflow for the most negative key.
    const uint32_t magnitude = key1 < 0 ? 0u - static_cast<uint32_t>(key1) : static_cast<uint32_t>(key1);
    // Key -7 with 5 buckets gives 7 % 5 = 2, the same bucket as key 7.
    return static_cast<int>(magnitude % static_cast<uint32_t>(size));
}

void HashTable::insert(void* item)
{
    if (size <= 0)
        return;
    HashNode* node = newNode();
    if (!node)
        return;
    node->item = item;
    computeKeys(item, node->key1, node->key2, node->key3);
    // A reference to the bucket slot itself, so assigning head below updates the table. As new
    // nodes go in front, find returns the latest inserted of several items with equal keys.
    HashNode*& head = buckets[bucketOf(node->key1)];
    node->next = head;
    node->prev = nullptr;
    if (head)
        head->prev = node;
    head = node;
    ++count;
}

void HashTable::unlink(HashNode* node, int bucket)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        buckets[bucket] = node->next;
    if (node->next)
        node->next->prev = node->prev;
    // Must follow the relinking of the neighbours, because recycling clears the node's next and
    // prev.
    recycleNode(node);
    --count;
}

void* HashTable::remove(void* item)
{
    if (size <= 0)
        return nullptr;
    int32_t k1, k2, k3;
    computeKeys(item, k1, k2, k3);
    const int bucket = bucketOf(k1);
    for (HashNode* node = buckets[bucket]; node; node = node->next) {
        // The pointer is compared too, so another item with equal keys is not removed in its
        // place.
        if (node->key1 == k1 && node->key2 == k2 && node->key3 == k3 && node->item == item) {
            unlink(node, bucket);
            return item;
        }
    }
    return nullptr;
}

void* HashTable::find(const void* probe) const
{
    if (size <= 0)
        return nullptr;
    int32_t k1, k2, k3;
    computeKeys(probe, k1, k2, k3);
    for (HashNode* node = buckets[bucketOf(k1)]; node; node = node->next) {
        if (node->key1 == k1 && node->key2 == k2 && node->key3 == k3)
            return node->item;
    }
    return nullptr;
}

void* HashTable::removeFirst()
{
    for (int b = 0; b < size; ++b) {
        if (HashNode* node = buckets[b]) {
            void* item = node->item;
            unlink(node, b);
            return item;
        }
    }
    return nullptr;
}

void HashTable::clear()
{
    for (int b = 0; b < size; ++b) {
        HashNode* node = buckets[b];
        while (node) {
            // Read before recycleNode, which sets next to null.
            HashNode* next = node->next;
            recycleNode(node);
            node = next;
        }
        buckets[b] = nullptr;
    }
    count = 0;
}

HashNode* HashTable::newNode()
{
    HashNode* node = freeHead;
    if (node) {
        // The free list is chained through prev, from head to tail; next is not used in it.
        freeHead = node->prev;
        if (!freeHead)
            freeTail = nullptr;
    } else {
        node = new (std::nothrow) HashNode;
        if (!node)
            return nullptr;
    }
    node->item = nullptr;
    node->next = node->prev = nullptr;
    node->key1 = node->key2 = node->key3 = 0;
    return node;
}

void HashTable::recycleNode(HashNode* node)
{
    if (!node)
        return;
    node->next = nullptr;
    node->prev = nullptr;
    if (freeTail)
        freeTail->prev = node;
    else
        freeHead = node;
    freeTail = node;
}

// Deletes only nodes on the free list, which is why the destructor calls clear first to move the
// chained ones there.
void HashTable::freeNodes()
{
    while (freeHead) {
        HashNode* next = freeHead->prev;
        delete freeHead;
        freeHead = next;
    }
    freeTail = nullptr;
}
