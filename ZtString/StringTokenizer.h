#pragma once

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"
#include "ZtString/ZtStringExport.h"

#include <cstddef>
#include <cstdint>

// Cuts texts at one separator character and keeps the tokens of the texts it cut until it is
// initialised again.
class ZTSTRING_EXPORT StringTokenizer {
public:
    StringTokenizer();
    StringTokenizer(const StringTokenizer& other);
    virtual ~StringTokenizer();
    StringTokenizer& operator=(const StringTokenizer& other);

    // Tokenizers made with new come from the library's pool, wherever they are made and deleted.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // The separator; the null character until one is set.
    void SetDelimiter(ZtChar delimiter);
    ZtChar GetDelimiter() const;

    // Splits text at the separator and adds the parts behind the tokens already held (see
    // ZtString::Split); gives the number of tokens held, or -1 for an empty text (the number then
    // becomes 0).
    int32_t TokenizeString(const ZtString& text, ZtString::SplitBehavior behaviour, signed char trim);
    // The token at index, or null outside the tokens held. Valid until the tokens change.
    ZtString* ReturnToken(int32_t index);
    int32_t GetNrOfTokens() const;

    // Empties the tokens and sets their number to 0.
    void InitializeTokenizer();
    // Empties the tokens and leaves their number as it was.
    void DeinitializeTokenizer();

private:
    void SetNrOfTokens(int32_t count);

    ZtChar m_delimiter;
    ZtStringArray m_tokens;
    int32_t m_nrOfTokens;
};
