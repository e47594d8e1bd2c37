/*
 * Builds a name entry from its four parts; RegionalSettingsFI::GetNameEntries creates one for each
 * name of an area.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/NameTextEntry.h"

NameTextEntry::NameTextEntry(uint8_t kind, uint8_t languageCode, const ZtString& text, const ZtString& transliteration)
    : m_kind(kind)
    , m_languageCode(languageCode)
    , m_text(text)
    , m_transliteration(transliteration)
{
}

NameTextEntry::~NameTextEntry() = default;
