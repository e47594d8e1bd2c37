#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// 100 USA: English, miles, the interstates as listed route numbers, the state abbreviations, route
// numbers shown without their network ("I-95" as "95") and ramp speeds reduced by ramp length.
class SettingsUSAFI : public RegionalSettingsFI {
public:
    SettingsUSAFI();
    void NormalizeRouteNumber(ZtString& text, uint8_t kind) const override;
    int32_t GetLanguageCode() const override;
    bool UsesStreetFirstIndex() const override;
    bool HasAbbreviations() const override;
    bool UsesRouteNumbersAsStreetNames() const override;
    // English names without street type and directions (AddEnglishStreetNameTexts); returns false.
    bool AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const override;
    // Below 500 m 4/5 of the speed, below 1000 m 9/10, else the speed (unsigned, truncated).
    uint32_t AdjustSpeed(uint32_t speed, uint32_t length) const override;
};
