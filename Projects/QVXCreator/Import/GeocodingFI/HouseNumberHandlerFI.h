#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbLineFeature;
template<class T> class FeatureProxyFD;

// The house number handlers of the geocoding stage turn the house number attributes of a supplier's
// line features into house number ranges. This base holds the rules both supplier families share.
// Failed checks go to the assertion handler, and the operation goes on.
class HouseNumberHandlerFI {
public:
    HouseNumberHandlerFI() = default;
    virtual ~HouseNumberHandlerFI();
    HouseNumberHandlerFI(const HouseNumberHandlerFI&) = delete;
    HouseNumberHandlerFI& operator=(const HouseNumberHandlerFI&) = delete;

    // The ranges of the proxy's current line feature, appended to ranges; reversed: the line runs
    // against the routing edge (from its node B to its node A), so its sides are exchanged. True when
    // the ranges may be used. The base adds nothing and answers true.
    virtual bool CreateHouseNumberRanges(
        FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges);
    // False when two ranges of a routing edge overlap; the base answers true.
    virtual bool CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges);
    // Joins the ranges of a routing edge that continue each other; the base joins none.
    virtual void MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges);

    // The merging of both supplier families: passes over the list until one joins nothing; in a pass
    // each range is compared with the later ones up to the first on its own side, and a joined pair
    // becomes one range in the place of the first.
    static void MergeRanges(WkArrayExtL<DbHouseNumberRange>& ranges);
    // False as soon as two ranges overlap (DbHouseNumberRange::Overlaps).
    static bool CheckRanges(const WkArrayExtL<DbHouseNumberRange>& ranges);

    // True when every character is a decimal digit (also for the empty text).
    static bool IsNumeric(const ZtString& text);
    // The first run of digits in the text as a number; -1 when it has none. A run that is too long
    // for a number is reported and gives 0.
    static int32_t ExtractNumber(const ZtString& text);
    // A text that begins with digits gives their value in number and the remainder in rest; any other
    // text leaves number as it is and gives the whole text as rest.
    static void SplitLeadingNumber(const ZtString& text, int32_t& number, ZtString& rest);
    // Appends a copy of the template range with the kind and the two numbers. An empty number, and a
    // number that is not numeric in a range of kind 1, are reported; the range is appended all the
    // same.
    static void AddHouseNumberRange(WkArrayExtL<DbHouseNumberRange>& ranges, const DbHouseNumberRange& range,
        const ZtString& from, const ZtString& to, int32_t type);
};
