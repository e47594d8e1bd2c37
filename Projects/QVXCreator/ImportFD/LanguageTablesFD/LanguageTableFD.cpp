/*
 * Keeps the code map that the family tables fill in their constructors through Add and that the
 * lookups then read without changing it.
 */
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFD.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

LanguageTableFD::LanguageTableFD(const char* source, int32_t line)
    : m_languages(nullptr, 10, 101)
    , m_source(source)
    , m_line(line)
{
}

LanguageTableFD::~LanguageTableFD() = default;

void LanguageTableFD::Add(const char* code, uint8_t id, uint8_t flag)
{
    Language language;
    language.id = id;
    language.flag = flag;
    // Assigning through the index replaces an entry already held for the code, so the last Add
    // wins; the NAVTEQ table relies on this for GRE.
    m_languages[ZtString(code)] = language;
}

uint8_t LanguageTableFD::GetLanguageId(const ZtString& code, uint8_t& flag) const
{
    bool known = false;
    return GetLanguageId(code, flag, known);
}

uint8_t LanguageTableFD::GetLanguageId(const ZtString& code, uint8_t& flag, bool& known) const
{
    Language language;
    known = m_languages.Lookup(code, language);
    // A code held with id 0, such as UND, leaves here too and is not reported.
    if (known) {
        flag = language.flag;
        return language.id;
    }
    GetLogger()->PrintW(0x10000080, u"Unknown Language code: %s", code.ToUtf16());
    AssertionFailed(m_source, m_line);
    flag = 0;
    return 0;
}
