#include "Projects/Database/ObjectDb/dbStringPool.h"

char16_t* dbStringPool::allocate(size_t length)
{
    const size_t needed = length + 1;
    char16_t* text;
    if (needed > blockSize / 4) {
        m_large.emplace_back(new char16_t[needed]);
        text = m_large.back().get();
    } else {
        if (m_current < m_blocks.size() && m_used + needed > blockSize) {
            ++m_current;
            m_used = 0;
        }
        if (m_current == m_blocks.size()) {
            m_blocks.emplace_back(new char16_t[blockSize]);
            m_used = 0;
        }
        text = m_blocks[m_current].get() + m_used;
        m_used += needed;
    }
    text[length] = 0;
    return text;
}

void dbStringPool::clear()
{
    m_large.clear();
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    m_current = 0;
    m_used = 0;
}
