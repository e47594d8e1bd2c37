#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CountrySettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsUSAFI.h"

// 100 USA in the TeleAtlas family: its route number table and the set "US", the North American
// hierarchy flags (true, false, true), fixed populations, no "Connecting Road" names, repaired
// signpost route numbers with the prefixes "I-" for class 1, else "HWY-", and no look at combined line features.
class SettingsUSAFDTA : public CountrySettingsFDTA<SettingsUSAFI> {
public:
    SettingsUSAFDTA();
    bool ExaminesCombinedLineFeatures() const override;
    bool GetAdminHierarchyFlag1() const override;
    bool GetAdminHierarchyFlag2() const override;
    bool GetAdminHierarchyFlag3() const override;
    int32_t GetPopulation(int32_t populationClass, const WkArrayExtL<uint8_t>& importances) const override;
    bool AcceptsRoadName(const ZtString& name) const override;
    ZtString& PostProcessSignpost(ZtString& text, int32_t routeNumberClass) const override;
    ZtString& AddRouteNumberPrefix(ZtString& routeNumber, uint8_t routeNumberClass) const override;
};
