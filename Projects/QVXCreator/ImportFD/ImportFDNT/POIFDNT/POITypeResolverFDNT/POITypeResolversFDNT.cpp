/*
 * Turns one POI query (chain id, sub-categories, names, country, supplier) into a list of POI type
 * codes. The tables map runs of ids to codes, and each Resolve method picks which parts of the
 * query to consult and in what order, ending in a generic code for its kind of place when nothing
 * more specific fits. The order differs between resolvers: a hotel sub-category outranks the
 * chain, while for car repair the chain outranks the sub-category. ByChain does the common "chain
 * or generic code" step. The resolvers keep no state here, so a result depends only on the query
 * and the constant tables.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POITypeResolverFDNT/POITypeResolversFDNT.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstddef>

namespace {

// Chain and value tables: first..last map to code upwards, downwards or all to one code.
const POITypeRun kRestaurantChains[] = {
    { 1498, 1498, 1501, 1 },
    { 1522, 1522, 1511, 1 },
    { 1523, 1523, 1512, 1 },
    { 1526, 1526, 1514, 1 },
    { 1534, 1534, 1513, 1 },
    { 1559, 1559, 1503, 1 },
    { 1566, 1566, 1500, 1 },
    { 1582, 1582, 1502, 1 },
    { 1587, 1587, 1515, 1 },
    { 1597, 1597, 1516, 1 },
    { 1602, 1602, 1508, 1 },
    { 1605, 1605, 1509, 1 },
    { 1607, 1607, 1506, 1 },
    { 1609, 1609, 1517, 1 },
    { 1610, 1610, 1518, 1 },
    { 1620, 1620, 1507, 1 },
    { 1626, 1626, 1510, 1 },
    { 1950, 1950, 1504, 1 },
    { 2602, 2602, 1505, 1 },
    { 5058, 5058, 1519, 1 },
    { 5059, 5059, 1520, 1 },
    { 5108, 5112, 1539, 1 },
};

// Keys are sub-category values, not chain ids. The downward runs make one falling sequence of
// codes: 60 to 89 give 1736 down to 1707, 91 to 93 give 1706 to 1704, and 95 to 100 give 1703 to
// 1698. The single values 90 and 94 interrupt it with codes of their own. Value 17 has no row.
const POITypeRun kRestaurantFoodTypes[] = {
    { 1, 16, 1742, 1 },
    { 18, 57, 1759, 1 },
    { 58, 58, 1739, 1 },
    { 59, 59, 1799, 1 },
    { 60, 89, 1736, -1 },
    { 90, 90, 1737, 1 },
    { 91, 93, 1706, -1 },
    { 94, 94, 1740, 1 },
    { 95, 100, 1703, -1 },
};

// Rows ascend and do not overlap, so a chain id has at most one code. Gaps between rows matter:
// 1276 to 1294 give 2843 to 2861 and 1296 continues with 2862, so 1295 is unmapped and must not be
// swallowed by joining the rows.
const POITypeRun kBrandChains[] = {
    { 1090, 1133, 2762, 1 },
    { 1157, 1179, 2806, 1 },
    { 1180, 1180, 2760, 1 },
    { 1181, 1181, 2829, 1 },
    { 1247, 1259, 2830, 1 },
    { 1276, 1294, 2843, 1 },
    { 1296, 1308, 2862, 1 },
    { 1310, 1333, 2875, 1 },
    { 1335, 1345, 2899, 1 },
    { 1347, 1352, 2910, 1 },
    { 1354, 1389, 2916, 1 },
    { 1725, 1732, 2952, 1 },
    { 1733, 1747, 3860, 1 },
    { 1749, 1769, 3875, 1 },
    { 1879, 1879, 3896, 1 },
    { 2043, 2050, 3897, 1 },
    { 2128, 2131, 3905, 1 },
    { 2133, 2147, 3909, 1 },
    { 2149, 2176, 3924, 1 },
    { 2178, 2198, 3952, 1 },
    { 2200, 2204, 3973, 1 },
    { 2206, 2224, 3978, 1 },
    { 2226, 2365, 3997, 1 },
    { 2489, 2532, 4137, 1 },
    { 2622, 2622, 4182, 1 },
    { 2624, 2629, 4184, 1 },
    { 2630, 2630, 4181, 1 },
    { 2631, 2647, 4190, 1 },
    { 2652, 2653, 4207, 1 },
    { 2667, 2667, 4209, 1 },
    { 2931, 2961, 4210, 1 },
    { 2964, 2984, 4241, 1 },
    { 2986, 3017, 4262, 1 },
    { 3019, 3188, 4294, 1 },
    { 3321, 3349, 4464, 1 },
    { 3360, 3360, 4493, 1 },
    { 5025, 5025, 4494, 1 },
    { 5029, 5035, 4495, 1 },
    { 5037, 5038, 4502, 1 },
    { 5041, 5044, 4504, 1 },
    { 5126, 5129, 4512, 1 },
    { 5151, 5151, 4516, 1 },
};

// Some ids also occur in the auto dealer table with a different code, for example 116 is 2600 here
// and 2450 there. The last two rows count down: 5139 to 5143 give 2692 to 2688, and 5144 to 5150
// give 2686 to 2680.
const POITypeRun kCarRepairChains[] = {
    { 7, 7, 2694, 1 },
    { 10, 11, 2695, 1 },
    { 33, 33, 2697, 1 },
    { 83, 83, 2698, 1 },
    { 112, 112, 2699, 1 },
    { 116, 116, 2600, 1 },
    { 119, 119, 2601, 1 },
    { 122, 123, 2700, 1 },
    { 128, 128, 2702, 1 },
    { 136, 136, 2703, 1 },
    { 143, 143, 2704, 1 },
    { 154, 154, 2705, 1 },
    { 250, 252, 2602, 1 },
    { 265, 265, 2605, 1 },
    { 269, 269, 2606, 1 },
    { 271, 272, 2607, 1 },
    { 276, 276, 2609, 1 },
    { 282, 282, 2610, 1 },
    { 294, 299, 2611, 1 },
    { 301, 309, 2617, 1 },
    { 311, 315, 2626, 1 },
    { 317, 340, 2631, 1 },
    { 343, 357, 2655, 1 },
    { 728, 728, 2706, 1 },
    { 737, 737, 2707, 1 },
    { 938, 938, 2670, 1 },
    { 987, 989, 2671, 1 },
    { 1012, 1013, 2674, 1 },
    { 1033, 1033, 2676, 1 },
    { 1063, 1065, 2677, 1 },
    { 1134, 1145, 2708, 1 },
    { 1152, 1156, 2720, 1 },
    { 1208, 1218, 2725, 1 },
    { 1266, 1274, 2736, 1 },
    { 1660, 1664, 2745, 1 },
    { 1667, 1671, 2750, 1 },
    { 1673, 1673, 2755, 1 },
    { 1675, 1675, 2756, 1 },
    { 1677, 1677, 2757, 1 },
    { 1679, 1680, 2758, 1 },
    { 1681, 1681, 5401, 1 },
    { 1683, 1685, 5402, 1 },
    { 1687, 1691, 5405, 1 },
    { 1695, 1707, 5410, 1 },
    { 1709, 1710, 5423, 1 },
    { 1714, 1717, 5425, 1 },
    { 1723, 1724, 5429, 1 },
    { 2533, 2533, 5431, 1 },
    { 2657, 2659, 5432, 1 },
    { 2716, 2716, 5435, 1 },
    { 3232, 3233, 5436, 1 },
    { 3391, 3391, 5438, 1 },
    { 5075, 5075, 2687, 1 },
    { 5133, 5133, 2693, 1 },
    { 5134, 5138, 5439, 1 },
    { 5139, 5143, 2692, -1 },
    { 5144, 5150, 2686, -1 },
};

// Shares many chain ids with the car repair table but has its own codes, so a chain added to one
// is not thereby known to the other. The last row counts upwards, 5134 to 5150 giving 2554 to
// 2570, where the car repair table splits the same ids into three runs.
const POITypeRun kAutoDealerChains[] = {
    { 116, 116, 2450, 1 },
    { 119, 119, 2451, 1 },
    { 250, 252, 2452, 1 },
    { 265, 265, 2455, 1 },
    { 269, 269, 2456, 1 },
    { 271, 272, 2457, 1 },
    { 276, 276, 2459, 1 },
    { 282, 282, 2460, 1 },
    { 294, 299, 2461, 1 },
    { 301, 309, 2467, 1 },
    { 311, 315, 2476, 1 },
    { 317, 340, 2481, 1 },
    { 343, 357, 2505, 1 },
    { 938, 938, 2520, 1 },
    { 987, 989, 2521, 1 },
    { 1012, 1013, 2524, 1 },
    { 1033, 1033, 2526, 1 },
    { 1063, 1065, 2527, 1 },
    { 1219, 1225, 2530, 1 },
    { 2038, 2038, 2544, 1 },
    { 3353, 3355, 2545, 1 },
    { 5055, 5055, 2538, 1 },
    { 5075, 5075, 2537, 1 },
    { 5103, 5106, 2539, 1 },
    { 5133, 5133, 2543, 1 },
    { 5134, 5150, 2554, 1 },
};

// The row with step 0 gives all ids from 2549 to 2553 the single code 1213, which chain 77 has
// too. A step of 1 there would spill into 1214 to 1217, codes that belong to other chains.
const POITypeRun kHotelChains[] = {
    { 1, 1, 1205, 1 },
    { 2, 2, 1214, 1 },
    { 3, 3, 1237, 1 },
    { 18, 18, 1210, 1 },
    { 23, 23, 1200, 1 },
    { 25, 25, 1224, 1 },
    { 30, 30, 1206, 1 },
    { 32, 32, 1215, 1 },
    { 39, 39, 1209, 1 },
    { 51, 51, 1220, 1 },
    { 52, 52, 1217, 1 },
    { 61, 61, 1238, 1 },
    { 62, 62, 1203, 1 },
    { 69, 69, 1207, 1 },
    { 73, 73, 1204, 1 },
    { 77, 77, 1213, 1 },
    { 86, 86, 1201, 1 },
    { 88, 88, 1218, 1 },
    { 171, 171, 1211, 1 },
    { 205, 205, 1243, 1 },
    { 221, 221, 1212, 1 },
    { 236, 236, 1239, 1 },
    { 291, 291, 1216, 1 },
    { 363, 363, 1208, 1 },
    { 403, 403, 1223, 1 },
    { 417, 417, 1244, 1 },
    { 676, 676, 1219, 1 },
    { 920, 920, 1221, 1 },
    { 922, 922, 1222, 1 },
    { 973, 973, 1202, 1 },
    { 2549, 2553, 1213, 0 },
    { 5000, 5000, 1225, 1 },
    { 5085, 5093, 1226, 1 },
    { 5113, 5124, 1245, 1 },
};

// Uses the same codes as kRentACarNames, so a company gets the same type whether it is found by
// chain or by name. Code 2002 has no chain row and can be reached by name only.
const POITypeRun kRentACarChains[] = {
    { 443, 443, 2001, 1 },
    { 671, 671, 2008, 1 },
    { 843, 843, 2006, 1 },
    { 1467, 1467, 2009, 1 },
    { 1468, 1468, 2000, 1 },
    { 1470, 1470, 2010, 1 },
    { 1472, 1472, 2003, 1 },
    { 1475, 1475, 2005, 1 },
    { 1877, 1877, 2007, 1 },
    { 1878, 1878, 2013, 1 },
    { 2004, 2004, 2004, 1 },
};

// Code numbering is not continuous: chains 470 to 492 end at 1199, and 493 goes on at 3160. Ids
// without a row, such as 12, end up with the generic petrol station code.
const POITypeRun kPetrolChains[] = {
    { 4, 4, 1003, 1 },
    { 5, 5, 1074, 1 },
    { 6, 6, 1001, 1 },
    { 7, 7, 1024, 1 },
    { 8, 8, 1002, 1 },
    { 9, 9, 1006, 1 },
    { 10, 10, 1000, 1 },
    { 11, 11, 1023, 1 },
    { 13, 13, 1008, 1 },
    { 14, 14, 1075, 1 },
    { 15, 15, 1009, 1 },
    { 16, 16, 1076, 1 },
    { 17, 17, 1012, 1 },
    { 20, 20, 1077, 1 },
    { 33, 33, 1027, 1 },
    { 35, 35, 1005, 1 },
    { 36, 37, 1078, 1 },
    { 41, 41, 1080, 1 },
    { 42, 42, 1014, 1 },
    { 44, 44, 1081, 1 },
    { 46, 46, 1011, 1 },
    { 67, 67, 1082, 1 },
    { 70, 70, 1083, 1 },
    { 79, 79, 1020, 1 },
    { 80, 80, 1084, 1 },
    { 81, 81, 1019, 1 },
    { 82, 82, 1018, 1 },
    { 83, 85, 1085, 1 },
    { 90, 90, 1088, 1 },
    { 91, 91, 1033, 1 },
    { 92, 94, 1089, 1 },
    { 99, 99, 1092, 1 },
    { 101, 101, 1093, 1 },
    { 110, 111, 1094, 1 },
    { 112, 112, 1022, 1 },
    { 120, 127, 1096, 1 },
    { 128, 128, 1028, 1 },
    { 129, 129, 1104, 1 },
    { 131, 135, 1105, 1 },
    { 136, 136, 1021, 1 },
    { 137, 142, 1110, 1 },
    { 143, 143, 1026, 1 },
    { 144, 148, 1116, 1 },
    { 150, 151, 1121, 1 },
    { 152, 152, 1029, 1 },
    { 153, 156, 1123, 1 },
    { 158, 158, 1127, 1 },
    { 161, 162, 1128, 1 },
    { 253, 253, 1013, 1 },
    { 279, 279, 1130, 1 },
    { 283, 285, 1131, 1 },
    { 286, 286, 1004, 1 },
    { 287, 287, 1010, 1 },
    { 288, 288, 1134, 1 },
    { 424, 424, 1135, 1 },
    { 426, 441, 1136, 1 },
    { 443, 455, 1152, 1 },
    { 456, 456, 1035, 1 },
    { 457, 468, 1165, 1 },
    { 470, 492, 1177, 1 },
    { 493, 496, 3160, 1 },
    { 498, 506, 3164, 1 },
    { 508, 513, 3173, 1 },
    { 515, 543, 3179, 1 },
    { 545, 599, 3208, 1 },
    { 600, 600, 1032, 1 },
    { 601, 615, 3263, 1 },
    { 616, 616, 1025, 1 },
    { 617, 649, 3278, 1 },
    { 651, 665, 3311, 1 },
    { 671, 673, 3326, 1 },
    { 703, 706, 3329, 1 },
    { 712, 714, 3333, 1 },
    { 718, 718, 3336, 1 },
    { 727, 736, 3337, 1 },
    { 737, 737, 1031, 1 },
    { 738, 741, 3347, 1 },
    { 772, 782, 3351, 1 },
    { 783, 783, 1016, 1 },
    { 784, 784, 1015, 1 },
    { 785, 790, 3362, 1 },
    { 792, 796, 3368, 1 },
    { 800, 804, 3373, 1 },
    { 806, 808, 3378, 1 },
    { 820, 828, 3381, 1 },
    { 837, 839, 3390, 1 },
    { 843, 846, 3393, 1 },
    { 850, 859, 3397, 1 },
    { 862, 881, 3407, 1 },
    { 885, 888, 3427, 1 },
    { 890, 893, 3431, 1 },
    { 896, 896, 3435, 1 },
    { 900, 902, 3436, 1 },
    { 904, 908, 3439, 1 },
    { 911, 911, 3444, 1 },
    { 913, 915, 3445, 1 },
    { 918, 918, 3448, 1 },
    { 925, 925, 1030, 1 },
    { 932, 933, 3449, 1 },
    { 937, 937, 3451, 1 },
    { 939, 940, 3452, 1 },
    { 953, 966, 3454, 1 },
    { 968, 968, 3468, 1 },
    { 970, 970, 3469, 1 },
    { 977, 986, 3470, 1 },
    { 990, 1009, 3480, 1 },
    { 1011, 1011, 3500, 1 },
    { 1014, 1020, 3501, 1 },
    { 1022, 1025, 3508, 1 },
    { 1027, 1033, 3512, 1 },
    { 1035, 1044, 3519, 1 },
    { 1046, 1049, 3529, 1 },
    { 1053, 1062, 3533, 1 },
    { 1066, 1069, 3543, 1 },
    { 1070, 1070, 1007, 1 },
    { 1071, 1073, 3547, 1 },
    { 1080, 1080, 3551, 1 },
    { 1086, 1086, 3550, 1 },
    { 1146, 1150, 3552, 1 },
    { 1226, 1229, 3557, 1 },
    { 1230, 1230, 1017, 1 },
    { 1231, 1231, 3561, 1 },
    { 1241, 1241, 3562, 1 },
    { 1245, 1246, 3563, 1 },
    { 1650, 1658, 3565, 1 },
    { 1719, 1722, 3574, 1 },
    { 1800, 1801, 3578, 1 },
    { 1808, 1813, 3580, 1 },
    { 1871, 1871, 3586, 1 },
    { 2041, 2041, 1036, 1 },
    { 2485, 2488, 1038, 1 },
    { 2574, 2574, 1042, 1 },
    { 2649, 2649, 1037, 1 },
    { 2650, 2651, 1043, 1 },
    { 2666, 2666, 1045, 1 },
    { 2705, 2705, 1046, 1 },
    { 2712, 2712, 1047, 1 },
    { 2717, 2717, 1048, 1 },
    { 2892, 2897, 1049, 1 },
    { 2899, 2913, 1055, 1 },
    { 3350, 3352, 1070, 1 },
    { 3359, 3359, 1073, 1 },
    { 5002, 5002, 3587, 1 },
    { 5074, 5074, 3588, 1 },
    { 5125, 5125, 3589, 1 },
};

// Consulted for supplier 4 only; other suppliers get the generic code whatever their chain id.
const POITypeRun kSupermarketChains[] = {
    { 5013, 5013, 1812, 1 },
    { 5051, 5051, 1813, 1 },
    { 5061, 5061, 1814, 1 },
    { 5062, 5062, 1815, 1 },
    { 5064, 5072, 1816, 1 },
    { 5107, 5107, 1825, 1 },
    { 5130, 5132, 1826, 1 },
};

// Like the supermarket table, this one is read for supplier 4 only.
const POITypeRun kElectronicsChains[] = {
    { 5015, 5015, 5207, 1 },
    { 5016, 5016, 5208, 1 },
};

// The one sub-category of a list, or absent when the list holds none or several.
bool SingleValue(const std::vector<OptionalInt>& subCategories, int32_t& value)
{
    // On false, value is left as it was, so callers must test the result before using it.
    if (subCategories.size() != 1)
        return false;
    value = subCategories[0].m_value;
    return true;
}

// A word searched for anywhere in the main name, optionally limited to some countries, with the
// type code it stands for.
struct BrandWord {
    const char* word;
    std::vector<int32_t> countries; // empty: any country
    int32_t code;
};

// Codes are those of kRestaurantChains, so both routes must stay in step: chain 1566 and the word
// MCDONALD both give 1500. The table is searched from the top and the first word that fits name
// and country wins, which makes the order count for names containing two of the words.
const BrandWord kRestaurantWords[] = {
    { "MCDONALD", {}, 1500 },
    { "BURGER KING", {}, 1501 },
    { "BURGERKING", {}, 1501 },
    { "PIZZA HUT", {}, 1502 },
    { "QUICK", { 32, 33, 52 }, 1504 },
    { "PASTARITO", { 30, 34, 39 }, 1505 },
    { "TACO BELL", {}, 1506 },
    { "WENDY'S", {}, 1507 },
    { "STEAK N SHAKE", {}, 1508 },
    { "SUBWAY", {}, 1509 },
    { "APPLEBEE'S", {}, 1510 },
    { "DOMINO'S PIZZA", {}, 1511 },
    { "DUNKIN DONUTS", {}, 1512 },
    { "FRIENDLY'S", { 100 }, 1513 },
    { "EL POLLO LOCO", { 100 }, 1514 },
    { "RED LOBSTER", { 100, 200 }, 1515 },
    { "SIZZLER", { 100 }, 1516 },
    { "TCBY", {}, 1517 },
    { "TGI FRIDAY'S", {}, 1518 },
};

// Used only when a query has no chain id.
const POIBrand kRentACarNames[] = {
    { "AVIS", 2000 },
    { "BUDGET", 2001 },
    { "CC RAULE", 2002 },
    { "ENTERPRISE", 2003 },
    { "EUROPCAR", 2004 },
    { "HERTZ", 2005 },
    { "NATIONAL", 2006 },
    { "SIXT", 2007 },
    { "THRIFTY", 2008 },
    { "ALAMO", 2009 },
    { "DOLLAR", 2010 },
    { "EUROMOBIL", 2013 },
};

// [code of the chain], or [fallback] without a chain or for an unknown one.
template<size_t N> POITypeList ByChain(const POITypeRun (&chains)[N], const OptionalInt& chain, int32_t fallback)
{
    // The result of LookupRun is ignored on purpose: an id without a row leaves code at the
    // fallback it was given here. The returned list therefore always has exactly one entry.
    int32_t code = fallback;
    if (chain.m_present)
        LookupRun(chains, chain.m_value, code);
    return { code };
}

} // namespace

// Needs exactly one sub-category to be specific; none or several give the generic 287. An
// unexpected single value raises the assertion and has the same generic result.
POITypeList AnimalParkPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    int32_t value = 0;
    if (!SingleValue(query.subCategories, value))
        return { 287 };
    switch (value) {
    case 55:
        return { 76 };
    case 56:
        return { 288 };
    case 57:
        return { 289 };
    case 58:
        return { 269 };
    default:
        WK_ASSERTION_FAILED();
        return { 287 };
    }
}

// Follows the same scheme as the animal park resolver, with 68 as the generic code for none,
// several or an unexpected sub-category.
POITypeList PlaceOfWorshipPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    int32_t value = 0;
    if (!SingleValue(query.subCategories, value))
        return { 68 };
    switch (value) {
    case 1:
        return { 151 };
    case 2:
        return { 152 };
    case 3:
        return { 109 };
    case 4:
        return { 153 };
    default:
        WK_ASSERTION_FAILED();
        return { 68 };
    }
}

// Only chain 1396 has its own type; a missing chain and all other chains share 46.
POITypeList SingleChainPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    return { query.chainId.m_present && query.chainId.m_value == 1396 ? 2402 : 46 };
}

// Chain ids count for supplier 4 only. Supplier 0 is expected and gets 123 without a lookup; other
// suppliers raise the assertion first.
POITypeList ConsumerElectronicsPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (query.supplier == 4)
        return ByChain(kElectronicsChains, query.chainId, 123);
    if (query.supplier != 0)
        WK_ASSERTION_FAILED();
    return { 123 };
}

// Works like the electronics resolver, but suppliers 7 and 8 are expected here besides 0.
POITypeList SupermarketPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (query.supplier == 4)
        return ByChain(kSupermarketChains, query.chainId, 126);
    if (query.supplier != 0 && query.supplier != 7 && query.supplier != 8)
        WK_ASSERTION_FAILED();
    return { 126 };
}

// Example: chain 1100 lies in the run 1090 to 1133 starting at 2762, so it gives 2762 + 10 = 2772;
// chain 1295 has no row and gives 78.
POITypeList BrandChainPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    return ByChain(kBrandChains, query.chainId, 78);
}

// A chain id decides alone, even an unknown one: with an unlisted chain and sub-category 6 the
// result is 70, not 259. Sub-categories are looked at only without a chain.
POITypeList CarRepairFacilityPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (query.chainId.m_present)
        return ByChain(kCarRepairChains, query.chainId, 70);
    if (query.subCategories.empty())
        return { 70 };
    if (query.subCategories.size() > 1)
        WK_ASSERTION_FAILED();
    // With several sub-categories the first one decides; the empty list has already returned
    // above.
    const int32_t value = query.subCategories[0].m_value;
    if (value == 6)
        return { 259 };
    // Values 1 to 5 are expected but have no type of their own, so they share the generic code.
    if (value < 1 || value > 5)
        WK_ASSERTION_FAILED();
    return { 70 };
}

// Sub-category 3 and an empty list both give 31, the generic code; with several sub-categories the
// first one decides.
POITypeList RestAreaPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (query.subCategories.empty())
        return { 31 };
    if (query.subCategories.size() > 1)
        WK_ASSERTION_FAILED();
    if (!query.subCategories[0].m_present)
        WK_ASSERTION_FAILED();
    switch (query.subCategories[0].m_value) {
    case 1:
        return { 119 };
    case 2:
        return { 139 };
    case 3:
        return { 31 };
    case 4:
        return { 283 };
    default:
        WK_ASSERTION_FAILED();
        return { 31 };
    }
}

// The name is a substitute for a missing chain id, not a second try: an unlisted chain gives 35
// even if the name is in the table.
POITypeList RentACarPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (query.chainId.m_present)
        return ByChain(kRentACarChains, query.chainId, 35);
    int32_t code = 35;
    if (!query.names.empty())
        LookupBrand(kRentACarNames, query.names[0], code);
    return { code };
}

POITypeList PetrolStationPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    const ZtString mainName = query.names.empty() ? ZtString() : query.names[0];
    // Comes before the chain test, so in country 58 this name wins over any chain id and no
    // further types are added. The code equals that of chain 1230.
    if (query.countryCode == 58 && mainName == "ST1")
        return { 1017 };
    // Returning here means sub-categories are not examined without a chain, so 3858 is never added
    // for such a station.
    if (!query.chainId.m_present)
        return { 34 };
    // The station type comes first in the list and further types follow. Chain 4 with sub-category
    // 5 gives { 1003, 3858 }; the unlisted chain 12 with the same sub-category gives { 34, 3858 }.
    POITypeList result = ByChain(kPetrolChains, query.chainId, 34);
    for (const OptionalInt& subCategory : query.subCategories) {
        if (!subCategory.m_present)
            WK_ASSERTION_FAILED();
        if (subCategory.m_value == 5)
            result.push_back(3858);
    }
    return result;
}

// Tries the chain, then words in the main name, then the food type from the sub-category, and
// finally falls back to 6.
POITypeList RestaurantPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    int32_t code = 0;
    if (query.chainId.m_present && LookupRun(kRestaurantChains, query.chainId.m_value, code))
        return { code };
    // Words are tried only when there is no chain id at all. A restaurant with an unlisted chain
    // goes straight to its food type, even if its name contains one of the words.
    if (!query.chainId.m_present && !query.names.empty()) {
        const ZtString& mainName = query.names[0];
        for (const BrandWord& word : kRestaurantWords) {
            if (!mainName.Contains(ZtString(word.word), ZtString::CaseInsensitive))
                continue;
            // A word found in the wrong country does not end the search. With QUICK in the name
            // and country 49, the loop moves on to later words and then to the food type.
            if (word.countries.empty()
                || std::find(word.countries.begin(), word.countries.end(), query.countryCode) != word.countries.end())
                return { word.code };
        }
    }
    if (query.subCategories.empty())
        return { 6 };
    if (query.subCategories.size() > 1)
        WK_ASSERTION_FAILED();
    if (!query.subCategories[0].m_present)
        WK_ASSERTION_FAILED();
    const int32_t value = query.subCategories[0].m_value;
    // Example: value 61 is one past the start of the run 60 to 89, which counts down from 1736, so
    // it gives 1735. Value 17 is in no run, so it is logged and becomes 6.
    if (LookupRun(kRestaurantFoodTypes, value, code))
        return { code };
    GetLogger()->PrintW(0x10000400, u"Restaurant food type %d not handled!", value);
    return { 6 };
}

// A single recognised sub-category wins over the chain. Sub-category 41 with chain 1 gives 5, not
// 1205, although 5 is also the fallback for unknown chains.
POITypeList HotelPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    int32_t value = 0;
    if (SingleValue(query.subCategories, value)) {
        switch (value) {
        case 32:
            return { 264 };
        case 41:
            return { 5 };
        case 75:
            return { 263 };
        case 76:
            return { 262 };
        case 77:
            return { 261 };
        case 78:
            return { 260 };
        // Other values are no error here; they leave the decision to the chain, as do none or
        // several sub-categories.
        default:
            break;
        }
    }
    return ByChain(kHotelChains, query.chainId, 5);
}

POITypeList AutoDealershipPOITypeResolver::Resolve(const POITypeQuery& query) const
{
    if (!query.chainId.m_present)
        return { 29 };
    int32_t code = 0;
    // Calls LookupRun directly instead of ByChain because a miss has to be noticed and logged,
    // which ByChain hides behind its fallback.
    if (LookupRun(kAutoDealerChains, query.chainId.m_value, code))
        return { code };
    // Negative ids without a row get the generic 29 without a log entry.
    if (query.chainId.m_value >= 0)
        GetLogger()->Print(0x10000400, "POI: Auto Dealership chain ID %d not handled!", query.chainId.m_value);
    return { 29 };
}
