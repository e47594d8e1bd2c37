#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CountrySettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/CountryRuleClassesFI.h"

// 210 Australia: its route number table, the set "GB", and the administrative hierarchy flags of
// North America (true, false, true).
class SettingsAustraliaFDTA : public CountrySettingsFDTA<SettingsAustraliaFI> {
public:
    SettingsAustraliaFDTA();
    bool GetAdminHierarchyFlag1() const override;
    bool GetAdminHierarchyFlag2() const override;
    bool GetAdminHierarchyFlag3() const override;
};
