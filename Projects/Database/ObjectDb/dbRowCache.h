#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The rows of one table read or written lately, by object id, each as its columns are stored (see
// dbTable::storedRow): a record read again soon is decoded from here without a step of SQLite. The
// stages read the same records again and again within a few steps (the ends of a chain, the unit
// of a street, the strings of a road name); reading one through SQLite cost more than decoding it.
//
// The rows live in two generations: new rows go to the young one; when it holds more than
// kGenerationBytes (its rows and its index), it becomes the old one (the old one is dropped) and a
// new young one starts. A row found in the old generation moves to the young one. So the rows used
// last stay, and the cache holds at most about twice kGenerationBytes. A generation keeps its rows one
// after the other in one buffer and finds them through an open-addressing index: putting a row
// costs no allocation of its own, and dropping a generation frees nothing row by row. A row of the
// young generation written again is written at its place when it fits there; one that grew gets
// room for half as much again at its new place (arrays that take one element after another), so
// that rewritten rows do not fill the young generation. A stage that walks a whole table again
// and again keeps hitting only while the table fits into the young generation: a generation's
// size is a bound on the cache's memory, not a share of it that is always taken.
//
// A row read once is not kept: many records are read once only (the source features of an import),
// and copying each into the cache cost more than the cache saved. A row is taken in when it is read
// a second time while its id is still in a small table of the ids read last (admit). Where most
// rows are read so again (the segmented attributes of a source feature, a routing edge that a stage
// reads while it writes its neighbours), that second read is a step of SQLite too: then a row is
// kept when it is first read. Which case a table is in is told by a sample of its ids (one in
// kSampleShare), for which the rule of the second read stays: a table whose sampled rows are read a
// second time in at least one case of kKeepFirstReadsShare keeps its rows at the first read.
// bench/region_compile, 10^6 road elements: 12.2 -> 9.6 million rows read from SQLite by id, 103 ->
// 101 s CPU, the same peak.
//
// The table keeps it equal to the file: it puts every row it writes (a record just written is read
// again soon, as a rule) and erases every row it removes. Not for use by more than one thread at a
// time.
class dbRowCache {
public:
    // bench/region_compile, 10^6 road elements, routing and geocoding stages (CPU seconds, peak
    // resident): 8 MiB 102.8 s, 467 MiB; 16 MiB 99.2 s, 601 MiB; 32 MiB 93.9 s, 770 MiB (the
    // geocoding clusters' street walks hit the cache at last).
    static constexpr size_t kGenerationBytes = 32u << 20;

    struct Row {
        const char* bytes = nullptr;
        size_t size = 0;
        explicit operator bool() const { return bytes != nullptr; }
    };

    dbRowCache();

    // The stored row of the record, null when the cache does not hold it. Valid until the next call
    // of find, put, erase or clear.
    Row find(oid_t oid);
    // The same without moving the row to the young generation (a row about to be written anew).
    Row peek(oid_t oid);
    // Whether a row just read from the file is worth keeping: true when the id was read lately, or
    // when the table's rows are read again as a rule and the id is not one of the sample.
    bool admit(oid_t oid);
    bool holds(oid_t oid);
    void put(oid_t oid, const char* bytes, size_t size);
    void erase(oid_t oid);
    void clear();

private:
    // The index holds an id and where its row's place starts in the generation's bytes (which stay
    // below kGenerationBytes); the place starts with the row's size (kErased: gone) and the bytes
    // of the place (at least the size), each 32 bits, and the row follows.
    struct Slot {
        oid_t oid = 0; // 0: free
        uint32_t offset = 0;
    };
    static constexpr uint32_t kErased = 0xFFFFFFFFu;
    static size_t hash(oid_t oid, size_t mask)
    {
        return (static_cast<size_t>(oid) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    }
    static constexpr size_t kPlaceHeader = 8;

    // The bytes of a generation's places, grown without filling them first: a place's header and
    // row are written when it is made, its room beyond the row only by a longer row written there
    // later (a vector's resize put zeros into each place first: bench/region_compile at 10^5 road
    // elements, callgrind, dbRowCache::put 91 -> 73 M instructions).
    class Bytes {
    public:
        char* data() { return m_data.get(); }
        const char* data() const { return m_data.get(); }
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        void clear() { m_size = 0; }
        // Appends count bytes of undefined value; gives where they start.
        char* grow(size_t count);

    private:
        std::unique_ptr<char[]> m_data;
        size_t m_size = 0;
        size_t m_capacity = 0;
    };

    // The index finds an id from the slot of the same number (modulo its size) on: the ids that a
    // stage reads one after the other lie near each other, and so do their slots. Where that makes
    // long runs of taken slots, it finds them from a hash of the id instead (scrambled).
    struct Generation {
        Bytes bytes;
        std::vector<Slot> entries; // a power of two in size
        size_t used = 0; // entries taken (erased ones too)
        bool scrambled = false;

        Slot* find(oid_t oid);
        // Starts fetching the memory where find(oid) looks first.
        void prefetch(oid_t oid) const
        {
            if (!entries.empty())
                __builtin_prefetch(&entries[home(oid, entries.size() - 1)]);
        }
        // The slot of oid: known, which find(oid) gave, or when that is null a free one made its
        // own; grows the index as needed.
        Slot& take(oid_t oid, Slot* known);
        void reset();
        // The bytes of the index once it holds one slot more.
        size_t indexBytesWithOneMore() const;
        uint32_t sizeOf(const Slot& slot) const
        {
            uint32_t size;
            std::memcpy(&size, bytes.data() + slot.offset, sizeof size);
            return size;
        }
        uint32_t capacityOf(const Slot& slot) const
        {
            uint32_t capacity;
            std::memcpy(&capacity, bytes.data() + slot.offset + sizeof(uint32_t), sizeof capacity);
            return capacity;
        }
        void setSize(const Slot& slot, uint32_t size) { std::memcpy(bytes.data() + slot.offset, &size, sizeof size); }
        char* rowOf(const Slot& slot) { return bytes.data() + slot.offset + kPlaceHeader; }
        // A place for a row of size bytes with room for capacity, at the end of the bytes; the row
        // is not copied.
        uint32_t append(uint32_t size, uint32_t capacity);

    private:
        bool needsMoreSlots() const;
        size_t home(oid_t oid, size_t mask) const
        {
            return scrambled ? hash(oid, mask) : static_cast<size_t>(oid) & mask;
        }
        // Makes a free slot the one of oid, which the index does not hold.
        Slot& place(oid_t oid);
        // The index anew with slots entries, without the erased ones.
        void rebuild(size_t slots, bool scramble);
    };

    // The generation that holds the row of oid, with its slot; null when neither does. Inline in
    // dbRowCache.cpp: the look-up of every find.
    inline Generation* lookup(oid_t oid, Slot*& slot);

    Generation m_young;
    Generation m_old;
    // The ids read from the file lately, by their low bits.
    static constexpr size_t kRecentReads = 8192;
    std::vector<oid_t> m_recentReads;
    // The sample: ids whose hash falls on one of kSampleShare values. Its reads from the file, and
    // those that were a second read; once kSampleReads were counted the rule is chosen again and the
    // counts halved, so that the rule follows the stage.
    static constexpr unsigned kSampleShare = 16;
    static constexpr unsigned kKeepFirstReadsShare = 4;
    static constexpr unsigned kSampleReads = 512;
    unsigned m_sampledReads = 0;
    unsigned m_sampledSecondReads = 0;
    bool m_keepFirstReads = false;
};
