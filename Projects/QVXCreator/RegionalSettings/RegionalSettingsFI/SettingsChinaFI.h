#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// 219 China: Chinese names with pinyin; the provinces, regions and municipalities as their own
// abbreviations; names indexed whole under their own name scheme.
class SettingsChinaFI : public RegionalSettingsFI {
public:
    SettingsChinaFI();
    int32_t GetLanguageCode() const override;
    bool UsesStreetFirstIndex() const override;
    bool HasAbbreviations() const override;
    // The name itself: every province is its own abbreviation.
    ZtString GetAbbreviation(const ZtString& fullName) const override;
    bool UsesRouteNumbersAsStreetNames() const override;
    int32_t GetNameScheme() const override;
    bool IndexesWholeNamesOnly() const override;
    bool AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const override;

    // For a Chinese name: pair becomes (pinyin, name) and the pinyin initials of the name are
    // appended to texts; returns true. Any other name adds nothing and gives false.
    virtual bool AddChineseNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const;
};
