#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberRulesFDTA.h"

// The route number rules of the TeleAtlas-family countries.
namespace RouteNumberTablesFDTA {

extern const RouteNumberRulesFDTA kAlbania, kAndorra, kAustralia, kAustria, kBelarus, kBelgium, kBosnia, kBrunei,
    kBulgaria, kCanada, kChina, kCroatia, kCzechRepublic, kDenmark, kEstonia, kFinland, kFrance, kGermany,
    kGreatBritain, kGreece, kHungary, kIreland, kItaly, kLatvia, kLiechtenstein, kLithuania, kLuxembourg, kMacedonia,
    kMalaysia, kMalta, kMexico, kMoldova, kMonaco, kMontenegro, kNetherlands, kNorway, kPoland, kPortugal, kRomania,
    kRussia, kSanMarino, kSaudiArabia, kSerbia, kSlovakia, kSlovenia, kSpain, kSweden, kSwitzerland, kThailand, kTurkey,
    kUkraine, kUAE, kUSA, kVatican;

// Every type gives 0 (Gibraltar, Singapore, Puerto Rico, US Virgin Islands); the type itself (Brazil);
// every type gives 7 (the default object).
extern const RouteNumberRulesFDTA kAlwaysZero, kTypeItself, kDefault;
// The type itself after a report with the class's source (South America, India).
extern const RouteNumberRulesFDTA kArgentina, kBolivia, kChile, kColombia, kEcuador, kPanama, kParaguay, kPeru,
    kUruguay, kVenezuela, kIndia;

} // namespace RouteNumberTablesFDTA
