/*
 * Gives each supported country, or group of countries with equal rules, a class derived directly
 * from RegionalSettingsFI. The base constructor runs first and leaves neutral values; the derived
 * constructor is the place to fill the inherited fields and lists, since the query methods are
 * const and cannot fill them later. Callers then ask through the virtual methods of the base, so a
 * class declares just the answers that differ, and whatever it leaves out falls back to the base
 * default. No class here derives from another, so a change to one country's rules does not reach a
 * similar one unless both share the class.
 */
#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

// The country rule classes whose rules are their data: language, driving side, miles, listed route
// numbers and, for some, the street-type words of their languages and route numbers as street names.
// Both supplier families build their country objects on them. The USA, Canada, China, Germany and
// Austria have rules of their own in files of their own.

// 55 Albania
class SettingsAlbaniaFI : public RegionalSettingsFI {
public:
    // When this body starts, the base has already set right-hand driving, speeds not in miles, and
    // empty route-number and abbreviation lists. Whatever the constructor does not change keeps
    // these values for the life of the object.
    SettingsAlbaniaFI();
    // Replaces the base answer 0, which means no language. The ids are those of
    // LanguageCodeConverter, where for example 1 is English and 3 is German, not the country
    // numbers in the comments above the classes.
    int32_t GetLanguageCode() const override;
};

// 62 Andorra
class SettingsAndorraFI : public RegionalSettingsFI {
public:
    SettingsAndorraFI();
    int32_t GetLanguageCode() const override;
};

// 210 Australia
class SettingsAustraliaFI : public RegionalSettingsFI {
public:
    // The driving side and the speed unit are plain fields, not virtual methods. A country that
    // drives on the left therefore has to set m_drivingSideLeft in its constructor, because the
    // base starts with false.
    SettingsAustraliaFI();
    int32_t GetLanguageCode() const override;
};

// 18 Belarus
class SettingsBelarusFI : public RegionalSettingsFI {
public:
    SettingsBelarusFI();
    int32_t GetLanguageCode() const override;
};

// 32 Belgium
class SettingsBelgiumFI : public RegionalSettingsFI {
public:
    SettingsBelgiumFI();
    // The result is a single id, so a country with several languages still reports one here. Words
    // of further languages can only come in through the word lists below.
    int32_t GetLanguageCode() const override;
    // The three list methods replace base versions that add nothing. They append to a list owned
    // by the caller, so words already in it must stay.
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 87 Bosnia and Herzegovina
class SettingsBosniaFI : public RegionalSettingsFI {
public:
    SettingsBosniaFI();
    int32_t GetLanguageCode() const override;
};

// 202 Brazil (NAVTEQ family)
class SettingsBrazilFI : public RegionalSettingsFI {
public:
    // Brazil has two rule classes: this one serves one supplier family and SettingsPortugalFI the
    // other. A rule meant for Brazil in both families has to be changed in both classes.
    SettingsBrazilFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 59 Bulgaria
class SettingsBulgariaFI : public RegionalSettingsFI {
public:
    SettingsBulgariaFI();
    int32_t GetLanguageCode() const override;
};

// 85 Croatia
class SettingsCroatiaFI : public RegionalSettingsFI {
public:
    SettingsCroatiaFI();
    int32_t GetLanguageCode() const override;
};

// 1 Czech Republic
class SettingsCzechRepublicFI : public RegionalSettingsFI {
public:
    SettingsCzechRepublicFI();
    int32_t GetLanguageCode() const override;
};

// 45 Denmark
class SettingsDenmarkFI : public RegionalSettingsFI {
public:
    SettingsDenmarkFI();
    int32_t GetLanguageCode() const override;
};

// 11 Estonia
class SettingsEstoniaFI : public RegionalSettingsFI {
public:
    SettingsEstoniaFI();
    int32_t GetLanguageCode() const override;
};

// 58 Finland
class SettingsFinlandFI : public RegionalSettingsFI {
public:
    SettingsFinlandFI();
    int32_t GetLanguageCode() const override;
};

// 33 France
class SettingsFranceFI : public RegionalSettingsFI {
public:
    SettingsFranceFI();
    int32_t GetLanguageCode() const override;
    // These words reach France alone. SettingsMonacoFI declares its own three lists and inherits
    // nothing from this class, so a new word meant for both must be entered in both.
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 44 Great Britain
class SettingsGreatBritainFI : public RegionalSettingsFI {
public:
    // Driving side and miles are independent flags: a country can drive on the left without having
    // its source speeds in miles, so setting one does not imply the other.
    SettingsGreatBritainFI();
    int32_t GetLanguageCode() const override;
};

// 30 Greece
class SettingsGreeceFI : public RegionalSettingsFI {
public:
    SettingsGreeceFI();
    int32_t GetLanguageCode() const override;
};

// 36 Hungary
class SettingsHungaryFI : public RegionalSettingsFI {
public:
    SettingsHungaryFI();
    int32_t GetLanguageCode() const override;
};

// 91 India
class SettingsIndiaFI : public RegionalSettingsFI {
public:
    SettingsIndiaFI();
    int32_t GetLanguageCode() const override;
};

// 53 Ireland
class SettingsIrelandFI : public RegionalSettingsFI {
public:
    SettingsIrelandFI();
    int32_t GetLanguageCode() const override;
};

// 39 Italy
class SettingsItalyFI : public RegionalSettingsFI {
public:
    // Not to be confused with SettingsItalianFI, which serves San Marino and Vatican City and has
    // no word lists. Words added here do not reach those two.
    SettingsItalyFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 13 Latvia
class SettingsLatviaFI : public RegionalSettingsFI {
public:
    SettingsLatviaFI();
    int32_t GetLanguageCode() const override;
};

// 75 Liechtenstein
class SettingsLiechtensteinFI : public RegionalSettingsFI {
public:
    SettingsLiechtensteinFI();
    int32_t GetLanguageCode() const override;
};

// 14 Lithuania
class SettingsLithuaniaFI : public RegionalSettingsFI {
public:
    SettingsLithuaniaFI();
    int32_t GetLanguageCode() const override;
};

// 52 Luxembourg
class SettingsLuxembourgFI : public RegionalSettingsFI {
public:
    // Without overrides of the word lists, the base versions run and the country record gets no
    // words from this class.
    SettingsLuxembourgFI();
    int32_t GetLanguageCode() const override;
};

// 89 Macedonia
class SettingsMacedoniaFI : public RegionalSettingsFI {
public:
    SettingsMacedoniaFI();
    int32_t GetLanguageCode() const override;
};

// 201 Mexico
class SettingsMexicoFI : public RegionalSettingsFI {
public:
    // Mexico stands apart from SettingsLatinAmericaFI and, unlike it, declares no word lists, so
    // changes to that group do not affect it.
    SettingsMexicoFI();
    int32_t GetLanguageCode() const override;
};

// 15 Moldova
class SettingsMoldovaFI : public RegionalSettingsFI {
public:
    SettingsMoldovaFI();
    int32_t GetLanguageCode() const override;
};

// 93 Monaco
class SettingsMonacoFI : public RegionalSettingsFI {
public:
    SettingsMonacoFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 83 Montenegro
class SettingsMontenegroFI : public RegionalSettingsFI {
public:
    SettingsMontenegroFI();
    int32_t GetLanguageCode() const override;
};

// 31 Netherlands
class SettingsNetherlandsFI : public RegionalSettingsFI {
public:
    SettingsNetherlandsFI();
    int32_t GetLanguageCode() const override;
};

// 47 Norway
class SettingsNorwayFI : public RegionalSettingsFI {
public:
    SettingsNorwayFI();
    int32_t GetLanguageCode() const override;
};

// 48 Poland
class SettingsPolandFI : public RegionalSettingsFI {
public:
    SettingsPolandFI();
    int32_t GetLanguageCode() const override;
};

// 51 Portugal; 202 Brazil (TeleAtlas family)
class SettingsPortugalFI : public RegionalSettingsFI {
public:
    // Also builds the Brazil object of one supplier family, so an edit made for Portugal changes
    // that object as well.
    SettingsPortugalFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 10 Puerto Rico
class SettingsPuertoRicoFI : public RegionalSettingsFI {
public:
    SettingsPuertoRicoFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
    // Replaces the base answer false. In this header only this class and SettingsCaribbeanFI do
    // so; for the others an edge that has route numbers but no official name does not count as a
    // street.
    bool UsesRouteNumbersAsStreetNames() const override;
};

// 40 Romania
class SettingsRomaniaFI : public RegionalSettingsFI {
public:
    SettingsRomaniaFI();
    int32_t GetLanguageCode() const override;
};

// 16 Russia
class SettingsRussiaFI : public RegionalSettingsFI {
public:
    SettingsRussiaFI();
    int32_t GetLanguageCode() const override;
};

// 82 Serbia
class SettingsSerbiaFI : public RegionalSettingsFI {
public:
    SettingsSerbiaFI();
    int32_t GetLanguageCode() const override;
};

// 2 Slovakia
class SettingsSlovakiaFI : public RegionalSettingsFI {
public:
    SettingsSlovakiaFI();
    int32_t GetLanguageCode() const override;
};

// 86 Slovenia
class SettingsSloveniaFI : public RegionalSettingsFI {
public:
    SettingsSloveniaFI();
    int32_t GetLanguageCode() const override;
};

// 34 Spain
class SettingsSpainFI : public RegionalSettingsFI {
public:
    // Serves Spain alone. Puerto Rico and the Latin American group declare word lists of their
    // own, so the lists have to be kept in step by hand where they should agree.
    SettingsSpainFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 46 Sweden
class SettingsSwedenFI : public RegionalSettingsFI {
public:
    SettingsSwedenFI();
    int32_t GetLanguageCode() const override;
};

// 41 Switzerland
class SettingsSwitzerlandFI : public RegionalSettingsFI {
public:
    SettingsSwitzerlandFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};

// 66 Thailand
class SettingsThailandFI : public RegionalSettingsFI {
public:
    // The one class here that does not override GetLanguageCode, so the base answer 0 (no
    // language) applies, although LanguageCodeConverter knows Thai as 52.
    SettingsThailandFI();
};

// 90 Turkey
class SettingsTurkeyFI : public RegionalSettingsFI {
public:
    SettingsTurkeyFI();
    int32_t GetLanguageCode() const override;
};

// 17 Ukraine
class SettingsUkraineFI : public RegionalSettingsFI {
public:
    SettingsUkraineFI();
    int32_t GetLanguageCode() const override;
};

// 50 Gibraltar, 56 Malta, 65 Singapore
class SettingsEnglishFI : public RegionalSettingsFI {
public:
    // The constructor takes no argument, so the object cannot tell which of its three countries it
    // stands for. A rule that differs for one of them needs a class of its own.
    SettingsEnglishFI();
    int32_t GetLanguageCode() const override;
};

// 23 Brunei, 60 Malaysia
class SettingsMalayFI : public RegionalSettingsFI {
public:
    SettingsMalayFI();
    int32_t GetLanguageCode() const override;
};

// 7 San Marino, 96 Vatican City
class SettingsItalianFI : public RegionalSettingsFI {
public:
    // Holds less than SettingsItalyFI: the three word lists are left to the base and stay empty.
    SettingsItalianFI();
    int32_t GetLanguageCode() const override;
};

// 214 Saudi Arabia, 217 UAE
class SettingsArabicFI : public RegionalSettingsFI {
public:
    SettingsArabicFI();
    int32_t GetLanguageCode() const override;
};

// 102 Virgin Islands (US), 8 Bahamas, 101 Cayman Islands (UK)
class SettingsCaribbeanFI : public RegionalSettingsFI {
public:
    // One set of field values serves all three territories, including the driving side and the
    // speed unit.
    SettingsCaribbeanFI();
    int32_t GetLanguageCode() const override;
    bool UsesRouteNumbersAsStreetNames() const override;
};

// 112 Argentina, 109 Bolivia, 113 Chile, 103 Colombia, 105 Ecuador, 209 Panama, 110 Paraguay, 106 Peru, 111 Uruguay,
// 104 Venezuela
class SettingsLatinAmericaFI : public RegionalSettingsFI {
public:
    // A change here affects ten countries at once. A country that needs a different route-number
    // list or different words has to be moved out into its own class.
    SettingsLatinAmericaFI();
    int32_t GetLanguageCode() const override;
    bool FillWordListA(ZtStringArray& list) const override;
    bool FillStreetTypeWords(ZtStringArray& list) const override;
    bool FillWordListB(ZtStringArray& list) const override;
};
