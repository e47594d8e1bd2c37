/*
 * Fills in the country rules: constructors set the driving side and speed unit flags and register
 * route numbers through AddRouteNumbers, while const overrides return language codes, word lists
 * and the choice to use route numbers as street names. The overrides read no members, so their
 * answers are fixed per class. A flag that a constructor does not mention keeps the value the base
 * class gave it. Several countries can share a language code, such as 2 for Belgium, France,
 * Luxembourg and Monaco, so a code does not identify a country. Street type words come from
 * OnBRegionalStringSettings, by language.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/CountryRuleClassesFI.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"

SettingsAlbaniaFI::SettingsAlbaniaFI()
{
    // Route numbers are registered as text with their letters, so "SH1" is a different entry from
    // a plain "1".
    AddRouteNumbers({ "SH1", "SH3", "SH4", "SH7" });
}

int32_t SettingsAlbaniaFI::GetLanguageCode() const
{
    return 31;
}

// The empty body means that no route numbers are registered for Andorra.
SettingsAndorraFI::SettingsAndorraFI()
{
}

int32_t SettingsAndorraFI::GetLanguageCode() const
{
    return 21;
}

SettingsAustraliaFI::SettingsAustraliaFI()
{
    m_drivingSideLeft = true;
    // Different spellings of one number stand side by side, such as "1", "A1", "M1" and "N1",
    // because each string is an entry of its own.
    AddRouteNumbers({ "1", "A1", "M1", "N1", "2", "A2", "A6", "A8", "M8", "A10", "20", "A20", "31", "66", "87", "94",
        "N94", "95" });
}

int32_t SettingsAustraliaFI::GetLanguageCode() const
{
    return 1;
}

SettingsBelarusFI::SettingsBelarusFI()
{
    // The asterisk is part of the string handed over: Belarus registers "E30*" where Poland
    // registers "E30". Keep it when editing the list.
    AddRouteNumbers({ "E28*", "E95*", "E271*", "E30*", "M9*", "M6*", "R56*" });
}

int32_t SettingsBelarusFI::GetLanguageCode() const
{
    return 23;
}

SettingsBelgiumFI::SettingsBelgiumFI()
{
    AddRouteNumbers({ "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A16", "A14", "A10", "A18", "A12" });
}

int32_t SettingsBelgiumFI::GetLanguageCode() const
{
    return 2;
}

// Returns true without touching the list, so the caller gets the array back as it was passed in.
// FillWordListB does the same, and so do the other classes here that override this group of three
// methods.
bool SettingsBelgiumFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsBelgiumFI::FillStreetTypeWords(ZtStringArray& list) const
{
    // The same fill function serves France, Monaco and Switzerland, so a change to the French
    // words reaches all of them.
    OnBRegionalStringSettings::FillStreetTypeWordsFrench(list);
    return true;
}

bool SettingsBelgiumFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsBosniaFI::SettingsBosniaFI()
{
    AddRouteNumbers({ "E661", "E73", "E761" });
}

int32_t SettingsBosniaFI::GetLanguageCode() const
{
    return 30;
}

SettingsBrazilFI::SettingsBrazilFI()
{
    // Hyphen and leading zero belong to the entry: "BR-040" is not the same string as "BR-40" or
    // "BR040".
    AddRouteNumbers({ "SP-330", "SP-348", "BR-116", "BR-381", "BR-040", "BR-101" });
}

int32_t SettingsBrazilFI::GetLanguageCode() const
{
    return 8;
}

bool SettingsBrazilFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsBrazilFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsPortuguese(list);
    return true;
}

bool SettingsBrazilFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsBulgariaFI::SettingsBulgariaFI()
{
    // The list mixes entries with an asterisk ("A1*") and without one ("1"), so the asterisk
    // cannot be added or dropped for the country as a whole.
    AddRouteNumbers({ "A1*", "A2*", "1", "2", "3", "4", "5", "6", "9", "66" });
}

int32_t SettingsBulgariaFI::GetLanguageCode() const
{
    return 35;
}

SettingsCroatiaFI::SettingsCroatiaFI()
{
    AddRouteNumbers({ "A1", "A3", "A4", "A6", "A7", "27", "E65" });
}

int32_t SettingsCroatiaFI::GetLanguageCode() const
{
    return 28;
}

SettingsCzechRepublicFI::SettingsCzechRepublicFI()
{
    AddRouteNumbers({ "E50", "E55", "E65", "E67", "E462" });
}

int32_t SettingsCzechRepublicFI::GetLanguageCode() const
{
    return 6;
}

SettingsDenmarkFI::SettingsDenmarkFI()
{
    AddRouteNumbers({ "E20", "E45" });
}

int32_t SettingsDenmarkFI::GetLanguageCode() const
{
    return 9;
}

SettingsEstoniaFI::SettingsEstoniaFI()
{
    AddRouteNumbers({ "E20", "E67", "E77" });
}

int32_t SettingsEstoniaFI::GetLanguageCode() const
{
    return 24;
}

SettingsFinlandFI::SettingsFinlandFI()
{
    AddRouteNumbers({ "E8", "E18", "E75" });
}

int32_t SettingsFinlandFI::GetLanguageCode() const
{
    return 12;
}

SettingsFranceFI::SettingsFranceFI()
{
    // "E09" and "E9" are both listed as separate spellings. The last entry is a name without
    // digits, so code that handles these lists must not assume that an entry contains a number.
    AddRouteNumbers({ "E3", "E5", "E09", "E9", "E11", "E15", "E17", "E19", "E50", "A36", "A72", "A47", "A46", "A43",
        "A41", "A40", "A62", "A61", "TUNNEL SOUS LA MANCHE" });
}

int32_t SettingsFranceFI::GetLanguageCode() const
{
    return 2;
}

bool SettingsFranceFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsFranceFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsFrench(list);
    return true;
}

bool SettingsFranceFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsGreatBritainFI::SettingsGreatBritainFI()
{
    m_drivingSideLeft = true;
    // Speed unit and driving side are independent flags: Ireland sets only the driving side, and
    // Puerto Rico only the speed unit.
    m_speedInMiles = true;
    // The suffix in parentheses makes a separate entry, so both "A74" and "A74(M)" are listed, as
    // are "A1" and "A1(M)".
    AddRouteNumbers({ "M1", "M20", "M3", "M4", "M5", "M6", "M60", "M62", "A74", "A74(M)", "M74", "A1", "A1(M)", "A69",
        "A4", "A5", "A6", "M22", "M2" });
}

int32_t SettingsGreatBritainFI::GetLanguageCode() const
{
    return 1;
}

SettingsGreeceFI::SettingsGreeceFI()
{
    // The only call here that passes the second argument; the other lists rely on its default.
    // Keep the true when changing the entries.
    AddRouteNumbers({ "E65*", "E75*", "E853*", "E92*", "30", "E90*" }, true);
}

int32_t SettingsGreeceFI::GetLanguageCode() const
{
    return 16;
}

SettingsHungaryFI::SettingsHungaryFI()
{
    AddRouteNumbers({ "E71", "E60", "E75", "E79", "E573", "36" });
}

int32_t SettingsHungaryFI::GetLanguageCode() const
{
    return 19;
}

SettingsIndiaFI::SettingsIndiaFI()
{
    m_drivingSideLeft = true;
    m_speedInMiles = true;
}

int32_t SettingsIndiaFI::GetLanguageCode() const
{
    return 1;
}

SettingsIrelandFI::SettingsIrelandFI()
{
    m_drivingSideLeft = true;
    AddRouteNumbers({ "M4", "N6", "N11", "N30", "N25", "N20", "N18", "N17", "N15", "M1", "M11" });
}

int32_t SettingsIrelandFI::GetLanguageCode() const
{
    // Ireland has a code of its own, so a check for Great Britain's code 1 does not cover it.
    return 43;
}

SettingsItalyFI::SettingsItalyFI()
{
    AddRouteNumbers({ "A1", "A3", "A4", "A6", "A7", "A10", "A12", "A14", "A20", "A22", "E70", "E35" });
}

int32_t SettingsItalyFI::GetLanguageCode() const
{
    return 7;
}

bool SettingsItalyFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsItalyFI::FillStreetTypeWords(ZtStringArray& list) const
{
    // Switzerland uses these Italian words too.
    OnBRegionalStringSettings::FillStreetTypeWordsItalian(list);
    return true;
}

bool SettingsItalyFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsLatviaFI::SettingsLatviaFI()
{
    AddRouteNumbers({ "A1", "A2", "A6", "A7", "A8", "A9", "A12", "A13", "A14", "A15" });
}

int32_t SettingsLatviaFI::GetLanguageCode() const
{
    return 25;
}

// Registers no route numbers; the class adds only language code 3, which Switzerland also returns.
SettingsLiechtensteinFI::SettingsLiechtensteinFI()
{
}

int32_t SettingsLiechtensteinFI::GetLanguageCode() const
{
    return 3;
}

SettingsLithuaniaFI::SettingsLithuaniaFI()
{
    AddRouteNumbers({ "E85", "A2", "A5", "A6", "A10", "E77", "A17" });
}

int32_t SettingsLithuaniaFI::GetLanguageCode() const
{
    return 26;
}

SettingsLuxembourgFI::SettingsLuxembourgFI()
{
    AddRouteNumbers({ "A6", "A3", "A13" });
}

int32_t SettingsLuxembourgFI::GetLanguageCode() const
{
    // The same code as France, but this class does not fill in street type words, so the code
    // alone does not bring the French list along.
    return 2;
}

SettingsMacedoniaFI::SettingsMacedoniaFI()
{
    AddRouteNumbers({ "E75*", "E850*" });
}

int32_t SettingsMacedoniaFI::GetLanguageCode() const
{
    return 36;
}

SettingsMexicoFI::SettingsMexicoFI()
{
}

int32_t SettingsMexicoFI::GetLanguageCode() const
{
    return 4;
}

SettingsMoldovaFI::SettingsMoldovaFI()
{
    AddRouteNumbers({ "E583", "E581", "E577" });
}

int32_t SettingsMoldovaFI::GetLanguageCode() const
{
    return 32;
}

// Monaco has no route number list; code and street type words match France.
SettingsMonacoFI::SettingsMonacoFI()
{
}

int32_t SettingsMonacoFI::GetLanguageCode() const
{
    return 2;
}

bool SettingsMonacoFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsMonacoFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsFrench(list);
    return true;
}

bool SettingsMonacoFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsMontenegroFI::SettingsMontenegroFI()
{
    AddRouteNumbers({ "E65", "E80", "E762" });
}

int32_t SettingsMontenegroFI::GetLanguageCode() const
{
    // Serbia returns the same code, so the two countries cannot be told apart by language.
    return 33;
}

SettingsNetherlandsFI::SettingsNetherlandsFI()
{
    AddRouteNumbers({ "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A12", "A13", "A16", "A58" });
}

int32_t SettingsNetherlandsFI::GetLanguageCode() const
{
    return 5;
}

SettingsNorwayFI::SettingsNorwayFI()
{
    AddRouteNumbers({ "E6" });
}

int32_t SettingsNorwayFI::GetLanguageCode() const
{
    return 11;
}

SettingsPolandFI::SettingsPolandFI()
{
    AddRouteNumbers({ "22", "E40", "E30", "E28", "E77", "E75", "E67" });
}

int32_t SettingsPolandFI::GetLanguageCode() const
{
    return 13;
}

SettingsPortugalFI::SettingsPortugalFI()
{
    // Brazil's TeleAtlas class is built on this rule class, so these entries apply to it as well.
    AddRouteNumbers({ "E1", "E90", "E802", "E806", "E80", "A13" });
}

int32_t SettingsPortugalFI::GetLanguageCode() const
{
    return 8;
}

bool SettingsPortugalFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsPortugalFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsPortuguese(list);
    return true;
}

bool SettingsPortugalFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsPuertoRicoFI::SettingsPuertoRicoFI()
{
    // Sets the speed unit only. No route numbers are registered here, although
    // UsesRouteNumbersAsStreetNames returns true; the two settings do not depend on each other.
    m_speedInMiles = true;
}

int32_t SettingsPuertoRicoFI::GetLanguageCode() const
{
    return 4;
}

bool SettingsPuertoRicoFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsPuertoRicoFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsSpanish(list);
    return true;
}

bool SettingsPuertoRicoFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

bool SettingsPuertoRicoFI::UsesRouteNumbersAsStreetNames() const
{
    return true;
}

SettingsRomaniaFI::SettingsRomaniaFI()
{
    // A letter suffix makes a separate entry: "DN3" and "DN3A" are both listed because neither
    // stands for the other as text.
    AddRouteNumbers({ "E68", "E60", "E70", "E85", "E81", "A2", "DN3", "DN3A", "DN22C" });
}

int32_t SettingsRomaniaFI::GetLanguageCode() const
{
    return 27;
}

SettingsRussiaFI::SettingsRussiaFI()
{
    AddRouteNumbers({ "E30*", "E50*", "E22*", "E105*", "E115*", "E20*", "E95*", "E18*", "M4*" });
}

int32_t SettingsRussiaFI::GetLanguageCode() const
{
    return 15;
}

SettingsSerbiaFI::SettingsSerbiaFI()
{
    AddRouteNumbers({ "E70*", "E75*" });
}

int32_t SettingsSerbiaFI::GetLanguageCode() const
{
    return 33;
}

SettingsSlovakiaFI::SettingsSlovakiaFI()
{
    AddRouteNumbers({ "E50", "E75", "E65" });
}

int32_t SettingsSlovakiaFI::GetLanguageCode() const
{
    return 18;
}

SettingsSloveniaFI::SettingsSloveniaFI()
{
    AddRouteNumbers({ "E57", "A2", "A3", "H1", "H3" });
}

int32_t SettingsSloveniaFI::GetLanguageCode() const
{
    return 29;
}

SettingsSpainFI::SettingsSpainFI()
{
    // Spanish numbers are written with a hyphen, so "E-15" here and "E15" in the French list are
    // different strings. A new entry should follow the spelling of its own country's list.
    AddRouteNumbers({ "E-1", "E-5", "R-2", "R-4", "R-5", "E-15", "E-90", "A-6", "AP-6", "A-92", "A-92N" });
}

int32_t SettingsSpainFI::GetLanguageCode() const
{
    return 4;
}

bool SettingsSpainFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsSpainFI::FillStreetTypeWords(ZtStringArray& list) const
{
    OnBRegionalStringSettings::FillStreetTypeWordsSpanish(list);
    return true;
}

bool SettingsSpainFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsSwedenFI::SettingsSwedenFI()
{
    AddRouteNumbers({ "E4", "E6" });
}

int32_t SettingsSwedenFI::GetLanguageCode() const
{
    return 10;
}

SettingsSwitzerlandFI::SettingsSwitzerlandFI()
{
    // "A9" and "9" are separate entries, as are "A4" and "A4A".
    AddRouteNumbers({ "A1", "A2", "A3", "A4", "A4A", "A5", "A6", "A7", "A8", "A9", "9", "A13", "A14" });
}

int32_t SettingsSwitzerlandFI::GetLanguageCode() const
{
    return 3;
}

bool SettingsSwitzerlandFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsSwitzerlandFI::FillStreetTypeWords(ZtStringArray& list) const
{
    // Both calls receive the same array, Italian first and French second. Switzerland gets both
    // sets of words only if the second call adds to the list instead of replacing it, so that
    // property of the fill functions matters here.
    OnBRegionalStringSettings::FillStreetTypeWordsItalian(list);
    OnBRegionalStringSettings::FillStreetTypeWordsFrench(list);
    return true;
}

bool SettingsSwitzerlandFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

SettingsThailandFI::SettingsThailandFI()
{
}

SettingsTurkeyFI::SettingsTurkeyFI()
{
    AddRouteNumbers({ "E80", "E87", "E89", "E90", "E96", "O-51", "D715", "D300" });
}

int32_t SettingsTurkeyFI::GetLanguageCode() const
{
    return 14;
}

SettingsUkraineFI::SettingsUkraineFI()
{
    // Ukraine writes "E581*" and "E577*" where Moldova writes "E581" and "E577"; the same road can
    // be spelled differently in two lists.
    AddRouteNumbers({ "E581*", "E95*", "E577*", "E40*", "A267*", "E50*", "E372*", "M06*" });
}

int32_t SettingsUkraineFI::GetLanguageCode() const
{
    return 37;
}

// General rule class for places that need only language code 1. Gibraltar, Singapore and Malta use
// it in the TeleAtlas family, so anything added here applies to all of them.
SettingsEnglishFI::SettingsEnglishFI()
{
}

int32_t SettingsEnglishFI::GetLanguageCode() const
{
    return 1;
}

SettingsMalayFI::SettingsMalayFI()
{
}

int32_t SettingsMalayFI::GetLanguageCode() const
{
    return 39;
}

// Not to be confused with SettingsItalyFI: this class returns the same language code 7 but has no
// route numbers and no street type words. San Marino and Vatican City are built on it.
SettingsItalianFI::SettingsItalianFI()
{
}

int32_t SettingsItalianFI::GetLanguageCode() const
{
    return 7;
}

SettingsArabicFI::SettingsArabicFI()
{
}

int32_t SettingsArabicFI::GetLanguageCode() const
{
    return 38;
}

SettingsCaribbeanFI::SettingsCaribbeanFI()
{
    // Miles are set as for Puerto Rico, but this class returns language code 1 and overrides none
    // of the word list methods.
    m_speedInMiles = true;
}

int32_t SettingsCaribbeanFI::GetLanguageCode() const
{
    return 1;
}

bool SettingsCaribbeanFI::UsesRouteNumbersAsStreetNames() const
{
    return true;
}

// The body stays empty because ten TeleAtlas countries share this class: a route number registered
// here would count for all of them, from Argentina to Venezuela.
SettingsLatinAmericaFI::SettingsLatinAmericaFI()
{
}

int32_t SettingsLatinAmericaFI::GetLanguageCode() const
{
    return 4;
}

bool SettingsLatinAmericaFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsLatinAmericaFI::FillStreetTypeWords(ZtStringArray& list) const
{
    // The same fill function serves Spain and Puerto Rico, so a change to the Spanish words also
    // reaches them.
    OnBRegionalStringSettings::FillStreetTypeWordsSpanish(list);
    return true;
}

bool SettingsLatinAmericaFI::FillWordListB(ZtStringArray&) const
{
    return true;
}
