/*
 * Binds each TeleAtlas-family country to its data by handing two values to the CountrySettingsFDTA
 * base: a route number table from RouteNumberTablesFDTA and a pictogram set code. The constructor
 * bodies are empty, so these two arguments are all that this code decides. Set codes are shared
 * between countries, for example "FR" for Andorra, Belgium, France and Monaco. CountrySettingsFDTA
 * needs no template argument in the initialisers, because inside a class derived from one
 * instantiation the bare name means that very instantiation.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsCountriesFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberTablesFDTA.h"

using namespace RouteNumberTablesFDTA;

SettingsAlbaniaFDTA::SettingsAlbaniaFDTA()
    : CountrySettingsFDTA(kAlbania, "AL")
{
}

// The table is Andorra's own while the set is the one France uses; the two arguments need not
// point at the same country.
SettingsAndorraFDTA::SettingsAndorraFDTA()
    : CountrySettingsFDTA(kAndorra, "FR")
{
}

SettingsAustriaFDTA::SettingsAustriaFDTA()
    : CountrySettingsFDTA(kAustria, "DE")
{
}

SettingsBelarusFDTA::SettingsBelarusFDTA()
    : CountrySettingsFDTA(kBelarus, "BY")
{
}

SettingsBelgiumFDTA::SettingsBelgiumFDTA()
    : CountrySettingsFDTA(kBelgium, "FR")
{
}

SettingsBosniaFDTA::SettingsBosniaFDTA()
    : CountrySettingsFDTA(kBosnia, "BA")
{
}

SettingsBruneiFDTA::SettingsBruneiFDTA()
    : CountrySettingsFDTA(kBrunei, "GB")
{
}

SettingsBulgariaFDTA::SettingsBulgariaFDTA()
    : CountrySettingsFDTA(kBulgaria, "BG")
{
}

SettingsChinaFDTA::SettingsChinaFDTA()
    : CountrySettingsFDTA(kChina, "GB")
{
}

SettingsCroatiaFDTA::SettingsCroatiaFDTA()
    : CountrySettingsFDTA(kCroatia, "HR")
{
}

SettingsCzechRepublicFDTA::SettingsCzechRepublicFDTA()
    : CountrySettingsFDTA(kCzechRepublic, "CZ")
{
}

SettingsDenmarkFDTA::SettingsDenmarkFDTA()
    : CountrySettingsFDTA(kDenmark, "DK")
{
}

SettingsEstoniaFDTA::SettingsEstoniaFDTA()
    : CountrySettingsFDTA(kEstonia, "EE")
{
}

SettingsFinlandFDTA::SettingsFinlandFDTA()
    : CountrySettingsFDTA(kFinland, "FI")
{
}

SettingsFranceFDTA::SettingsFranceFDTA()
    : CountrySettingsFDTA(kFrance, "FR")
{
}

SettingsGermanyFDTA::SettingsGermanyFDTA()
    : CountrySettingsFDTA(kGermany, "DE")
{
}

// Shares the kAlwaysZero table with Puerto Rico and the Virgin Islands, so a change to that table
// reaches all three classes.
SettingsGibraltarFDTA::SettingsGibraltarFDTA()
    : CountrySettingsFDTA(kAlwaysZero, "GB")
{
}

SettingsGreatBritainFDTA::SettingsGreatBritainFDTA()
    : CountrySettingsFDTA(kGreatBritain, "GB")
{
}

SettingsGreeceFDTA::SettingsGreeceFDTA()
    : CountrySettingsFDTA(kGreece, "GR")
{
}

SettingsHungaryFDTA::SettingsHungaryFDTA()
    : CountrySettingsFDTA(kHungary, "HU")
{
}

// Only the pictograms are shared with Great Britain; the route number table is Ireland's own.
SettingsIrelandFDTA::SettingsIrelandFDTA()
    : CountrySettingsFDTA(kIreland, "GB")
{
}

SettingsItalyFDTA::SettingsItalyFDTA()
    : CountrySettingsFDTA(kItaly, "IT")
{
}

SettingsLatviaFDTA::SettingsLatviaFDTA()
    : CountrySettingsFDTA(kLatvia, "LT")
{
}

SettingsLiechtensteinFDTA::SettingsLiechtensteinFDTA()
    : CountrySettingsFDTA(kLiechtenstein, "DE")
{
}

SettingsLithuaniaFDTA::SettingsLithuaniaFDTA()
    : CountrySettingsFDTA(kLithuania, "LV")
{
}

// The set is "DE", yet SettingsLuxembourgFI returns the same language code as France (2). Set and
// language are chosen independently, so neither can be derived from the other.
SettingsLuxembourgFDTA::SettingsLuxembourgFDTA()
    : CountrySettingsFDTA(kLuxembourg, "DE")
{
}

SettingsMacedoniaFDTA::SettingsMacedoniaFDTA()
    : CountrySettingsFDTA(kMacedonia, "MK")
{
}

SettingsMalaysiaFDTA::SettingsMalaysiaFDTA()
    : CountrySettingsFDTA(kMalaysia, "GB")
{
}

SettingsMaltaFDTA::SettingsMaltaFDTA()
    : CountrySettingsFDTA(kMalta, "GB")
{
}

SettingsMexicoFDTA::SettingsMexicoFDTA()
    : CountrySettingsFDTA(kMexico, "ES")
{
}

SettingsMoldovaFDTA::SettingsMoldovaFDTA()
    : CountrySettingsFDTA(kMoldova, "MD")
{
}

SettingsMonacoFDTA::SettingsMonacoFDTA()
    : CountrySettingsFDTA(kMonaco, "FR")
{
}

// Uses Serbia's set "SR" with a separate table, so the two countries can rank route numbers
// differently while showing the same pictograms.
SettingsMontenegroFDTA::SettingsMontenegroFDTA()
    : CountrySettingsFDTA(kMontenegro, "SR")
{
}

SettingsNetherlandsFDTA::SettingsNetherlandsFDTA()
    : CountrySettingsFDTA(kNetherlands, "NL")
{
}

SettingsNorwayFDTA::SettingsNorwayFDTA()
    : CountrySettingsFDTA(kNorway, "NO")
{
}

SettingsPolandFDTA::SettingsPolandFDTA()
    : CountrySettingsFDTA(kPoland, "PL")
{
}

SettingsPortugalFDTA::SettingsPortugalFDTA()
    : CountrySettingsFDTA(kPortugal, "PT")
{
}

SettingsPuertoRicoFDTA::SettingsPuertoRicoFDTA()
    : CountrySettingsFDTA(kAlwaysZero, "ES")
{
}

SettingsRomaniaFDTA::SettingsRomaniaFDTA()
    : CountrySettingsFDTA(kRomania, "RO")
{
}

SettingsRussiaFDTA::SettingsRussiaFDTA()
    : CountrySettingsFDTA(kRussia, "RU")
{
}

SettingsSanMarinoFDTA::SettingsSanMarinoFDTA()
    : CountrySettingsFDTA(kSanMarino, "IT")
{
}

SettingsSaudiArabiaFDTA::SettingsSaudiArabiaFDTA()
    : CountrySettingsFDTA(kSaudiArabia, "GB")
{
}

SettingsSerbiaFDTA::SettingsSerbiaFDTA()
    : CountrySettingsFDTA(kSerbia, "SR")
{
}

SettingsSlovakiaFDTA::SettingsSlovakiaFDTA()
    : CountrySettingsFDTA(kSlovakia, "SK")
{
}

SettingsSloveniaFDTA::SettingsSloveniaFDTA()
    : CountrySettingsFDTA(kSlovenia, "SI")
{
}

SettingsSpainFDTA::SettingsSpainFDTA()
    : CountrySettingsFDTA(kSpain, "ES")
{
}

SettingsSwedenFDTA::SettingsSwedenFDTA()
    : CountrySettingsFDTA(kSweden, "SE")
{
}

// One set has to be picked for the whole country: it is "DE", although the rule class fills in
// Italian and French street type words.
SettingsSwitzerlandFDTA::SettingsSwitzerlandFDTA()
    : CountrySettingsFDTA(kSwitzerland, "DE")
{
}

SettingsThailandFDTA::SettingsThailandFDTA()
    : CountrySettingsFDTA(kThailand, "GB")
{
}

SettingsTurkeyFDTA::SettingsTurkeyFDTA()
    : CountrySettingsFDTA(kTurkey, "TR")
{
}

SettingsUkraineFDTA::SettingsUkraineFDTA()
    : CountrySettingsFDTA(kUkraine, "UA")
{
}

SettingsUAEFDTA::SettingsUAEFDTA()
    : CountrySettingsFDTA(kUAE, "GB")
{
}

// San Marino has the same rule class and the same set, so the table is what separates the two
// classes.
SettingsVaticanFDTA::SettingsVaticanFDTA()
    : CountrySettingsFDTA(kVatican, "IT")
{
}

SettingsVirginIslandsFDTA::SettingsVirginIslandsFDTA()
    : CountrySettingsFDTA(kAlwaysZero, "ES")
{
}

// The only constructor here that passes kTypeItself. The set is Portugal's, in line with the rule
// class this country is built on.
SettingsBrazilFDTA::SettingsBrazilFDTA()
    : CountrySettingsFDTA(kTypeItself, "PT")
{
}

// This class and the nine after it, down to Venezuela, share the set "ES" and the rule class
// SettingsLatinAmericaFI. The route number table is the only argument that differs among them, so
// a mixed-up table constant would still compile.
SettingsArgentinaFDTA::SettingsArgentinaFDTA()
    : CountrySettingsFDTA(kArgentina, "ES")
{
}

SettingsBoliviaFDTA::SettingsBoliviaFDTA()
    : CountrySettingsFDTA(kBolivia, "ES")
{
}

SettingsChileFDTA::SettingsChileFDTA()
    : CountrySettingsFDTA(kChile, "ES")
{
}

SettingsColombiaFDTA::SettingsColombiaFDTA()
    : CountrySettingsFDTA(kColombia, "ES")
{
}

SettingsEcuadorFDTA::SettingsEcuadorFDTA()
    : CountrySettingsFDTA(kEcuador, "ES")
{
}

SettingsPanamaFDTA::SettingsPanamaFDTA()
    : CountrySettingsFDTA(kPanama, "ES")
{
}

SettingsParaguayFDTA::SettingsParaguayFDTA()
    : CountrySettingsFDTA(kParaguay, "ES")
{
}

SettingsPeruFDTA::SettingsPeruFDTA()
    : CountrySettingsFDTA(kPeru, "ES")
{
}

SettingsUruguayFDTA::SettingsUruguayFDTA()
    : CountrySettingsFDTA(kUruguay, "ES")
{
}

SettingsVenezuelaFDTA::SettingsVenezuelaFDTA()
    : CountrySettingsFDTA(kVenezuela, "ES")
{
}

SettingsIndiaFDTA::SettingsIndiaFDTA()
    : CountrySettingsFDTA(kIndia, "GB")
{
}
