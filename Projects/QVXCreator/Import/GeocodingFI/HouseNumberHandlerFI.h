#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The house number handlers of the geocoding stage turn the house number attributes of a supplier's
// line features into house number ranges. This base holds the rules both supplier families share.
// Failed checks go to the assertion handler, and the operation goes on.
class HouseNumberHandlerFI {
public:
    HouseNumberHandlerFI() = default;
    virtual ~HouseNumberHandlerFI();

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
