/*
 * Collects the parts of split texts in one array and keeps the number of valid tokens beside it.
 * The number and the array's size can differ, so ReturnToken checks an index against both.
 */
#include "ZtString/StringTokenizer.h"

#include "ZtString/StringHeap.h"
#include "ZtString/ZtAssert.h"

#include <new>

StringTokenizer::StringTokenizer()
    : m_nrOfTokens(0)
{
}

StringTokenizer::StringTokenizer(const StringTokenizer& other)
    : m_delimiter(other.m_delimiter)
    , m_tokens(other.m_tokens)
    , m_nrOfTokens(other.m_nrOfTokens)
{
}

StringTokenizer::~StringTokenizer()
{
    // Drops the tokens before the members themselves are destroyed.
    m_tokens.RemoveAll();
}

StringTokenizer& StringTokenizer::operator=(const StringTokenizer& other)
{
    if (this == &other)
        return *this;
    m_delimiter = other.m_delimiter;
    m_tokens = other.m_tokens;
    m_nrOfTokens = other.m_nrOfTokens;
    return *this;
}

void* StringTokenizer::operator new(size_t size)
{
    return ZtStringStorage::Allocate(size);
}

void StringTokenizer::operator delete(void* p)
{
    StringHeapFree(p);
}

void StringTokenizer::SetDelimiter(ZtChar delimiter)
{
    m_delimiter = delimiter;
}

ZtChar StringTokenizer::GetDelimiter() const
{
    return m_delimiter;
}

int32_t StringTokenizer::TokenizeString(const ZtString& text, ZtString::SplitBehavior behaviour, signed char trim)
{
    // Resetting first makes an empty text leave a count of 0. The array isn't touched, so earlier
    // tokens stay in it but ReturnToken gives null for them until a later split sets the count
    // again.
    SetNrOfTokens(0);
    if (text.IsEmpty())
        return -1;
    SetNrOfTokens(static_cast<int32_t>(text.Split(m_delimiter, m_tokens, behaviour, trim)));
    return m_nrOfTokens;
}

ZtString* StringTokenizer::ReturnToken(int32_t index)
{
    if (index < 0 || index >= m_nrOfTokens)
        return nullptr;
    // After DeinitializeTokenizer the number outlives the tokens; no token is handed out then.
    if (index >= m_tokens.GetSize()) {
        AssertionFailed("StringTokenizer", __LINE__);
        return nullptr;
    }
    // Points into the array itself, so a caller's change to the string changes the held token.
    return &m_tokens.ElementAt(index);
}

int32_t StringTokenizer::GetNrOfTokens() const
{
    return m_nrOfTokens;
}

void StringTokenizer::InitializeTokenizer()
{
    m_tokens.RemoveAll();
    SetNrOfTokens(0);
}

void StringTokenizer::DeinitializeTokenizer()
{
    m_tokens.RemoveAll();
}

void StringTokenizer::SetNrOfTokens(int32_t count)
{
    m_nrOfTokens = count;
}
