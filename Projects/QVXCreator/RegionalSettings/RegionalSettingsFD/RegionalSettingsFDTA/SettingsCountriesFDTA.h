/*
 * Declares the concrete settings classes by wrapping a rule class from RegionalSettingsFI in the
 * CountrySettingsFDTA template. The rule class brings the language code, the route number list,
 * the driving side, the speed unit and the word lists, while the constructor defined in the .cpp
 * passes the table and the set code. Where one rule class serves several countries, a change to it
 * reaches all of them, but table and set stay separate per class. The classes declare nothing
 * beyond a default constructor, so objects are created without arguments.
 */
#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CountrySettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/CountryRuleClassesFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsAustriaFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsChinaFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsGermanyFI.h"

// The TeleAtlas-family country classes that add nothing but their route number rules and their
// pictogram set to their rule class. Australia, the USA, Canada and the default object have files
// of their own.

// 55 Albania
class SettingsAlbaniaFDTA : public CountrySettingsFDTA<SettingsAlbaniaFI> {
public:
    SettingsAlbaniaFDTA();
};

// 62 Andorra
class SettingsAndorraFDTA : public CountrySettingsFDTA<SettingsAndorraFI> {
public:
    // SettingsAndorraFI registers no route numbers; its own contribution is language code 21.
    SettingsAndorraFDTA();
};

// 43 Austria
class SettingsAustriaFDTA : public CountrySettingsFDTA<SettingsAustriaFI> {
public:
    // SettingsAustriaFI has a header of its own, as do the China and Germany rule classes; the
    // other rule classes used here come with CountryRuleClassesFI.h.
    SettingsAustriaFDTA();
};

// 18 Belarus
class SettingsBelarusFDTA : public CountrySettingsFDTA<SettingsBelarusFI> {
public:
    SettingsBelarusFDTA();
};

// 32 Belgium
class SettingsBelgiumFDTA : public CountrySettingsFDTA<SettingsBelgiumFI> {
public:
    // The rule class gives Belgium the same language code (2) and the same French street type
    // words as France, but a separate route number list.
    SettingsBelgiumFDTA();
};

// 87 Bosnia and Herzegovina
class SettingsBosniaFDTA : public CountrySettingsFDTA<SettingsBosniaFI> {
public:
    SettingsBosniaFDTA();
};

// 23 Brunei
class SettingsBruneiFDTA : public CountrySettingsFDTA<SettingsMalayFI> {
public:
    // Shares SettingsMalayFI with Malaysia, so both report language code 39; only the table passed
    // by the constructor differs.
    SettingsBruneiFDTA();
};

// 59 Bulgaria
class SettingsBulgariaFDTA : public CountrySettingsFDTA<SettingsBulgariaFI> {
public:
    SettingsBulgariaFDTA();
};

// 219 China
class SettingsChinaFDTA : public CountrySettingsFDTA<SettingsChinaFI> {
public:
    SettingsChinaFDTA();
};

// 85 Croatia
class SettingsCroatiaFDTA : public CountrySettingsFDTA<SettingsCroatiaFI> {
public:
    SettingsCroatiaFDTA();
};

// 1 Czech Republic
class SettingsCzechRepublicFDTA : public CountrySettingsFDTA<SettingsCzechRepublicFI> {
public:
    SettingsCzechRepublicFDTA();
};

// 45 Denmark
class SettingsDenmarkFDTA : public CountrySettingsFDTA<SettingsDenmarkFI> {
public:
    SettingsDenmarkFDTA();
};

// 11 Estonia
class SettingsEstoniaFDTA : public CountrySettingsFDTA<SettingsEstoniaFI> {
public:
    SettingsEstoniaFDTA();
};

// 58 Finland
class SettingsFinlandFDTA : public CountrySettingsFDTA<SettingsFinlandFI> {
public:
    SettingsFinlandFDTA();
};

// 33 France
class SettingsFranceFDTA : public CountrySettingsFDTA<SettingsFranceFI> {
public:
    SettingsFranceFDTA();
};

// 49 Germany
class SettingsGermanyFDTA : public CountrySettingsFDTA<SettingsGermanyFI> {
public:
    SettingsGermanyFDTA();
};

// 50 Gibraltar and 65 Singapore (an object each)
class SettingsGibraltarFDTA : public CountrySettingsFDTA<SettingsEnglishFI> {
public:
    // The constructor takes no argument that says which place it is for, so the Gibraltar and
    // Singapore objects are built from identical data. A rule for just one of them would need a
    // separate class.
    SettingsGibraltarFDTA();
};

// 44 Great Britain
class SettingsGreatBritainFDTA : public CountrySettingsFDTA<SettingsGreatBritainFI> {
public:
    SettingsGreatBritainFDTA();
};

// 30 Greece
class SettingsGreeceFDTA : public CountrySettingsFDTA<SettingsGreeceFI> {
public:
    SettingsGreeceFDTA();
};

// 36 Hungary
class SettingsHungaryFDTA : public CountrySettingsFDTA<SettingsHungaryFI> {
public:
    SettingsHungaryFDTA();
};

// 53 Ireland
class SettingsIrelandFDTA : public CountrySettingsFDTA<SettingsIrelandFI> {
public:
    // SettingsIrelandFI sets left-hand driving like Great Britain's rule class, but does not touch
    // the speed unit flag and returns language code 43 instead of 1.
    SettingsIrelandFDTA();
};

// 39 Italy
class SettingsItalyFDTA : public CountrySettingsFDTA<SettingsItalyFI> {
public:
    SettingsItalyFDTA();
};

// 13 Latvia (the set is Lithuania's code)
class SettingsLatviaFDTA : public CountrySettingsFDTA<SettingsLatviaFI> {
public:
    SettingsLatviaFDTA();
};

// 75 Liechtenstein
class SettingsLiechtensteinFDTA : public CountrySettingsFDTA<SettingsLiechtensteinFI> {
public:
    SettingsLiechtensteinFDTA();
};

// 14 Lithuania (the set is Latvia's code)
class SettingsLithuaniaFDTA : public CountrySettingsFDTA<SettingsLithuaniaFI> {
public:
    SettingsLithuaniaFDTA();
};

// 52 Luxembourg
class SettingsLuxembourgFDTA : public CountrySettingsFDTA<SettingsLuxembourgFI> {
public:
    // Returns France's language code without France's street type words, because
    // SettingsLuxembourgFI does not override that fill method.
    SettingsLuxembourgFDTA();
};

// 89 Macedonia
class SettingsMacedoniaFDTA : public CountrySettingsFDTA<SettingsMacedoniaFI> {
public:
    SettingsMacedoniaFDTA();
};

// 60 Malaysia
class SettingsMalaysiaFDTA : public CountrySettingsFDTA<SettingsMalayFI> {
public:
    SettingsMalaysiaFDTA();
};

// 56 Malta
class SettingsMaltaFDTA : public CountrySettingsFDTA<SettingsEnglishFI> {
public:
    // Uses the same general English rule class as Gibraltar, so a change to SettingsEnglishFI
    // affects both, but has a table of its own.
    SettingsMaltaFDTA();
};

// 201 Mexico
class SettingsMexicoFDTA : public CountrySettingsFDTA<SettingsMexicoFI> {
public:
    SettingsMexicoFDTA();
};

// 15 Moldova
class SettingsMoldovaFDTA : public CountrySettingsFDTA<SettingsMoldovaFI> {
public:
    SettingsMoldovaFDTA();
};

// 93 Monaco
class SettingsMonacoFDTA : public CountrySettingsFDTA<SettingsMonacoFI> {
public:
    // Language code and street type words match France; SettingsMonacoFI registers no route
    // numbers.
    SettingsMonacoFDTA();
};

// 83 Montenegro
class SettingsMontenegroFDTA : public CountrySettingsFDTA<SettingsMontenegroFI> {
public:
    // Montenegro and Serbia return the same language code (33) but have separate rule classes,
    // because their route number lists differ: "E65", "E80" and "E762" here, "E70*" and "E75*"
    // there.
    SettingsMontenegroFDTA();
};

// 31 Netherlands
class SettingsNetherlandsFDTA : public CountrySettingsFDTA<SettingsNetherlandsFI> {
public:
    SettingsNetherlandsFDTA();
};

// 47 Norway
class SettingsNorwayFDTA : public CountrySettingsFDTA<SettingsNorwayFI> {
public:
    SettingsNorwayFDTA();
};

// 48 Poland
class SettingsPolandFDTA : public CountrySettingsFDTA<SettingsPolandFI> {
public:
    SettingsPolandFDTA();
};

// 51 Portugal
class SettingsPortugalFDTA : public CountrySettingsFDTA<SettingsPortugalFI> {
public:
    SettingsPortugalFDTA();
};

// 10 Puerto Rico
class SettingsPuertoRicoFDTA : public CountrySettingsFDTA<SettingsPuertoRicoFI> {
public:
    // The rule class switches the speed unit to miles, fills in Spanish street type words and lets
    // route numbers serve as street names.
    SettingsPuertoRicoFDTA();
};

// 40 Romania
class SettingsRomaniaFDTA : public CountrySettingsFDTA<SettingsRomaniaFI> {
public:
    SettingsRomaniaFDTA();
};

// 16 Russia
class SettingsRussiaFDTA : public CountrySettingsFDTA<SettingsRussiaFI> {
public:
    SettingsRussiaFDTA();
};

// 7 San Marino
class SettingsSanMarinoFDTA : public CountrySettingsFDTA<SettingsItalianFI> {
public:
    // Built on SettingsItalianFI, not SettingsItalyFI. Both return language code 7, but the one
    // used here brings neither Italy's route numbers nor its street type words. Vatican City does
    // the same.
    SettingsSanMarinoFDTA();
};

// 214 Saudi Arabia
class SettingsSaudiArabiaFDTA : public CountrySettingsFDTA<SettingsArabicFI> {
public:
    // Shares SettingsArabicFI and the set "GB" with the UAE, so both report language code 38 and
    // only their tables differ.
    SettingsSaudiArabiaFDTA();
};

// 82 Serbia
class SettingsSerbiaFDTA : public CountrySettingsFDTA<SettingsSerbiaFI> {
public:
    SettingsSerbiaFDTA();
};

// 2 Slovakia
class SettingsSlovakiaFDTA : public CountrySettingsFDTA<SettingsSlovakiaFI> {
public:
    SettingsSlovakiaFDTA();
};

// 86 Slovenia
class SettingsSloveniaFDTA : public CountrySettingsFDTA<SettingsSloveniaFI> {
public:
    SettingsSloveniaFDTA();
};

// 34 Spain
class SettingsSpainFDTA : public CountrySettingsFDTA<SettingsSpainFI> {
public:
    SettingsSpainFDTA();
};

// 46 Sweden
class SettingsSwedenFDTA : public CountrySettingsFDTA<SettingsSwedenFI> {
public:
    SettingsSwedenFDTA();
};

// 41 Switzerland
class SettingsSwitzerlandFDTA : public CountrySettingsFDTA<SettingsSwitzerlandFI> {
public:
    // The rule class asks for Italian and French street type words in a single list, and returns
    // language code 3.
    SettingsSwitzerlandFDTA();
};

// 66 Thailand
class SettingsThailandFDTA : public CountrySettingsFDTA<SettingsThailandFI> {
public:
    SettingsThailandFDTA();
};

// 90 Turkey
class SettingsTurkeyFDTA : public CountrySettingsFDTA<SettingsTurkeyFI> {
public:
    SettingsTurkeyFDTA();
};

// 17 Ukraine
class SettingsUkraineFDTA : public CountrySettingsFDTA<SettingsUkraineFI> {
public:
    SettingsUkraineFDTA();
};

// 217 UAE
class SettingsUAEFDTA : public CountrySettingsFDTA<SettingsArabicFI> {
public:
    SettingsUAEFDTA();
};

// 96 Vatican City
class SettingsVaticanFDTA : public CountrySettingsFDTA<SettingsItalianFI> {
public:
    SettingsVaticanFDTA();
};

// 102 Virgin Islands (US)
class SettingsVirginIslandsFDTA : public CountrySettingsFDTA<SettingsCaribbeanFI> {
public:
    // SettingsCaribbeanFI resembles Puerto Rico's rule class in using miles and route numbers as
    // street names, but returns language code 1 and fills in no Spanish street type words.
    SettingsVirginIslandsFDTA();
};

// 202 Brazil (on the Portugal rules)
class SettingsBrazilFDTA : public CountrySettingsFDTA<SettingsPortugalFI> {
public:
    // Through SettingsPortugalFI this object gets language code 8, the Portuguese street type
    // words and Portugal's route numbers such as "E802". Edits to that class therefore change
    // Brazil too.
    SettingsBrazilFDTA();
};

// 112 Argentina
class SettingsArgentinaFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    // First of ten classes on SettingsLatinAmericaFI, which gives them language code 4 and Spanish
    // street type words but no route numbers. A rule meant for one of these countries must not go
    // into the shared class.
    SettingsArgentinaFDTA();
};

// 109 Bolivia
class SettingsBoliviaFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsBoliviaFDTA();
};

// 113 Chile
class SettingsChileFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsChileFDTA();
};

// 103 Colombia
class SettingsColombiaFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsColombiaFDTA();
};

// 105 Ecuador
class SettingsEcuadorFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsEcuadorFDTA();
};

// 209 Panama
class SettingsPanamaFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsPanamaFDTA();
};

// 110 Paraguay
class SettingsParaguayFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsParaguayFDTA();
};

// 106 Peru
class SettingsPeruFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsPeruFDTA();
};

// 111 Uruguay
class SettingsUruguayFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsUruguayFDTA();
};

// 104 Venezuela
class SettingsVenezuelaFDTA : public CountrySettingsFDTA<SettingsLatinAmericaFI> {
public:
    SettingsVenezuelaFDTA();
};

// 91 India
class SettingsIndiaFDTA : public CountrySettingsFDTA<SettingsIndiaFI> {
public:
    // Language code and left-hand driving match Great Britain, but SettingsIndiaFI registers no
    // route numbers.
    SettingsIndiaFDTA();
};
