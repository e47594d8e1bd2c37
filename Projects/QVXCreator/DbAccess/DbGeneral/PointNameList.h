#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class LanguageTableFD;
class RoadNameItem;

// The name list of a point feature, shared by the point proxies of both families.

// The preferred language of the country of the routing edge of the cluster database nearest to the
// position (all routing layers below 6, within 1000 m); 0 when there is none.
uint8_t LocalLanguageAt(int32_t x, int32_t y);

// Empties list and appends one item per official name, then per alternate name, with the language
// id that the family's table gives the name's code. An official name in language (when it is not 0)
// goes to the front instead, and the result is then true. A transliteration code (one whose variant
// flag is set) is reported at source and the given line and listed all the same.
bool BuildPointNameList(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const LanguageTableFD& languages, uint8_t language, const char* source, int32_t officialLine, int32_t alternateLine,
    WkArrayExtL<RoadNameItem>& list);
