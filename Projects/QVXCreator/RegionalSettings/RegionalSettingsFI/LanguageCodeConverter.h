#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbString;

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

// The language code of a stored name as a signed 8-bit value (the unset code 255 reads as -1).
// Reads the record from the open cluster database; a reference it does not hold raises dbException.
int32_t GetStringLanguageCode(dbReference<DbString> string);
