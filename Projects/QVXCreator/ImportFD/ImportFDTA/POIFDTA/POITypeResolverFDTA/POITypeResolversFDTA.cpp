/*
 * Turns the brand names and sub-category values of a point feature into POI type codes, with one
 * resolver per feature class. Each Resolve matches its query against the constant tables or fixed
 * cases and returns a list of codes. The hotel, rental, repair, dealer and petrol resolvers share
 * ByBrands and can return several codes, to which petrol adds fuel codes. The restaurant resolver
 * stops at its first match, while the rest area, stop and worship resolvers ignore brand names.
 * Nothing is kept between calls, so the order of calls is free; besides logs and assertions, the
 * one side output is the recognised brand count reached through the query.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POITypeResolverFDTA/POITypeResolversFDTA.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstddef>

namespace {

// Brand lists in lookup order (the first equal name wins) and the food type table.
const POIBrand kRestaurantBrands[] = {
    { u8"McDonald's", 1500 },
    { u8"Burger King", 1501 },
    { u8"Pizza Hut", 1502 },
    { u8"KFC", 1503 },
    { u8"Quick", 1504 },
    { u8"SUBWAY", 1509 },
    { u8"Domino's Pizza", 1511 },
    { u8"Dunkin' Donuts", 1512 },
};

// The names are UTF-8 literals, so the file has to stay in an encoding the compiler reads
// correctly, or entries such as "Mövenpick" stop matching. A name has to match as a whole: "Hilton
// Berlin" finds nothing here and, if it is the only name, gives the default 5. The codes are all
// different, so two different brands on one feature give two codes.
const POIBrand kHotelBrands[] = {
    { u8"Ibis", 1200 },
    { u8"Sheraton", 1238 },
    { u8"Hilton", 1203 },
    { u8"Holiday Inn", 1205 },
    { u8"Dorint", 1206 },
    { u8"Marriott", 1207 },
    { u8"Kempinski", 1208 },
    { u8"Mövenpick", 1209 },
    { u8"Novotel", 1210 },
    { u8"Choice Hotels", 1211 },
    { u8"Radisson", 1212 },
    { u8"Hyatt", 1213 },
    { u8"Best Western", 1214 },
    { u8"Mercure", 1217 },
    { u8"Formule 1", 1218 },
    { u8"Etap Hotel", 1219 },
    { u8"Campanile", 1220 },
    { u8"Sokos Hotels", 1222 },
    { u8"Crowne Plaza", 1223 },
    { u8"Sofitel", 1224 },
    { u8"Ramada", 1237 },
    { u8"Westin", 1241 },
    { u8"Renaissance", 1244 },
    { u8"Quality", 1264 },
    { u8"Residence", 1266 },
    { u8"Courtyard", 1267 },
    { u8"Days Inn", 1268 },
};

// The codes have gaps (2002 has no row), so a code can't be worked out from the position of a row.
const POIBrand kRentACarBrands[] = {
    { u8"Avis", 2000 },
    { u8"Budget", 2001 },
    { u8"Enterprise", 2003 },
    { u8"Europcar", 2004 },
    { u8"Hertz", 2005 },
    { u8"National", 2006 },
    { u8"Sixt", 2007 },
    { u8"Thrifty", 2008 },
    { u8"Alamo", 2009 },
};

// Several names may share a code: "BMW" and "BMW Motorrad" both give 2605, which ByBrands then
// lists once. The codes are not interchangeable with those of kCarDealerBrands: "Audi" is 2616 as
// a repair shop and 2466 as a dealer, so a make that occurs as both needs a row in both tables.
const POIBrand kCarRepairBrands[] = {
    { u8"BMW", 2605 },
    { u8"BMW Motorrad", 2605 },
    { u8"Fiat", 2629 },
    { u8"Ford", 2611 },
    { u8"Kia", 2639 },
    { u8"Mercedes-Benz", 2604 },
    { u8"Mercedes-Benz Vans", 2604 },
    { u8"Mercedes-Benz Trucks", 2604 },
    { u8"Peugeot", 2609 },
    { u8"Toyota", 2603 },
    { u8"Volkswagen", 2608 },
    { u8"Volkswagen Commercial Vehicles", 2608 },
    { u8"Bosch", 2725 },
    { u8"Audi", 2616 },
    { u8"Chevrolet", 2621 },
    { u8"Citroën", 2623 },
    { u8"Daihatsu", 2625 },
    { u8"Hyundai", 2633 },
    { u8"Mazda", 2647 },
    { u8"Nissan", 2654 },
    { u8"ÖAMTC", 5447 },
    { u8"Renault", 2606 },
    { u8"Renault Trucks", 2606 },
    { u8"Saab", 2659 },
    { u8"Seat", 2661 },
    { u8"Skoda", 2662 },
    { u8"Subaru", 2664 },
    { u8"Suzuki", 2665 },
    { u8"Volvo Cars", 2669 },
    { u8"Volvo Trucks", 2669 },
    { u8"Alfa Romeo", 2613 },
    { u8"Honda", 2601 },
    { u8"Lada", 2640 },
    { u8"Lancia", 2642 },
    { u8"Lexus", 2602 },
    { u8"Mitsubishi", 2651 },
    { u8"Opel", 2607 },
    { u8"SsangYong", 2663 },
    { u8"Jaguar", 2636 },
    { u8"ARAL", 5448 },
    { u8"Esso", 5449 },
    { u8"GOODYEAR", 5404 },
    { u8"Iveco", 5450 },
    { u8"KENWOOD", 5451 },
    { u8"MOBIL1", 5452 },
    { u8"MOBIL", 2697 },
    { u8"MONROE", 5453 },
    { u8"VSCI", 5454 },
    { u8"Chrysler", 2622 },
    { u8"Jeep", 2637 },
    { u8"Land Rover", 2643 },
    { u8"ADAC", 5455 },
    { u8"Bentley", 2617 },
    { u8"Cadillac", 2620 },
    { u8"Ferrari", 2628 },
    { u8"Feu Vert", 2737 },
    { u8"MAN", 5456 },
    { u8"MINI", 2670 },
    { u8"Scania", 5457 },
    { u8"Shell autoserv", 2695 },
    { u8"Eldorauto", 5458 },
    { u8"Midas", 2740 },
    { u8"Norauto", 2741 },
    { u8"Speedy", 2744 },
    { u8"AA", 5459 },
    { u8"Vauxhall", 2668 },
    { u8"Maybach", 2674 },
    { u8"Maserati", 2646 },
    { u8"Porsche", 2656 },
    { u8"Aston Martin", 2615 },
    { u8"DAF", 5460 },
    { u8"smart", 2676 },
    { u8"Carman", 5461 },
    { u8"Daewoo", 2624 },
    { u8"Rover", 2658 },
    { u8"Avia", 5462 },
    { u8"Zastava", 5463 },
    { u8"MG", 2650 },
    { u8"KOGEL", 5464 },
    { u8"ZAZ", 5465 },
};

// Searched independently of the repair table: "Zastava" has a row there but none here, so a dealer
// with only that name gets the default 29 and a log line.
const POIBrand kCarDealerBrands[] = {
    { u8"Alfa Romeo", 2463 },
    { u8"Aston Martin", 2465 },
    { u8"Audi", 2466 },
    { u8"Bentley", 2467 },
    { u8"BMW", 2455 },
    { u8"BMW Motorrad", 2455 },
    { u8"Cadillac", 2470 },
    { u8"Chevrolet", 2471 },
    { u8"Chrysler", 2472 },
    { u8"Citroën", 2473 },
    { u8"DAF", 2550 },
    { u8"Daewoo", 2474 },
    { u8"Daihatsu", 2475 },
    { u8"Ferrari", 2478 },
    { u8"Fiat", 2479 },
    { u8"Ford", 2461 },
    { u8"GAZ", 2528 },
    { u8"Honda", 2451 },
    { u8"Hyundai", 2483 },
    { u8"Hyundai Trucks", 2483 },
    { u8"Hyundai Rossiya", 2483 },
    { u8"Iveco", 2535 },
    { u8"Jaguar", 2486 },
    { u8"Jeep", 2487 },
    { u8"Kia", 2489 },
    { u8"Lada", 2490 },
    { u8"Lamborghini", 2491 },
    { u8"Lancia", 2492 },
    { u8"Land Rover", 2493 },
    { u8"Lexus", 2452 },
    { u8"Lotus", 2494 },
    { u8"Mack", 2551 },
    { u8"MAN", 2552 },
    { u8"Maserati", 2496 },
    { u8"Maybach", 2524 },
    { u8"Mazda", 2497 },
    { u8"Mega", 2499 },
    { u8"Mercedes-Benz", 2454 },
    { u8"Mercedes-Benz Vans", 2454 },
    { u8"Mercedes-Benz Trucks", 2454 },
    { u8"MG", 2500 },
    { u8"Mini", 2520 },
    { u8"Mitsubishi", 2501 },
    { u8"Mitsubishi Trucks", 2501 },
    { u8"Nissan", 2504 },
    { u8"Opel", 2457 },
    { u8"Peugeot", 2459 },
    { u8"Porsche", 2506 },
    { u8"Proton", 2536 },
    { u8"Renault", 2456 },
    { u8"Renault Trucks", 2456 },
    { u8"Rolls-Royce", 2507 },
    { u8"Rover", 2508 },
    { u8"Saab", 2509 },
    { u8"Scania", 2553 },
    { u8"Seat", 2511 },
    { u8"Skoda", 2512 },
    { u8"smart", 2526 },
    { u8"Ssangyong", 2513 },
    { u8"Subaru", 2514 },
    { u8"Suzuki", 2515 },
    { u8"TATA", 2547 },
    { u8"Toyota", 2453 },
    { u8"VAZ", 2527 },
    { u8"Vauxhall", 2518 },
    { u8"Volkswagen", 2458 },
    { u8"Volkswagen Commercial Vehicles", 2458 },
    { u8"Volvo Cars", 2519 },
    { u8"Volvo Trucks", 2519 },
};

// Whole-name matching keeps short entries apart from longer ones, whatever their order: "JET"
// doesn't catch "JET OIL", nor "OK" "OKQ8". Two spellings may carry one code, as "CYCLON" and
// "CYCLONE" do with 3495; a station with both then counts as having one recognised brand.
const POIBrand kPetrolBrands[] = {
    { u8"1-2-3", 3533 },
    { u8"A24", 3560 },
    { u8"ABC", 3559 },
    { u8"AGROLA", 3333 },
    { u8"ALLGUTH", 1074 },
    { u8"ANWB", 3564 },
    { u8"ARIS", 3567 },
    { u8"AVIN", 3494 },
    { u8"AWI Diskont", 3466 },
    { u8"Aegean", 3493 },
    { u8"Agip", 1003 },
    { u8"Amigo", 3578 },
    { u8"Anglo", 3351 },
    { u8"Aral", 1001 },
    { u8"Asda", 1095 },
    { u8"Atac", 3362 },
    { u8"Auchan", 3381 },
    { u8"Autofood", 3577 },
    { u8"Avanti", 3327 },
    { u8"Avia", 1076 },
    { u8"BIM", 3462 },
    { u8"Bliska", 1036 },
    { u8"BWOC", 3561 },
    { u8"Baltic Petroleum", 3541 },
    { u8"Bavaria", 1077 },
    { u8"Baywa", 1007 },
    { u8"Benzina", 3451 },
    { u8"Best", 3573 },
    { u8"Bilisten", 3427 },
    { u8"Brand Oil", 3507 },
    { u8"Burmah", 1089 },
    { u8"Butler", 3352 },
    { u8"CYCLON", 3495 },
    { u8"CYCLONE", 3495 },
    { u8"Campsa", 3378 },
    { u8"Campus Oil", 3512 },
    { u8"Carrefour", 1014 },
    { u8"Casino", 1082 },
    { u8"Castrol", 3504 },
    { u8"Champion", 3383 },
    { u8"Classic", 3482 },
    { u8"Club", 3384 },
    { u8"Cora", 3407 },
    { u8"DEA", 1075 },
    { u8"DINAZ", 3548 },
    { u8"DK-Benzin", 3390 },
    { u8"DRACOIL", 3496 },
    { u8"Din-X", 3360 },
    { u8"Dyneff", 3334 },
    { u8"ED", 3395 },
    { u8"EKO", 3497 },
    { u8"EL PETROL", 1052 },
    { u8"EP", 3534 },
    { u8"ERG", 1020 },
    { u8"ETEKA", 3499 },
    { u8"Elan", 3579 },
    { u8"Elf", 1009 },
    { u8"Eller Montan", 3396 },
    { u8"Emo", 3513 },
    { u8"Eroski", 3434 },
    { u8"Esso", 1002 },
    { u8"Estuary", 3514 },
    { u8"EuroOil", 3502 },
    { u8"Express", 1178 },
    { u8"FAETON", 3569 },
    { u8"Fina", 1008 },
    { u8"Firezone", 3553 },
    { u8"Flare", 3441 },
    { u8"GO", 1132 },
    { u8"Galp", 3368 },
    { u8"Genol", 3329 },
    { u8"Gleaner", 3409 },
    { u8"Gulf", 1085 },
    { u8"HEM", 1133 },
    { u8"Haan", 3537 },
    { u8"Honsel", 1055 },
    { u8"Hydro Texaco", 3379 },
    { u8"IES", 1058 },
    { u8"INA", 3538 },
    { u8"IP", 1084 },
    { u8"IQ-Diskont", 3461 },
    { u8"Imperial", 3411 },
    { u8"Intermarché", 3363 },
    { u8"JET OIL", 3552 },
    { u8"JET", 1006 },
    { u8"KlubPetrol", 3503 },
    { u8"Korus", 3570 },
    { u8"LOMO", 3554 },
    { u8"LOTOS", 3511 },
    { u8"LUKOIL", 3539 },
    { u8"Lagerhaus", 3460 },
    { u8"Latvijas Nafta", 3549 },
    { u8"Leclerc", 1013 },
    { u8"Lukoyl", 3544 },
    { u8"METAX", 3556 },
    { u8"MTK", 3571 },
    { u8"MUNDORF", 3447 },
    { u8"Maxol", 3440 },
    { u8"Meroil", 3372 },
    { u8"Migrol", 1130 },
    { u8"Minol", 1011 },
    { u8"Mobil", 1027 },
    { u8"Mol", 3508 },
    { u8"Morrisons", 1080 },
    { u8"Morris", 3515 },
    { u8"Murco", 1086 },
    { u8"NATIONAL", 3393 },
    { u8"NESTE", 1016 },
    { u8"Nordoel", 3481 },
    { u8"OIL!", 3555 },
    { u8"OKQ8", 3426 },
    { u8"OK", 3357 },
    { u8"OLEREX", 3547 },
    { u8"OMV", 1004 },
    { u8"Oak", 3394 },
    { u8"Octa", 3480 },
    { u8"Oktan", 1063 },
    { u8"Orlen", 3501 },
    { u8"PETROL", 3509 },
    { u8"Pap Oil", 3455 },
    { u8"Petra", 3457 },
    { u8"Petrocat", 3369 },
    { u8"Petrom", 3557 },
    { u8"Petronor", 3370 },
    { u8"Pinguin", 3464 },
    { u8"Power", 3356 },
    { u8"Preem", 3358 },
    { u8"Proteus", 3353 },
    { u8"Q8", 1018 },
    { u8"Qstar", 3585 },
    { u8"REVOIL", 3535 },
    { u8"ROSNEFT", 3574 },
    { u8"Raiffeisen", 3468 },
    { u8"Repsol", 1091 },
    { u8"Rix", 3355 },
    { u8"Robin Oil", 3458 },
    { u8"Rompetrol", 3558 },
    { u8"SAVE", 3335 },
    { u8"SP", 3432 },
    { u8"Sainsbury", 3551 },
    { u8"Saras", 3479 },
    { u8"Seo", 3446 },
    { u8"Shell", 1000 },
    { u8"SibNeft'", 3575 },
    { u8"Silk oil", 1066 },
    { u8"SlavNeft'", 3576 },
    { u8"Slovnaft", 3459 },
    { u8"Smart", 3518 },
    { u8"Somerfield", 3550 },
    { u8"Spot", 3416 },
    { u8"Sprint", 1010 },
    { u8"Spur", 3278 },
    { u8"St1", 1017 },
    { u8"Star", 1087 },
    { u8"Statoil", 1134 },
    { u8"Stroh", 3330 },
    { u8"Sunoil", 1067 },
    { u8"Super U", 3429 },
    { u8"TATNEFT", 3545 },
    { u8"TNK", 3543 },
    { u8"TOP", 3465 },
    { u8"Tamoil", 1019 },
    { u8"Tango", 3463 },
    { u8"Teboil", 1015 },
    { u8"Tedcastles", 3516 },
    { u8"Tesco", 1081 },
    { u8"Texaco", 1023 },
    { u8"Thames", 3417 },
    { u8"Thrust", 3418 },
    { u8"Tinq", 3500 },
    { u8"Top-Oil", 3443 },
    { u8"Total", 1005 },
    { u8"Turmöl", 3331 },
    { u8"UK", 1088 },
    { u8"Uno-X", 3361 },
    { u8"VENTUS", 3540 },
    { u8"WCF", 3419 },
    { u8"Westfalen", 1083 },
    { u8"YUKOS", 3546 },
    { u8"YX", 1069 },
    { u8"api", 1093 },
    { u8"bft", 1012 },
    { u8"bp", 1024 },
    { u8"calpam", 3439 },
    { u8"elin", 3536 },
};

// The first two numbers are equal in every row, so a row covers a single food type value and the
// third number is its code: 0 gives 1753, 10 gives 1790. The values have gaps (37 to 99 and 108 to
// 253); a value in a gap is logged by the restaurant resolver, which then tries the next
// sub-category.
const POITypeRun kRestaurantFoodTypes[] = {
    { 0, 0, 1753, 1 },
    { 1, 1, 1746, 1 },
    { 2, 2, 1761, 1 },
    { 3, 3, 1744, 1 },
    { 4, 4, 1747, 1 },
    { 5, 5, 1748, 1 },
    { 6, 6, 1750, 1 },
    { 7, 7, 1749, 1 },
    { 8, 8, 1751, 1 },
    { 9, 9, 1741, 1 },
    { 10, 10, 1790, 1 },
    { 11, 11, 1752, 1 },
    { 12, 12, 1755, 1 },
    { 13, 13, 1766, 1 },
    { 14, 14, 1757, 1 },
    { 15, 15, 1742, 1 },
    { 16, 16, 1759, 1 },
    { 17, 17, 1764, 1 },
    { 18, 18, 1765, 1 },
    { 19, 19, 1792, 1 },
    { 20, 20, 1770, 1 },
    { 21, 21, 1772, 1 },
    { 22, 22, 1774, 1 },
    { 23, 23, 1778, 1 },
    { 24, 24, 1787, 1 },
    { 25, 25, 1771, 1 },
    { 26, 26, 1773, 1 },
    { 27, 27, 1779, 1 },
    { 28, 28, 1781, 1 },
    { 29, 29, 1791, 1 },
    { 30, 30, 1777, 1 },
    { 31, 31, 1788, 1 },
    { 32, 32, 1780, 1 },
    { 33, 33, 1776, 1 },
    { 34, 34, 1743, 1 },
    { 35, 35, 1775, 1 },
    { 36, 36, 1793, 1 },
    { 100, 100, 1756, 1 },
    { 101, 101, 1768, 1 },
    { 102, 102, 1769, 1 },
    { 103, 103, 1754, 1 },
    { 104, 104, 1782, 1 },
    { 105, 105, 1789, 1 },
    { 106, 106, 1762, 1 },
    { 107, 107, 1760, 1 },
    { 254, 254, 1740, 1 },
    { 255, 255, 1758, 1 },
};

// The brand resolution of a brand list: each brand found once, in order; when none is found, the code
// the lookup gave for the last name (the code of an unknown brand). unknown logs a name not found.
template<size_t N>
POITypeList ByBrands(const POIBrand (&brands)[N], const std::vector<ZtString>& names, int32_t defaultCode,
    const char16_t* unknown, int32_t* recognised)
{
    // This early return leaves the recognised count untouched, so a caller that reads the count
    // has to set it beforehand.
    if (names.empty())
        return { defaultCode };
    POITypeList result;
    int32_t last = defaultCode;
    // With kPetrolBrands and default 34, the names "Shell", "Foo", "Shell", "Esso" run like this:
    // 1000 is added, "Foo" is passed over, the second 1000 is dropped and 1002 is added. The
    // result is {1000, 1002} with a count of 2, so the order of the names decides the order of the
    // codes.
    for (const ZtString& name : names) {
        int32_t code = defaultCode;
        if (!LookupBrand(brands, name, code)) {
            // An unknown name next to a known one leaves no default code in the result; the log
            // line is then its only trace. The text needs exactly one %s, which takes the UTF-16
            // name.
            if (unknown != nullptr)
                GetLogger()->PrintW(0x10000400, unknown, name.ToUtf16());
            last = defaultCode;
            continue;
        }
        last = code;
        // Compares codes, not names, so the count below is of distinct codes and always equals the
        // number of brand codes in the list.
        if (std::find(result.begin(), result.end(), code) != result.end())
            continue;
        result.push_back(code);
        if (recognised != nullptr)
            (*recognised)++;
    }
    // The list is empty here only if no name was found, and last then holds defaultCode. Callers
    // can therefore rely on at least one code.
    if (result.empty())
        result.push_back(last);
    return result;
}

} // namespace

POITypeList HotelPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // 5 stands for a hotel with no recognised brand. The null text means that unknown names pass
    // without a log line, and the null counter that nobody is told how many brands matched.
    return ByBrands(kHotelBrands, query.brandNames, 5, nullptr, nullptr);
}

POITypeList RentACarPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Same silent handling as for hotels, with 35 when no name is recognised.
    return ByBrands(kRentACarBrands, query.brandNames, 35, nullptr, nullptr);
}

POITypeList CarRepairFacilityPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Unlike hotels and rentals, every unknown name is logged here, even when another name of the
    // same feature matches. 70 is returned only if none does.
    return ByBrands(kCarRepairBrands, query.brandNames, 70, u"POI: Car Repair Facility BN (%s) not handled!", nullptr);
}

POITypeList AutoDealershipPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // 29 is returned only when no name matches; with "Audi" and an unknown name the result is
    // {2466} plus one log line.
    return ByBrands(kCarDealerBrands, query.brandNames, 29, u"POI: Car Dealer BN (%s) not handled!", nullptr);
}

POITypeList PetrolStationPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Cleared first because ByBrands only adds to the count, and doesn't touch it at all when
    // there are no names.
    if (query.recognisedBrandCount != nullptr)
        *query.recognisedBrandCount = 0;
    // Brand codes must stay ahead of the fuel codes added below. With a count n above 0 the first
    // n entries are the brands; with a count of 0 the first entry is the default 34. Fuel codes
    // are not counted, so only this order lets a caller tell the two groups apart by the count.
    POITypeList result = ByBrands(kPetrolBrands, query.brandNames, 34, nullptr, query.recognisedBrandCount);
    // The country matters for sub-category 2 alone; 1 and 4 add their codes everywhere. "Shell"
    // with sub-categories 1 and 2 gives {1000, 3857, 3858} for country code 10, but {1000, 3857}
    // for a country not listed here.
    const bool northAmerica
        = query.countryCode == 10 || query.countryCode == 100 || query.countryCode == 102 || query.countryCode == 200;
    for (const OptionalInt& subCategory : query.subCategories) {
        if (!subCategory.m_present)
            WK_ASSERTION_FAILED();
        if (subCategory.m_value == 1)
            result.push_back(3857);
        else if (subCategory.m_value == 2 && northAmerica)
            result.push_back(3858);
        else if (subCategory.m_value == 4)
            result.push_back(3859);
    }
    // ByBrands yields at least one code, so this check holds as long as that promise is kept.
    if (result.empty())
        WK_ASSERTION_FAILED();
    return result;
}

POITypeList RestaurantPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Returns exactly one code on every path, and a brand beats a food type whatever else the
    // query holds: "KFC" with food type 9 gives 1503, not 1741. 6 is the code when neither leads
    // to a match.
    if (query.brandNames.empty() && query.subCategories.empty())
        return { 6 };
    for (const ZtString& name : query.brandNames) {
        int32_t code = 0;
        // Empty names are passed over before the lookup. Unknown brands are not logged, since the
        // food types may still settle the type.
        if (!name.IsEmpty() && LookupBrand(kRestaurantBrands, name, code))
            return { code };
    }
    for (const OptionalInt& subCategory : query.subCategories) {
        // An absent value is skipped here without an assertion, so a later sub-category can still
        // decide.
        if (!subCategory.m_present)
            continue;
        int32_t code = 0;
        if (LookupRun(kRestaurantFoodTypes, subCategory.m_value, code))
            return { code };
        // An unknown value doesn't end the search: food types 50 and 9 log the 50 and return 1741.
        GetLogger()->PrintW(0x10000400, u"POI: Restaurant food type (%d) not handled!", subCategory.m_value);
    }
    return { 6 };
}

POITypeList RestAreaPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // 31 is the plain result. The loop only gathers what is present, so the order of the
    // sub-categories has no effect.
    int32_t code = 31;
    bool kind5 = false;
    for (const OptionalInt& subCategory : query.subCategories) {
        if (!subCategory.m_present)
            WK_ASSERTION_FAILED();
        if (subCategory.m_value == 1 || subCategory.m_value == 3 || subCategory.m_value == 4)
            code = 119;
        else if (subCategory.m_value == 5)
            kind5 = true;
    }
    // The class flag overrides the sub-categories: the result is 283 in any case, and they only
    // decide whether the mismatch is logged.
    if (query.classFlag) {
        if (code != 119)
            GetLogger()->PrintW(0x10000100, u"Found REST_AREA_MOTORWAY_SERVICE with normal rest area! TeleAtlas bug?");
        return { 283 };
    }
    // Sub-category 5 counts only if none of 1, 3 and 4 occurs: {5} gives 139, {5, 1} gives 119,
    // and {2} or no sub-category gives 31.
    return { code == 31 && kind5 ? 139 : code };
}

POITypeList PublicTransportStopTypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Exactly one sub-category is expected. Execution continues after a failed check, so the
    // separate test for an empty list is what keeps the access to element 0 valid. If there are
    // several, the first one decides.
    if (query.subCategories.size() != 1)
        WK_ASSERTION_FAILED();
    if (query.subCategories.empty())
        return POITypeList();
    if (!query.subCategories[0].m_present)
        WK_ASSERTION_FAILED();
    switch (query.subCategories[0].m_value) {
    case 1:
        return { 39 };
    case 2:
        return { 41 };
    case 3:
        return { 255 };
    // This is the one resolver here that can return an empty list, for a missing or unknown kind
    // of stop, so its callers have to cope with a feature that gets no type.
    default:
        WK_ASSERTION_FAILED();
        return POITypeList();
    }
}

POITypeList PlaceOfWorshipPOITypeResolverFDTA::Resolve(const POITypeQuery& query) const
{
    // Only a single sub-category is evaluated; any other number of them ends at the log line and
    // the general code 68. An unknown value also gives 68, but without a log line.
    if (query.subCategories.size() == 1) {
        switch (query.subCategories[0].m_value) {
        case 1:
            return { 152 };
        case 2:
            return { 151 };
        case 3:
            return { 153 };
        default:
            return { 68 };
        }
    }
    GetLogger()->PrintW(0x10000400, u"TeleAtlas GDF Error: Place of Worship (7339) mandatory attribute 6H is missing!");
    return { 68 };
}
