#include "Projects/Database/ObjectDb/dbRowCache.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kRowCacheFirstSlots = 1024;
// A generation whose look-ups pass this many taken slots finds its ids by a hash from then on.
constexpr size_t kRowCacheLongProbe = 64;

} // namespace

dbRowCache::dbRowCache()
    : m_recentReads(kRecentReads, 0)
{
}

bool dbRowCache::admit(oid_t oid)
{
    // By the id's low bits: the ids that a stage reads one after the other lie near each other and
    // share the table's cache lines, where a hash put each read on a line of its own that missed
    // the processor's caches (bench/region_compile, 10^6 road elements: this function's share of
    // the routing stage's samples 1.34 -> 0.53 %, of the geocoding import's 0.79 -> 0.50 %; at
    // 10^5 the rows read from SQLite by id the same within 0.1 %).
    oid_t& recent = m_recentReads[oid & (kRecentReads - 1)];
    const bool second = recent == oid;
    recent = oid;
    // A hash of the id: independent of the low bits that place it in the recent reads.
    const bool sampled = (static_cast<size_t>(oid) * 0x9E3779B97F4A7C15ull >> 59) % kSampleShare == 0;
    if (!sampled)
        return second || m_keepFirstReads;
    m_sampledSecondReads += second;
    if (++m_sampledReads >= kSampleReads) {
        // Second reads are counted twice when the first one was counted too: a table whose rows are
        // all read twice gives one second read in two.
        m_keepFirstReads = m_sampledSecondReads * kKeepFirstReadsShare >= m_sampledReads;
        m_sampledReads /= 2;
        m_sampledSecondReads /= 2;
    }
    return second;
}

bool dbRowCache::holds(oid_t oid)
{
    return bool(peek(oid));
}

char* dbRowCache::Bytes::grow(size_t count)
{
    if (m_size + count > m_capacity) {
        // Doubled as a vector grows: the bytes beyond those used are not touched.
        const size_t capacity = std::max(m_size + count, 2 * m_capacity);
        std::unique_ptr<char[]> bigger(new char[capacity]);
        if (m_size)
            std::memcpy(bigger.get(), m_data.get(), m_size);
        m_data = std::move(bigger);
        m_capacity = capacity;
    }
    char* at = m_data.get() + m_size;
    m_size += count;
    return at;
}

uint32_t dbRowCache::Generation::append(uint32_t size, uint32_t capacity)
{
    const uint32_t offset = static_cast<uint32_t>(bytes.size());
    char* place = bytes.grow(kPlaceHeader + capacity);
    std::memcpy(place, &size, sizeof size);
    std::memcpy(place + sizeof size, &capacity, sizeof capacity);
    return offset;
}

dbRowCache::Slot* dbRowCache::Generation::find(oid_t oid)
{
    if (entries.empty())
        return nullptr;
    const size_t mask = entries.size() - 1;
    size_t probes = 0;
    for (size_t i = home(oid, mask);; i = (i + 1) & mask) {
        Slot& slot = entries[i];
        if (slot.oid == oid)
            return &slot;
        if (slot.oid == 0)
            return nullptr;
        if (++probes == kRowCacheLongProbe && !scrambled) {
            // Runs of ids that fall on the same slots (blocks of ids as far apart as the index is
            // long): hashed, they spread.
            rebuild(entries.size(), true);
            return find(oid);
        }
    }
}

dbRowCache::Slot& dbRowCache::Generation::place(oid_t oid)
{
    const size_t mask = entries.size() - 1;
    for (size_t i = home(oid, mask);; i = (i + 1) & mask) {
        if (entries[i].oid == 0) {
            entries[i].oid = oid;
            used++;
            return entries[i];
        }
    }
}

void dbRowCache::Generation::rebuild(size_t slots, bool scramble)
{
    std::vector<Slot> old(slots);
    old.swap(entries);
    used = 0;
    scrambled = scrambled || scramble;
    for (const Slot& slot : old) {
        if (slot.oid != 0 && sizeOf(slot) != kErased)
            place(slot.oid) = slot;
    }
}

bool dbRowCache::Generation::needsMoreSlots() const
{
    // Filled up to three quarters: ids near each other take slots near each other, whose runs the
    // hash breaks up where they grow long.
    return entries.empty() || (used + 1) * 4 > entries.size() * 3;
}

size_t dbRowCache::Generation::indexBytesWithOneMore() const
{
    const size_t slots = entries.empty() ? kRowCacheFirstSlots : needsMoreSlots() ? entries.size() * 2 : entries.size();
    return slots * sizeof(Slot);
}

dbRowCache::Slot& dbRowCache::Generation::take(oid_t oid, Slot* known)
{
    if (known)
        return *known;
    if (needsMoreSlots()) {
        rebuild(entries.empty() ? kRowCacheFirstSlots : entries.size() * 2, false);
        // The way to the free slot, as a look-up goes it: hashed from here on when it grew long.
        find(oid);
    }
    return place(oid);
}

void dbRowCache::Generation::reset()
{
    bytes.clear();
    std::fill(entries.begin(), entries.end(), Slot());
    used = 0;
    scrambled = false;
}

inline dbRowCache::Generation* dbRowCache::lookup(oid_t oid, Slot*& slot)
{
    // Most look-ups in a large table find the row in neither generation: the old one's index is
    // fetched while the young one's is searched, so that the two misses of memory overlap.
    m_old.prefetch(oid);
    // An id the young generation holds, erased or not, is erased in the old one.
    if ((slot = m_young.find(oid)))
        return m_young.sizeOf(*slot) == kErased ? nullptr : &m_young;
    if ((slot = m_old.find(oid)))
        return m_old.sizeOf(*slot) == kErased ? nullptr : &m_old;
    return nullptr;
}

dbRowCache::Row dbRowCache::find(oid_t oid)
{
    Slot* slot = nullptr;
    Generation* held = lookup(oid, slot);
    if (!held)
        return Row();
    const uint32_t size = held->sizeOf(*slot);
    if (held == &m_young)
        return Row { m_young.rowOf(*slot), size };
    // Moved to the young generation; the old one keeps the bytes until it is dropped.
    const char* row = m_old.rowOf(*slot);
    m_old.setSize(*slot, kErased);
    put(oid, row, size);
    const Slot* young = m_young.find(oid);
    return Row { m_young.rowOf(*young), m_young.sizeOf(*young) };
}

dbRowCache::Row dbRowCache::peek(oid_t oid)
{
    Slot* slot = nullptr;
    Generation* held = lookup(oid, slot);
    return held ? Row { held->rowOf(*slot), held->sizeOf(*slot) } : Row();
}

void dbRowCache::put(oid_t oid, const char* bytes, size_t size)
{
    if (oid == 0 || size >= kErased)
        return;
    // The old generation's index is fetched while the young one's is searched, as in lookup.
    m_old.prefetch(oid);
    Slot* held = m_young.find(oid);
    if (Slot* old = m_old.find(oid))
        m_old.setSize(*old, kErased);
    const bool written = held && m_young.sizeOf(*held) != kErased;
    if (written && size <= m_young.capacityOf(*held)) {
        // Written anew at its place (an update keeps the size of most rows): the young generation
        // fills up only with rows it did not hold, so the rows used lately stay longer.
        std::memmove(m_young.rowOf(*held), bytes, size);
        m_young.setSize(*held, static_cast<uint32_t>(size));
        return;
    }
    // A row that grows as it is written again (an array that takes one element after another)
    // gets room to grow further at its new place. Places start at multiples of four bytes.
    size_t room = written ? size + size / 2 : size;
    room = room >= kErased - 3 ? size : (room + 3) & ~size_t(3);
    // The generation's bytes and its index together stay within kGenerationBytes.
    if (m_young.bytes.size() + kPlaceHeader + room + m_young.indexBytesWithOneMore() > kGenerationBytes
        && !m_young.bytes.empty()) {
        // The bytes may come from the old generation, which the swap drops: copied first.
        std::vector<char> row(bytes, bytes + size);
        std::swap(m_old, m_young);
        m_young.reset();
        put(oid, row.data(), row.size());
        return;
    }
    Slot& slot = m_young.take(oid, held);
    slot.offset = m_young.append(static_cast<uint32_t>(size), static_cast<uint32_t>(room));
    std::memcpy(m_young.rowOf(slot), bytes, size);
}

void dbRowCache::erase(oid_t oid)
{
    if (Slot* slot = m_young.find(oid))
        m_young.setSize(*slot, kErased);
    if (Slot* slot = m_old.find(oid))
        m_old.setSize(*slot, kErased);
}

void dbRowCache::clear()
{
    m_young.reset();
    m_old.reset();
    std::fill(m_recentReads.begin(), m_recentReads.end(), 0);
    m_sampledReads = 0;
    m_sampledSecondReads = 0;
    m_keepFirstReads = false;
}
