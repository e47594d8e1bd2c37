#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// 200 Canada: English, the province abbreviations, French street-type words and route numbers
// shown without their network ("HWY-401" as "401").
class SettingsCanadaFI : public RegionalSettingsFI {
public:
    SettingsCanadaFI();
    void NormalizeRouteNumber(ZtString& text, uint8_t kind) const override;
    int32_t GetLanguageCode() const override;
    bool UsesStreetFirstIndex() const override;
    bool HasAbbreviations() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
    bool UsesRouteNumbersAsStreetNames() const override;
    // English names without street type and directions (AddEnglishStreetNameTexts); returns false.
    bool AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const override;
};
