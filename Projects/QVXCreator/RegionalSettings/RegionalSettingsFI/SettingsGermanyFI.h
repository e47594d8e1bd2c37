#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// 49 Germany: German; route numbers are shown without their network letter ("A7" as "7").
class SettingsGermanyFI : public RegionalSettingsFI {
public:
    SettingsGermanyFI();
    void NormalizeRouteNumber(ZtString& text, uint8_t kind) const override;
    int32_t GetLanguageCode() const override;
};
