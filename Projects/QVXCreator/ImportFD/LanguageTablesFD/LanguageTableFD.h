#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// A supplier's three-letter language codes with the compiler's language ids (1 English, 2 French,
// 3 German, ...) and a variant flag, set for the few codes of a second spelling or script of a
// language (a name with the flag is never put first as the preferred one). The name writers and the
// source proxies of the family look codes up here.
class LanguageTableFD {
public:
    struct Language {
        uint8_t id = 0;
        uint8_t flag = 0;
    };

    virtual ~LanguageTableFD();

    // The language id of a code (exact comparison), with its variant flag. An unknown code gives id
    // 0 and flag 0; it is logged ("Unknown Language code: %s", category 0x80) and reported to the
    // assertion handler under the family's name writer.
    uint8_t GetLanguageId(const ZtString& code, uint8_t& flag) const;
    // The same, telling in known whether the table holds the code (a known code may have id 0).
    uint8_t GetLanguageId(const ZtString& code, uint8_t& flag, bool& known) const;

protected:
    LanguageTableFD(const char* source, int32_t line);
    void Add(const char* code, uint8_t id, uint8_t flag);

private:
    WkMapExtL<ZtString, const ZtString&, Language, const Language&> m_languages;
    const char* m_source; // of the report of an unknown code
    int32_t m_line;
};
