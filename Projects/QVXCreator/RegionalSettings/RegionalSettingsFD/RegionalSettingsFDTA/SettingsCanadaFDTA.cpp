/*
 * Forwards the line feature, population, road name and signpost queries to the rules in
 * NorthAmericaRulesFDTA, adding Canada's own arguments, while the hierarchy flags and the route
 * number prefix are decided here. A change to those shared rules therefore changes Canada's
 * results too.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsCanadaFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/NorthAmericaRulesFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

SettingsCanadaFDTA::SettingsCanadaFDTA()
    : CountrySettingsFDTA(RouteNumberTablesFDTA::kCanada, "US")
{
}

bool SettingsCanadaFDTA::ExaminesCombinedLineFeatures() const
{
    return NorthAmericaRulesFDTA::ExaminesCombinedLineFeatures("SettingsCanadaFDTA", 248);
}

bool SettingsCanadaFDTA::GetAdminHierarchyFlag1() const
{
    return true;
}

bool SettingsCanadaFDTA::GetAdminHierarchyFlag2() const
{
    return false;
}

bool SettingsCanadaFDTA::GetAdminHierarchyFlag3() const
{
    return true;
}

// The array argument is unnamed and ignored, so the result rests on populationClass and the
// constants passed along.
int32_t SettingsCanadaFDTA::GetPopulation(int32_t populationClass, const WkArrayExtL<uint8_t>&) const
{
    return NorthAmericaRulesFDTA::GetPopulation(populationClass, "SettingsCanadaFDTA", 54, 59);
}

bool SettingsCanadaFDTA::AcceptsRoadName(const ZtString& name) const
{
    return NorthAmericaRulesFDTA::AcceptsRoadName(name);
}

ZtString& SettingsCanadaFDTA::PostProcessSignpost(ZtString& text, int32_t routeNumberClass) const
{
    return NorthAmericaRulesFDTA::PostProcessSignpost(*this, text, routeNumberClass, "CAN");
}

// Class 2 turns "20" into "AUT-20"; every other class, 0 included, gives "HWY-20".
ZtString& SettingsCanadaFDTA::AddRouteNumberPrefix(ZtString& routeNumber, uint8_t routeNumberClass) const
{
    return routeNumber.Prepend(routeNumberClass == 2 ? "AUT-" : "HWY-");
}
