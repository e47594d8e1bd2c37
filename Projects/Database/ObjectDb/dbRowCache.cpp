#include "Projects/Database/ObjectDb/dbRowCache.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kRowCacheFirstSlots = 1024;

size_t RowCacheHash(oid_t oid, size_t mask)
{
    return (static_cast<size_t>(oid) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

} // namespace

dbRowCache::dbRowCache()
    : m_recentReads(kRecentReads, 0)
{
}

bool dbRowCache::admit(oid_t oid)
{
    oid_t& recent = m_recentReads[RowCacheHash(oid, kRecentReads - 1)];
    if (recent == oid)
        return true;
    recent = oid;
    return false;
}

bool dbRowCache::holds(oid_t oid)
{
    const Slot* slot = m_young.find(oid);
    if (slot && slot->size != kErased)
        return true;
    slot = m_old.find(oid);
    return slot && slot->size != kErased;
}

dbRowCache::Slot* dbRowCache::Generation::find(oid_t oid)
{
    if (entries.empty())
        return nullptr;
    const size_t mask = entries.size() - 1;
    for (size_t i = RowCacheHash(oid, mask);; i = (i + 1) & mask) {
        Slot& slot = entries[i];
        if (slot.oid == oid)
            return &slot;
        if (slot.oid == 0)
            return nullptr;
    }
}

dbRowCache::Slot& dbRowCache::Generation::take(oid_t oid)
{
    if (Slot* known = find(oid))
        return *known;
    if (entries.empty() || (used + 1) * 2 > entries.size()) {
        std::vector<Slot> old(entries.empty() ? kRowCacheFirstSlots : entries.size() * 2);
        old.swap(entries);
        used = 0;
        for (const Slot& slot : old) {
            if (slot.oid != 0 && slot.size != kErased) {
                take(slot.oid) = slot;
            }
        }
    }
    const size_t mask = entries.size() - 1;
    for (size_t i = RowCacheHash(oid, mask);; i = (i + 1) & mask) {
        if (entries[i].oid == 0) {
            entries[i].oid = oid;
            entries[i].size = kErased;
            used++;
            return entries[i];
        }
    }
}

void dbRowCache::Generation::reset()
{
    bytes.clear();
    std::fill(entries.begin(), entries.end(), Slot());
    used = 0;
}

dbRowCache::Row dbRowCache::find(oid_t oid)
{
    if (const Slot* slot = m_young.find(oid)) {
        if (slot->size == kErased)
            return Row();
        return Row { m_young.bytes.data() + slot->offset, slot->size };
    }
    Slot* old = m_old.find(oid);
    if (!old || old->size == kErased)
        return Row();
    // Moved to the young generation; the old one keeps the bytes until it is dropped.
    const Slot found = *old;
    old->size = kErased;
    put(oid, m_old.bytes.data() + found.offset, found.size);
    const Slot* slot = m_young.find(oid);
    return Row { m_young.bytes.data() + slot->offset, slot->size };
}

void dbRowCache::put(oid_t oid, const char* bytes, size_t size)
{
    if (oid == 0 || size >= kErased)
        return;
    if (Slot* old = m_old.find(oid))
        old->size = kErased;
    if (m_young.bytes.size() + size > kGenerationBytes && !m_young.bytes.empty()) {
        // The bytes may come from the old generation, which the swap drops: copied first.
        std::vector<char> row(bytes, bytes + size);
        std::swap(m_old, m_young);
        m_young.reset();
        put(oid, row.data(), row.size());
        return;
    }
    Slot& slot = m_young.take(oid);
    slot.offset = m_young.bytes.size();
    slot.size = static_cast<uint32_t>(size);
    m_young.bytes.insert(m_young.bytes.end(), bytes, bytes + size);
}

void dbRowCache::erase(oid_t oid)
{
    if (Slot* slot = m_young.find(oid))
        slot->size = kErased;
    if (Slot* slot = m_old.find(oid))
        slot->size = kErased;
}

void dbRowCache::clear()
{
    m_young.reset();
    m_old.reset();
    std::fill(m_recentReads.begin(), m_recentReads.end(), 0);
}
