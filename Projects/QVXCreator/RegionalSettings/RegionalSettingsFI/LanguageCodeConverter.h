#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The compiler's language ids (1 English, 2 French, 3 German, ...; 0 none) of two-letter language
// codes. One process-wide instance, built on first use; no lock (the compiler has one thread).
class LanguageCodeConverter {
public:
    static LanguageCodeConverter& GetInstance();

    // The id of a two-letter code, compared without regard to case. A code that is not two
    // characters long, or unknown, is reported to the assertion handler and gives 0. "ca" gives
    // 44 (Valencian): no code gives Catalan (21).
    int32_t GetLanguageId(const ZtString& code) const;

private:
    LanguageCodeConverter();

    WkMapExtL<ZtString, const ZtString&, int32_t, int32_t> m_ids;
};

// The English name of a language id, "no known language" for an id without one.
ZtString GetLanguageName(uint8_t languageId);
