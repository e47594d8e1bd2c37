/*
 * Passes Australia's route number table and the set "GB" to the shared base at construction, then
 * answers the three hierarchy queries with constants that depend on no object state.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsAustraliaFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

SettingsAustraliaFDTA::SettingsAustraliaFDTA()
    : CountrySettingsFDTA(RouteNumberTablesFDTA::kAustralia, "GB")
{
}

bool SettingsAustraliaFDTA::GetAdminHierarchyFlag1() const
{
    return true;
}

bool SettingsAustraliaFDTA::GetAdminHierarchyFlag2() const
{
    return false;
}

bool SettingsAustraliaFDTA::GetAdminHierarchyFlag3() const
{
    return true;
}
