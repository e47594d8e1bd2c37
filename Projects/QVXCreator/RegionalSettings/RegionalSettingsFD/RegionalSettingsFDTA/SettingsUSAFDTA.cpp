/*
 * Implements the USA's own rules, mostly by forwarding to the routines in NorthAmericaRulesFDTA
 * with this class's constants; the hierarchy flags and the route number prefix are decided here.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsUSAFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/NorthAmericaRulesFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

SettingsUSAFDTA::SettingsUSAFDTA()
    : CountrySettingsFDTA(RouteNumberTablesFDTA::kUSA, "US")
{
}

bool SettingsUSAFDTA::ExaminesCombinedLineFeatures() const
{
    return NorthAmericaRulesFDTA::ExaminesCombinedLineFeatures("SettingsUSAFDTA", 545);
}

bool SettingsUSAFDTA::GetAdminHierarchyFlag1() const
{
    return true;
}

bool SettingsUSAFDTA::GetAdminHierarchyFlag2() const
{
    return false;
}

bool SettingsUSAFDTA::GetAdminHierarchyFlag3() const
{
    return true;
}

// The importances array is ignored; only the population class reaches the shared rule.
int32_t SettingsUSAFDTA::GetPopulation(int32_t populationClass, const WkArrayExtL<uint8_t>&) const
{
    return NorthAmericaRulesFDTA::GetPopulation(populationClass, "SettingsUSAFDTA", 75, 80);
}

bool SettingsUSAFDTA::AcceptsRoadName(const ZtString& name) const
{
    return NorthAmericaRulesFDTA::AcceptsRoadName(name);
}

// Passing *this lets the shared routine reach this class's overrides.
ZtString& SettingsUSAFDTA::PostProcessSignpost(ZtString& text, int32_t routeNumberClass) const
{
    return NorthAmericaRulesFDTA::PostProcessSignpost(*this, text, routeNumberClass, "USA");
}

// Class 1 turns "95" into "I-95", and class 2 gives "HWY-95". An existing prefix is not looked
// for, so the caller must pass a bare number.
ZtString& SettingsUSAFDTA::AddRouteNumberPrefix(ZtString& routeNumber, uint8_t routeNumberClass) const
{
    return routeNumber.Prepend(routeNumberClass == 1 ? "I-" : "HWY-");
}
