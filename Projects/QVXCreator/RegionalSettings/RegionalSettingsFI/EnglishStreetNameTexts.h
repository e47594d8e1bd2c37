#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

class DbString;

// The search text of a North American street name: an English name without its street type and
// directions ("W Main St" is found as "Main"); a name of another language unchanged, without its
// transliteration. Reads the DbString record from the open cluster database.
void AddEnglishStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts);

// The street name text without its street type and directions, by the rules of
// AddEnglishStreetNameTexts.
ZtString StripEnglishStreetName(const ZtString& name);
