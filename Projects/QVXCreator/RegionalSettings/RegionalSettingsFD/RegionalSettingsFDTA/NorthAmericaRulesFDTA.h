#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The rules that the USA and Canada share in the TeleAtlas family.
namespace NorthAmericaRulesFDTA {

// The fixed population of classes 2 to 12 (5000000 down to 1000). A class outside 1..12 and class 1
// are reported to the assertion handler (source, the two lines) and give 0.
int32_t GetPopulation(int32_t populationClass, const char* source, int32_t outOfRangeLine, int32_t classOneLine);

// "Connecting Road" (exactly) is no road name.
bool AcceptsRoadName(const ZtString& name);

// Joins the network letters of a signpost route number to its number with a hyphen ("I 95" becomes
// "I-95") or, for a bare number, puts the network prefix of the class in front (through the
// object's AddRouteNumberPrefix). From release 2008.10 on a text holding a "-" is left as it is. A
// text without a number is logged ("Error in <country> SignpostPostProcess: ...") and left.
ZtString& PostProcessSignpost(
    const RegionalSettingsFDTA& settings, ZtString& text, int32_t routeNumberClass, const char* country);

// False; a map release after 2010.2 is reported to the assertion handler (source, line) first.
bool ExaminesCombinedLineFeatures(const char* source, int32_t line);

} // namespace NorthAmericaRulesFDTA
