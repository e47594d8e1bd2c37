/*
 * Supplies the default object's route number table and passes nullptr where the countries pass a
 * set code.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsDefaultFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

SettingsDefaultFDTA::SettingsDefaultFDTA()
    : CountrySettingsFDTA(RouteNumberTablesFDTA::kDefault, nullptr)
{
}
