#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A map from 32-bit ids to small values in one vector of slots: no node and no allocation per entry.
// Ids added in rising order with few gaps (the object ids of a table read in their order) are kept
// directly: an id's slot is its distance from the first id, so a look-up is one compare, and ids
// near each other lie near each other in memory. Other ids are kept by open addressing (linear
// probing from a scrambled id, at most half of the slots taken). A map turns from the first kind to
// the second when an id would leave too many slots free (or comes below the first), and back only
// when cleared. A map made for ids of no order hashes them from the first (a few slots at first).
// Id 0 is kept beside the slots (a free slot holds id 0).
//
// Value: a small copyable type. Not for use by more than one thread at a time.
template<class Value> class FlatIdMap {
public:
    // inOrder: the ids are expected to come in rising order (else hashed at once).
    explicit FlatIdMap(bool inOrder = true)
        : m_inOrder(inOrder)
        , m_direct(inOrder)
    {
    }

    // The value of the id, null when the map has none; valid until the next Add or Clear.
    const Value* Find(uint32_t id) const
    {
        if (id == 0)
            return m_zeroTaken ? &m_zero : nullptr;
        if (m_direct) {
            const uint32_t i = id - m_base; // an id below the base wraps past the slots
            return i < m_slots.size() && m_slots[i].id == id ? &m_slots[i].value : nullptr;
        }
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Home(id);; i = (i + 1) & mask) {
            if (m_slots[i].id == id)
                return &m_slots[i].value;
            if (m_slots[i].id == 0)
                return nullptr;
        }
    }
    Value* Find(uint32_t id) { return const_cast<Value*>(static_cast<const FlatIdMap&>(*this).Find(id)); }
    // Starts fetching the memory where Find(id) looks first: a caller that knows the next few ids
    // it will look up waits for their memory once instead of once each.
    void Prefetch(uint32_t id) const
    {
        if (m_direct) {
            const uint32_t i = id - m_base;
            if (i < m_slots.size())
                __builtin_prefetch(&m_slots[i]);
        } else if (!m_slots.empty()) {
            __builtin_prefetch(&m_slots[Home(id)]);
        }
    }

    // Adds an id that the map does not hold.
    void Add(uint32_t id, const Value& value)
    {
        if (id == 0) {
            m_zero = value;
            m_zeroTaken = true;
            return;
        }
        if (m_direct && !AddDirect(id, value))
            ToHashed();
        if (!m_direct) {
            if (m_slots.empty())
                Rehash(kFirstHashedSize);
            AddHashed(id, value);
        }
        m_count++;
    }

    // Removes every id; the room stays.
    void Clear()
    {
        m_slots.assign(m_slots.size(), Slot());
        m_count = 0;
        m_direct = m_inOrder;
        m_base = 0;
        m_zeroTaken = false;
    }

    size_t Size() const { return m_count + (m_zeroTaken ? 1 : 0); }
    // Whether the ids are kept directly (for tests).
    bool IsDirect() const { return m_direct; }

private:
    struct Slot {
        uint32_t id = 0; // 0: free
        Value value = Value();
    };
    // Direct slots beyond twice the ids (and this many) make the map hash its ids.
    static constexpr size_t kDirectSlack = 1024;
    static constexpr size_t kFirstHashedSize = 16;

    size_t Home(uint32_t id) const { return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> m_shift); }

    // False, leaving the map as it is, when the id does not fit the direct slots.
    bool AddDirect(uint32_t id, const Value& value)
    {
        if (m_count == 0)
            m_base = id;
        if (id < m_base)
            return false;
        const size_t i = id - m_base;
        if (i >= m_slots.size()) {
            if (i + 1 > 2 * (m_count + 1) + kDirectSlack)
                return false;
            m_slots.resize(i + 1); // the vector's room grows by doubling
        }
        m_slots[i].id = id;
        m_slots[i].value = value;
        return true;
    }

    void AddHashed(uint32_t id, const Value& value)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Rehash(2 * m_slots.size());
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(id);
        while (m_slots[i].id != 0)
            i = (i + 1) & mask;
        m_slots[i].id = id;
        m_slots[i].value = value;
    }

    void ToHashed()
    {
        m_direct = false;
        size_t size = kFirstHashedSize;
        while (size < 2 * (m_count + 1))
            size *= 2;
        Rehash(size);
    }

    // Puts the taken slots into a table of size slots (a power of two).
    void Rehash(size_t size)
    {
        std::vector<Slot> old(size < kFirstHashedSize ? kFirstHashedSize : size);
        old.swap(m_slots);
        m_shift = 64;
        for (size_t n = m_slots.size(); n > 1; n /= 2)
            m_shift--;
        const size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.id == 0)
                continue;
            size_t i = Home(slot.id);
            while (m_slots[i].id != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0; // ids in the slots
    bool m_inOrder = true;
    bool m_direct = true;
    uint32_t m_base = 0; // the id of the first direct slot
    uint32_t m_shift = 64;
    bool m_zeroTaken = false;
    Value m_zero = Value();
};
