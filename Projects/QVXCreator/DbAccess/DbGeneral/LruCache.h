#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

// A least-recently-used cache from a feature oid to a value it owns. A found entry moves to the most
// recent end. Before a new key goes in, the least recently used entry is dropped when the cache holds
// more entries than its capacity, so it never holds more than capacity + 1. Inserting a key that is
// present leaves the cache unchanged. Not thread-safe (the source readers run on one thread).
template<class V> class LruCache {
public:
    explicit LruCache(size_t capacity)
        : m_capacity(capacity)
    {
        m_index.rehash(static_cast<size_t>(static_cast<double>(capacity) * 1.3));
    }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The cached value, moved to the most recent end; null when the key is not cached. The address
    // stays valid until the entry is dropped.
    const V* Find(int32_t key)
    {
        auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_usage.splice(m_usage.end(), m_usage, found->second);
        return &found->second->second;
    }

    // Copies the cached value into out (see Find); false when the key is not cached.
    bool Lookup(int32_t key, V& out)
    {
        const V* value = Find(key);
        if (value == nullptr)
            return false;
        out = *value;
        return true;
    }

    void Insert(int32_t key, const V& value)
    {
        if (m_index.count(key) != 0)
            return;
        if (m_usage.size() > m_capacity) {
            m_index.erase(m_usage.front().first);
            m_usage.pop_front();
        }
        m_usage.emplace_back(key, value);
        m_index[key] = std::prev(m_usage.end());
    }

    void Clear()
    {
        m_index.clear();
        m_usage.clear();
    }

    size_t GetCount() const { return m_usage.size(); }
    size_t GetCapacity() const { return m_capacity; }

private:
    size_t m_capacity;
    std::list<std::pair<int32_t, V>> m_usage; // least recently used first
    std::unordered_map<int32_t, typename std::list<std::pair<int32_t, V>>::iterator> m_index;
};
