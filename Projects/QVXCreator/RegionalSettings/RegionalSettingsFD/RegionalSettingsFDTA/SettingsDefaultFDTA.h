#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CountrySettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// The default object of the TeleAtlas family: no country rules, class 7 for every route number
// type, no pictograms.
class SettingsDefaultFDTA : public CountrySettingsFDTA<RegionalSettingsFI> {
public:
    SettingsDefaultFDTA();
};
