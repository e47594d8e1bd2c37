/*
 * Turns a POI's fixed type into a type list, refined by the supplier number and the sub-category
 * values of the query. Suppliers 0 and 4 look the value up through FromTable, each in a table of
 * its own; supplier 1 goes by a flag, supplier 9 passes the value on, and other suppliers get the
 * fixed type. Unexpected data goes to the assertion handler, and a result is still returned.
 */
#include "Projects/QVXCreator/Import/POIFI/SimplePOITypeResolver.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>

namespace {

// A sub-category value, the feature class it is expected for and its code (-1: no type at all).
struct SubCategoryRow {
    int32_t value;
    int32_t featureClass;
    int32_t code;
};

// Searched from the top with the first hit taken, so a value should have one row per table; the
// order is otherwise free.
const SubCategoryRow kTableA[] = {
    { 7, 9124, 186 },
    { 13, 9124, 72 },
    { 14, 9124, 73 },
    { 24, 5183, 62 },
    { 25, 5183, 33 },
    { 26, 5183, 149 },
    { 33, 9591, 141 },
    { 34, 9122, 121 },
    { 38, 9122, 267 },
    { 44, 9567, 180 },
    { 46, 9567, 150 },
};

// A row with code -1, such as 1010, gives an empty list, while a value without a row gives the
// fixed type.
const SubCategoryRow kTableB[] = {
    { 3, 7310, 259 },
    { 36, 9122, 7 },
    { 38, 9122, 267 },
    { 58, 7376, 269 },
    { 1008, 7378, 280 },
    { 1009, 7378, 228 },
    { 1010, 7378, -1 },
    { 1011, 7378, 279 },
    { 1012, 7378, 40 },
    { 1013, 7378, 239 },
    { 1014, 7378, 278 },
    { 1017, 7376, 110 },
    { 1023, 7373, 266 },
    { 1024, 7373, 32 },
    { 1033, 7370, 270 },
    { 1034, 7370, 23 },
    { 1035, 7370, 235 },
    { 1036, 7370, 72 },
    { 1038, 7363, 11 },
    { 1039, 7376, 76 },
    { 1045, 7377, 275 },
    { 1046, 7372, 274 },
    { 1047, 7372, 273 },
    { 1048, 7372, 272 },
    { 1049, 7372, 271 },
    { 1053, 7317, 85 },
    { 1059, 9500, 277 },
    { 1060, 9500, 276 },
    { 1061, 9500, -1 },
    { 1064, 9504, 268 },
    { 1065, 9504, 144 },
    { 1067, 7324, 69 },
    { 1068, 9536, 171 },
    { 1069, 9569, 217 },
    { 1072, 9562, 140 },
    { 1073, 9562, 265 },
    { 1074, 9563, 143 },
    { 1075, 9563, 218 },
    { 1076, 9567, 131 },
    { 1077, 9567, 257 },
    { 1078, 9567, 175 },
    { 1079, 9567, 258 },
    { 1080, 9567, 180 },
    { 1081, 9567, 182 },
    { 1082, 9567, 256 },
};
template<size_t N>
POITypeList FromTable(const SubCategoryRow (&rows)[N], const std::vector<OptionalInt>& subCategories,
    int32_t featureClass, int32_t poiType)
{
    if (subCategories.empty())
        return { poiType };
    // Further values are reported and then ignored; the first one decides.
    if (subCategories.size() > 1)
        WK_ASSERTION_FAILED();
    const int32_t value = subCategories[0].m_value;
    for (const SubCategoryRow& row : rows) {
        if (row.value != value)
            continue;
        // A differing class is reported but does not change the answer: value 7 with class 9122
        // still gives 186.
        if (row.featureClass != featureClass)
            WK_ASSERTION_FAILED();
        return row.code < 0 ? POITypeList() : POITypeList { row.code };
    }
    return { poiType };
}

} // namespace

POITypeList SimplePOITypeResolver::Resolve(const POITypeQuery& query) const
{
    switch (query.supplier) {
    case 0:
        return FromTable(kTableA, query.subCategories, m_featureClassCode, m_poiType);
    case 1:
        if ((m_poiType == 26 || m_poiType == 27) && query.classFlag)
            return { 28 };
        return { m_poiType };
    case 4:
        return FromTable(kTableB, query.subCategories, m_featureClassCode, m_poiType);
    case 9:
        if (m_featureClassCode != 10002 || query.subCategories.empty()) {
            WK_ASSERTION_FAILED();
            // A value under another feature class is still passed on below; an empty list has to
            // leave here, because element 0 is read next.
            if (query.subCategories.empty())
                return { m_poiType };
        }
        return { query.subCategories[0].m_value };
    default:
        return { m_poiType };
    }
}
