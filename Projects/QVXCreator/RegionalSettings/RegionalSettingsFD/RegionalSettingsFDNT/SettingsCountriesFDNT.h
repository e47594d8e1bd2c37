/*
 * Binds country rule classes to the NAVTEQ supplier part, giving concrete classes that
 * RegionalSettingsManagerFDNT instantiates and, apart from the default, registers under one or
 * more ids. Through CountrySettingsFDNT an object has two public bases, the rules and the supplier
 * interface. Queries on the supplier interface reach the defaults unless USTerritorySettingsFDNT
 * or a class here overrides them. The classes hold no id themselves, so adding a country also
 * means registering its id in the manager's constructor.
 */
#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/CountrySettingsFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/CountryRuleClassesFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsAustriaFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsCanadaFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsChinaFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsGermanyFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsUSAFI.h"

// The NAVTEQ-family country classes. Most add nothing to their rule class; the USA and its
// territories, Canada and China answer the supplier part differently, and Australia cleans up the
// names of its areas.

// The default object: no country rules.
class SettingsDefaultFDNT : public CountrySettingsFDNT<RegionalSettingsFI> { };

// An empty body takes the supplier answers from the defaults: hierarchy flags false, true, false,
// flag 4 true, population 0 and "GC" areas accepted. If one country needs a different answer,
// override it in that country's class; a change in RegionalSettingsFDNT would reach the others
// too.
class SettingsAlbaniaFDNT : public CountrySettingsFDNT<SettingsAlbaniaFI> { };
class SettingsAustriaFDNT : public CountrySettingsFDNT<SettingsAustriaFI> { };
class SettingsBelarusFDNT : public CountrySettingsFDNT<SettingsBelarusFI> { };
class SettingsBelgiumFDNT : public CountrySettingsFDNT<SettingsBelgiumFI> { };
class SettingsBosniaFDNT : public CountrySettingsFDNT<SettingsBosniaFI> { };
class SettingsBulgariaFDNT : public CountrySettingsFDNT<SettingsBulgariaFI> { };
class SettingsCroatiaFDNT : public CountrySettingsFDNT<SettingsCroatiaFI> { };
class SettingsCzechRepublicFDNT : public CountrySettingsFDNT<SettingsCzechRepublicFI> { };
class SettingsDenmarkFDNT : public CountrySettingsFDNT<SettingsDenmarkFI> { };
class SettingsEstoniaFDNT : public CountrySettingsFDNT<SettingsEstoniaFI> { };
class SettingsFinlandFDNT : public CountrySettingsFDNT<SettingsFinlandFI> { };
class SettingsFranceFDNT : public CountrySettingsFDNT<SettingsFranceFI> { };
class SettingsGermanyFDNT : public CountrySettingsFDNT<SettingsGermanyFI> { };
class SettingsGreatBritainFDNT : public CountrySettingsFDNT<SettingsGreatBritainFI> { };
class SettingsGreeceFDNT : public CountrySettingsFDNT<SettingsGreeceFI> { };
class SettingsHungaryFDNT : public CountrySettingsFDNT<SettingsHungaryFI> { };
class SettingsIrelandFDNT : public CountrySettingsFDNT<SettingsIrelandFI> { };
class SettingsItalyFDNT : public CountrySettingsFDNT<SettingsItalyFI> { };
class SettingsLatviaFDNT : public CountrySettingsFDNT<SettingsLatviaFI> { };
class SettingsLithuaniaFDNT : public CountrySettingsFDNT<SettingsLithuaniaFI> { };
class SettingsLuxembourgFDNT : public CountrySettingsFDNT<SettingsLuxembourgFI> { };
class SettingsMacedoniaFDNT : public CountrySettingsFDNT<SettingsMacedoniaFI> { };
class SettingsMoldovaFDNT : public CountrySettingsFDNT<SettingsMoldovaFI> { };
class SettingsMonacoFDNT : public CountrySettingsFDNT<SettingsMonacoFI> { };
class SettingsMontenegroFDNT : public CountrySettingsFDNT<SettingsMontenegroFI> { };
class SettingsNetherlandsFDNT : public CountrySettingsFDNT<SettingsNetherlandsFI> { };
class SettingsNorwayFDNT : public CountrySettingsFDNT<SettingsNorwayFI> { };
class SettingsPolandFDNT : public CountrySettingsFDNT<SettingsPolandFI> { };
class SettingsPortugalFDNT : public CountrySettingsFDNT<SettingsPortugalFI> { };
class SettingsRomaniaFDNT : public CountrySettingsFDNT<SettingsRomaniaFI> { };
class SettingsRussiaFDNT : public CountrySettingsFDNT<SettingsRussiaFI> { };
class SettingsSerbiaFDNT : public CountrySettingsFDNT<SettingsSerbiaFI> { };
class SettingsSlovakiaFDNT : public CountrySettingsFDNT<SettingsSlovakiaFI> { };
class SettingsSloveniaFDNT : public CountrySettingsFDNT<SettingsSloveniaFI> { };
class SettingsSpainFDNT : public CountrySettingsFDNT<SettingsSpainFI> { };
class SettingsSwedenFDNT : public CountrySettingsFDNT<SettingsSwedenFI> { };
class SettingsSwitzerlandFDNT : public CountrySettingsFDNT<SettingsSwitzerlandFI> { };
class SettingsTurkeyFDNT : public CountrySettingsFDNT<SettingsTurkeyFI> { };
class SettingsUkraineFDNT : public CountrySettingsFDNT<SettingsUkraineFI> { };
class SettingsBrazilFDNT : public CountrySettingsFDNT<SettingsBrazilFI> { };
// Registered under ten ids with a separate object for each, so the class alone does not tell which
// country an object stands for.
class SettingsLatinAmericaFDNT : public CountrySettingsFDNT<SettingsLatinAmericaFI> { };
class SettingsIndiaFDNT : public CountrySettingsFDNT<SettingsIndiaFI> { };

// The template in between inverts the three hierarchy flags and refuses "GC" areas; flag 4 stays
// true and the population 0, as it does not override them.
class SettingsUSAFDNT : public USTerritorySettingsFDNT<SettingsUSAFI> { };
// Differs from the USA in its rule class only, so a change to the shared supplier answers affects
// both.
class SettingsPuertoRicoFDNT : public USTerritorySettingsFDNT<SettingsPuertoRicoFI> { };
// 102 Virgin Islands (US), 8 Bahamas, 101 Cayman Islands (UK).
class SettingsCaribbeanFDNT : public USTerritorySettingsFDNT<SettingsCaribbeanFI> { };

// 200 Canada: no "GC" areas.
class SettingsCanadaFDNT : public CountrySettingsFDNT<SettingsCanadaFI> {
public:
    // The hierarchy flags keep their defaults, unlike those of the USA, which refuses these areas
    // too.
    bool AcceptsGCAreas() const override;
};

// 210 Australia: area names without "GREATER " (alternative areas) or " CBD" (areas under an
// order-8 area without a negative official code).
class SettingsAustraliaFDNT : public CountrySettingsFDNT<SettingsAustraliaFI> {
public:
    // Lets the rule class fill the entries first, then edits them in place and returns that
    // class's result unchanged. A null list skips the trimming. At most one of the two cuts
    // applies to a record, as the test for an alternative area comes first.
    bool GetNameEntries(const DbAdministrative& record, WkArrayExtL<NameTextEntry>* entries) const override;
};

// 219 China: flag 4 false; population 2000 for class 1, else 0.
class SettingsChinaFDNT : public CountrySettingsFDNT<SettingsChinaFI> {
public:
    // The only class here that answers flag 4 differently from the default true.
    bool GetFlag4() const override;
    int32_t GetPopulation(int32_t populationClass) const override;
};
