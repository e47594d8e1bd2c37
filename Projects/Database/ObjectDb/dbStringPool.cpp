/*
 * Handles the pool's slow paths, when the current block is full or more than the inline room was
 * used.
 */
#include "Projects/Database/ObjectDb/dbStringPool.h"

char16_t* dbStringPool::allocateFurther(size_t needed)
{
    // Above 2048 units a text gets its own allocation, leaving the current block's remaining room
    // usable.
    if (needed > blockSize / 4) {
        m_large.emplace_back(new char16_t[needed]);
        return m_large.back().get();
    }
    if (m_current == m_blocks.size())
        m_blocks.emplace_back(new char16_t[blockSize]);
    m_block = m_blocks[m_current++].get();
    m_capacity = blockSize;
    m_used = needed;
    return m_block;
}

void dbStringPool::clearFurther()
{
    m_large.clear();
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    m_current = 0;
    m_block = m_inline;
    m_capacity = inlineSize;
    m_used = 0;
}
