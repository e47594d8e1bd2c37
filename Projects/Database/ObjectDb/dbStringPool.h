#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Storage of the texts of records read from the database. The string fields of a record read by a
// cursor point into the cursor's pool, so they stay valid until the cursor reads another record.
class dbStringPool {
public:
    dbStringPool() = default;
    dbStringPool(const dbStringPool&) = delete;
    dbStringPool& operator=(const dbStringPool&) = delete;

    // Room for a zero-terminated text of length code units; the caller fills the first length.
    char16_t* allocate(size_t length);
    // Forgets every text; the first block is kept for reuse.
    void clear();

    static const char16_t* empty() { return u""; }

private:
    static constexpr size_t blockSize = 8192;

    std::vector<std::unique_ptr<char16_t[]>> m_blocks; // of blockSize code units each
    std::vector<std::unique_ptr<char16_t[]>> m_large;  // one long text each
    size_t m_current = 0;                              // block that takes the next short text
    size_t m_used = 0;                                 // code units used in that block
};
