/*
 * Initialises both members from the given texts and defines the virtual destructor out of line.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"

StringPair::StringPair(const ZtString& key, const ZtString& value)
    : m_key(key)
    , m_value(value)
{
}

StringPair::~StringPair() = default;
