#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// 43 Austria: German; route numbers of kind 4 are shown without their network letter.
class SettingsAustriaFI : public RegionalSettingsFI {
public:
    SettingsAustriaFI();
    void NormalizeRouteNumber(ZtString& text, uint8_t kind) const override;
    int32_t GetLanguageCode() const override;
};
