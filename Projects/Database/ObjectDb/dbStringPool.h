#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Storage of the texts of records read from the database. The string fields of a record read by a
// cursor point into the cursor's pool, so they stay valid until the cursor reads another record.
//
// The first texts go into room inside the pool itself: most records hold a few short texts, and
// the cursors that read them often live for one look-up only, so a record read costs no
// allocation for its texts.
class dbStringPool {
public:
    dbStringPool() = default;
    dbStringPool(const dbStringPool&) = delete;
    dbStringPool& operator=(const dbStringPool&) = delete;

    // Room for a zero-terminated text of length code units; the caller fills the first length.
    char16_t* allocate(size_t length)
    {
        const size_t needed = length + 1;
        char16_t* text;
        if (needed <= m_capacity - m_used) {
            text = m_block + m_used;
            m_used += needed;
        } else {
            text = allocateFurther(needed);
        }
        text[length] = 0;
        return text;
    }
    // Forgets every text; the first block is kept for reuse. A record's texts mostly fit into the
    // room inside the pool: then only that room is given back (the cursors clear their pool for
    // every record they read).
    void clear()
    {
        if (m_current == 0 && m_large.empty())
            m_used = 0;
        else
            clearFurther();
    }

    static const char16_t* empty() { return u""; }

private:
    static constexpr size_t inlineSize = 128; // code units
    static constexpr size_t blockSize = 8192;

    char16_t* allocateFurther(size_t needed);
    void clearFurther();

    char16_t m_inline[inlineSize];
    std::vector<std::unique_ptr<char16_t[]>> m_blocks; // of blockSize code units each
    std::vector<std::unique_ptr<char16_t[]>> m_large; // one long text each
    size_t m_current = 0; // blocks taken since clear(); the next is m_blocks[m_current]
    char16_t* m_block = m_inline; // the one that takes texts now
    size_t m_capacity = inlineSize; // its code units
    size_t m_used = 0; // code units used in it
};
