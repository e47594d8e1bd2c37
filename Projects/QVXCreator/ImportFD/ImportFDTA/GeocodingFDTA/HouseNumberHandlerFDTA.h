#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/Import/GeocodingFI/HouseNumberHandlerFI.h"

#include <cstdint>

class CompositeHNRangeFDTA;
class LineFeatureProxyFDTA;

// The house number handler of the TeleAtlas family: turns the house number range composite of a
// line ("HS" with its numbering schemes, start, intermediate and end numbers per side) into ranges
// between consecutive numbers. Failed checks go to the assertion handler; problems of the data are
// logged. Database errors raise dbException.
class HouseNumberHandlerFDTA : public HouseNumberHandlerFI {
public:
    HouseNumberHandlerFDTA() = default;
    ~HouseNumberHandlerFDTA() override;

    // The ranges of both sides of the line (left first), appended to output. reverse: the line runs
    // against the routing edge, so its numbers are walked from the end and its sides exchanged.
    // Returns true (a proxy of another family is reported and gives nothing).
    bool CreateHouseNumberRanges(
        FeatureProxyFD<DbLineFeature>& line, bool reverse, WkArrayExtL<DbHouseNumberRange>& output) override;
    // The merging and the check of both families (HouseNumberHandlerFI::MergeRanges, CheckRanges).
    bool CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges) override;
    void MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges) override;
    // The ranges of one side: nothing for scheme 1 or without a start or end number; otherwise one
    // range per step from the start over the intermediate numbers to the end (scheme 5: one single
    // number per number). Schemes 4 to 6 mix odd and even numbers, scheme 6 is irregular.
    void CreateLeftRanges(const CompositeHNRangeFDTA& numbers, bool reverse, WkArrayExtL<DbHouseNumberRange>& output);
    void CreateRightRanges(const CompositeHNRangeFDTA& numbers, bool reverse, WkArrayExtL<DbHouseNumberRange>& output);

    // One pair of consecutive numbers of a side, with the template range that carries the side and
    // mixed flag: nothing when a number is empty; a numeric range (kind 1) for two plain numbers; a
    // single number (kind 2) for equal texts; the range as it is (kind 4) on an irregular side; else
    // the rules of AddAlphanumericPair.
    void AddTeleAtlasRange(WkArrayExtL<DbHouseNumberRange>& output, const DbHouseNumberRange& range,
        const ZtString& from, const ZtString& to, bool irregular);
    // A pair in which at least one number is not a plain number: its numeric part as a range where
    // there is one, the ends that carry letters as single numbers, an alphanumeric range (kind 3) for
    // equal letters and numbers more than 2 apart. A pair that gives no range is logged.
    void AddAlphanumericPair(WkArrayExtL<DbHouseNumberRange>& output, const DbHouseNumberRange& range,
        const ZtString& from, const ZtString& to, bool fromNumeric, bool toNumeric);

private:
    void CreateSideRanges(const OptionalInt& scheme, const ZtString& start, const WkArrayExtL<GDFName>& intermediates,
        const ZtString& end, bool leftSide, bool reverse, WkArrayExtL<DbHouseNumberRange>& output);
};
