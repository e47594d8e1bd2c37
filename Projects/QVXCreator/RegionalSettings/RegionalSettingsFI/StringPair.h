#pragma once

#include "ZtString/ZtString.h"

// A pair of texts: a full name and its abbreviation in the country tables, a transliteration and
// its name in the search texts.
class StringPair {
public:
    StringPair() = default;
    StringPair(const ZtString& key, const ZtString& value);
    virtual ~StringPair();

    ZtString m_key;
    ZtString m_value;
};
