#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/HouseNumberHandlerFI.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

class FeatureValuesFDNT;

// The house number handler of the NAVTEQ family: the address ranges of a line ("LS"/"LE" and
// "RS"/"RE" with the numbering scheme and number format of each side), one per name of the line (its
// first range "B", or the last "A" range that follows it), and the point addresses tied to the line by
// relationships 9911, placed by their distance from node A along the routing edge.
//
// Unexpected data goes to the assertion handler and the work goes on; a point address without side is
// logged and taken as lying on the "-" side; one that does not fall on the edge is dropped. Database
// errors raise dbException.
class HouseNumberHandlerFDNT : public HouseNumberHandlerFI {
public:
    HouseNumberHandlerFDNT();
    ~HouseNumberHandlerFDNT() override;

    bool CreateHouseNumberRanges(
        FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges) override;
    bool CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges) override;
    void MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges) override;

    // The range attributes that count, in the line's order: per name, its "B" range, or the last "A"
    // range that follows it; an "A" without "B" before it is not used.
    static void SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes, int32_t lineOid,
        dbArray<dbReference<DbSegmentedAttribute>>& selected);
    // The same with the attributes that the load of the line's values read last (loaded, may be
    // null) taken from there, the others read through the cursor.
    static void SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes, int32_t lineOid,
        dbArray<dbReference<DbSegmentedAttribute>>& selected, const FeatureValuesFDNT* loaded,
        dbCursor<DbSegmentedAttribute>& cursor);
    // The range kind of a number format character: 1 for numeric formats ("@", "N", "Z"), 3 for the
    // alphanumeric ones; any other character is reported and gives 0.
    static int32_t FormatClass(char16_t format);

private:
    bool CreateAddressRanges(
        FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges);
    void CreatePointAddresses(
        FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges);

    // The house number text as a string, shared with the ranges made before of the same text: a
    // region's numbers repeat, and each range made its two strings anew (two allocations and
    // releases of the about 20 for each line of the geocoding walk; bench/region_compile, the
    // geocoding import at 10^6 road elements 8.19 -> 7.85 s CPU, at 10^7 90.8 -> 85.4 s).
    ZtString NumberText(std::u16string_view text);

    // The values half of the line proxy, cast from it once for each proxy (by its address and class)
    // instead of for every line: one proxy serves a whole pass.
    const FeatureValuesFDNT* ValuesOf(FeatureProxyFD<DbLineFeature>& lineFeature);

    // The range attributes of the line features, one after the other: most lines have one, which
    // the selection has just read. It reads the fields that the load of the line's values reads, so
    // that both are served by the same rows read ahead.
    dbCursor<DbSegmentedAttribute> m_attributes;
    // The selected range attributes of the line at hand, emptied for each line but keeping its room:
    // one made for each line cost an allocation and a release.
    dbArray<dbReference<DbSegmentedAttribute>> m_selected;
    // The number texts met, each with its string (NumberText); emptied when it grows large.
    std::unordered_map<std::u16string, ZtString> m_numberTexts;
    const FeatureProxyFD<DbLineFeature>* m_valuesProxy = nullptr;
    const std::type_info* m_valuesProxyType = nullptr;
    const FeatureValuesFDNT* m_values = nullptr;
};
