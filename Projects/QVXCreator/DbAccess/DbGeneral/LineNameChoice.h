#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RouteNumberInfo.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

class LanguageTableFD;
class RoadNameItem;

// The choices among a line's names and route numbers, shared by the line proxies of both families.

// The language code of the country's settings in the run's supplier family; 0 when it has none.
int32_t PreferredLanguageOf(int32_t countryId);

// The text of the first official name in the country's preferred language (true); else that of the
// first official name, or empty when there is none (false). languages is the family's table.
bool ChoosePreferredName(
    const WkArrayExtL<GDFName>& official, const LanguageTableFD& languages, int32_t countryId, ZtString& out);

// Appends the texts of the official names, then the alternate names, then the route numbers.
void AppendNameTexts(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const WkArrayExtL<RouteNumberInfo>& routeNumbers, ZtStringArray& out);

// The index of the route number whose type ranks first in the country's route number type
// priorities (the first of equal rank); -1 when the country has no priorities or no route number has
// a priority there (a type outside 1..7 has none).
int32_t ChooseRouteNumber(const WkArrayExtL<RouteNumberInfo>& routeNumbers, int32_t countryId);

// Empties out and builds the display names of a line: unless routeNumber alone is asked for, the
// official and then the alternate names, those in the country's preferred language put in front (a
// later one before an earlier one), the others appended; then the route number, when not empty, in
// front (in China only when the list is still empty). True when a name in the preferred language or
// the route number was added.
bool BuildDisplayNames(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const LanguageTableFD& languages, int32_t countryId, bool routeNumberOnly, const ZtString& routeNumber,
    uint8_t routeNumberType, bool china, WkArrayExtL<RoadNameItem>& out);
