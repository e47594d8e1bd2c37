/*
 * Turns the house numbers of a line into ranges for both of its sides. CreateHouseNumberRanges
 * loads the line and sends each side through CreateSideRanges, which puts the numbers in walking
 * order and hands every neighbouring pair to AddTeleAtlasRange. That method picks the kind of
 * range and leaves pairs with letters to AddAlphanumericPair. Results are appended to the caller's
 * array, and the code here keeps no state between calls.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/HouseNumberHandlerFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdlib>

HouseNumberHandlerFDTA::~HouseNumberHandlerFDTA() = default;

bool HouseNumberHandlerFDTA::CreateHouseNumberRanges(
    FeatureProxyFD<DbLineFeature>& lineFeature, bool reverse, WkArrayExtL<DbHouseNumberRange>& output)
{
    LineFeatureProxyFDTA* line = dynamic_cast<LineFeatureProxyFDTA*>(&lineFeature);
    if (line == nullptr) {
        WK_ASSERTION_FAILED();
        return true;
    }
    // Both sides read m_houseNumbers, so the load has to come first.
    line->Load();
    CreateLeftRanges(line->m_houseNumbers, reverse, output);
    CreateRightRanges(line->m_houseNumbers, reverse, output);
    return true;
}

bool HouseNumberHandlerFDTA::CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    return CheckRanges(ranges);
}

void HouseNumberHandlerFDTA::MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges)
{
    MergeRanges(ranges);
}

void HouseNumberHandlerFDTA::CreateLeftRanges(
    const CompositeHNRangeFDTA& numbers, bool reverse, WkArrayExtL<DbHouseNumberRange>& output)
{
    // With reverse set, !reverse is false and the line's left numbers become right-side ranges.
    // Start and end are still passed in the line's own order; CreateSideRanges exchanges them.
    CreateSideRanges(numbers.m_value4L, numbers.GetLeftStart().m_name.GetText(), numbers.GetLeftIntermediates(),
        numbers.GetLeftEnd().m_name.GetText(), !reverse, reverse, output);
}

void HouseNumberHandlerFDTA::CreateRightRanges(
    const CompositeHNRangeFDTA& numbers, bool reverse, WkArrayExtL<DbHouseNumberRange>& output)
{
    CreateSideRanges(numbers.m_value4R, numbers.GetRightStart().m_name.GetText(), numbers.GetRightIntermediates(),
        numbers.GetRightEnd().m_name.GetText(), reverse, reverse, output);
}

void HouseNumberHandlerFDTA::CreateSideRanges(const OptionalInt& scheme, const ZtString& start,
    const WkArrayExtL<GDFName>& intermediates, const ZtString& end, bool leftSide, bool reverse,
    WkArrayExtL<DbHouseNumberRange>& output)
{
    const int32_t s = scheme.m_value;
    if (s == 1)
        return;
    DbHouseNumberRange range;
    const bool mixed = s == 4 || s == 5 || s == 6;
    const bool single = s == 5;
    const bool irregular = s == 6;
    // Intermediate numbers alone are not enough: one missing end drops the whole side.
    if (start.IsEmpty() || end.IsEmpty())
        return;
    range.m_mixed = mixed;
    range.m_leftSide = leftSide;

    WkArrayExtL<ZtString> sequence;
    // Start 1, intermediates 5 and 9 and end 13 give 1, 5, 9, 13, or 13, 9, 5, 1 when reversed.
    // The reversal happens only here, so the steps below need not know the direction.
    sequence.Add(reverse ? end : start);
    for (int32_t i = 0; i < intermediates.GetSize(); i++)
        sequence.Add(intermediates[reverse ? intermediates.GetSize() - 1 - i : i].GetText());
    sequence.Add(reverse ? start : end);

    ZtString previous = sequence[0];
    // The loop starts at the second number and, for scheme 5, adds only the current one, so the
    // first is added here: 3, 7, 11 gives three entries.
    if (single)
        AddTeleAtlasRange(output, range, previous, previous, irregular);
    // Each inner number closes one range and opens the next: 1, 5, 9 gives 1 to 5 and 5 to 9.
    for (int32_t i = 1; i < sequence.GetSize(); i++) {
        const ZtString& current = sequence[i];
        AddTeleAtlasRange(output, range, single ? current : previous, current, irregular);
        previous = current;
    }
}

void HouseNumberHandlerFDTA::AddTeleAtlasRange(WkArrayExtL<DbHouseNumberRange>& output, const DbHouseNumberRange& range,
    const ZtString& from, const ZtString& to, bool irregular)
{
    if (from.IsEmpty() || to.IsEmpty())
        return;
    // The order of the tests matters. Two plain numbers are taken first, so 12 and 12 form a range
    // of kind 1, not a single number of kind 2. The irregular flag decides only for differing
    // texts of which at least one is not a plain number.
    const bool fromNumeric = IsNumeric(from);
    const bool toNumeric = IsNumeric(to);
    if (fromNumeric && toNumeric)
        AddHouseNumberRange(output, range, from, to, 1);
    else if (from == to)
        AddHouseNumberRange(output, range, from, from, 2);
    else if (irregular)
        AddHouseNumberRange(output, range, from, to, 4);
    else
        AddAlphanumericPair(output, range, from, to, fromNumeric, toNumeric);
}

void HouseNumberHandlerFDTA::AddAlphanumericPair(WkArrayExtL<DbHouseNumberRange>& output,
    const DbHouseNumberRange& range, const ZtString& from, const ZtString& to, bool fromNumeric, bool toNumeric)
{
    if (fromNumeric && !toNumeric) {
        // For 10 to 14A, with 14 extracted, this gives the range 10 to 14 and then 14A as a single
        // number. A negative result means no number was found, and both ends become single
        // numbers.
        const int32_t number = ExtractNumber(to);
        if (number >= 0)
            AddHouseNumberRange(output, range, from, ZtString::FromNumber(number), 1);
        else
            AddHouseNumberRange(output, range, from, from, 2);
        AddHouseNumberRange(output, range, to, to, 2);
        return;
    }
    if (toNumeric && !fromNumeric) {
        // The mirrored case: 10A to 14 gives 10A first and then the range 10 to 14, so the output
        // stays in walking order.
        const int32_t number = ExtractNumber(from);
        AddHouseNumberRange(output, range, from, from, 2);
        if (number >= 0)
            AddHouseNumberRange(output, range, ZtString::FromNumber(number), to, 1);
        else
            AddHouseNumberRange(output, range, to, to, 2);
        return;
    }
    int32_t fromNumber = -1;
    int32_t toNumber = -1;
    ZtString fromRest;
    ZtString toRest;
    SplitLeadingNumber(from, fromNumber, fromRest);
    SplitLeadingNumber(to, toNumber, toRest);
    // The subtraction is done in 64 bits so that it cannot overflow. 12A to 14B differ by 2 and
    // give two single numbers, whatever their letters, since the letters are compared only for
    // numbers further apart.
    if (std::llabs(static_cast<int64_t>(fromNumber) - toNumber) <= 2) {
        AddHouseNumberRange(output, range, from, from, 2);
        AddHouseNumberRange(output, range, to, to, 2);
        return;
    }
    // 12A to 18A has equal rests and a difference of 6, so it becomes one range of kind 3.
    if (fromRest == toRest) {
        AddHouseNumberRange(output, range, from, to, 3);
        return;
    }
    AddHouseNumberRange(output, range, from, from, 2);
    // For 12A to 18C the numeric range 12 to 18 goes between the single numbers 12A and 18C. If
    // either number is missing, only the two single numbers remain and the pair is logged.
    if (fromNumber >= 0 && toNumber >= 0) {
        AddHouseNumberRange(output, range, ZtString::FromNumber(fromNumber), ZtString::FromNumber(toNumber), 1);
    } else {
        const ZtByteArray first = from.ToLatin1();
        const ZtByteArray last = to.ToLatin1();
        GetLogger()->Print(0x10000080, "ERROR: Can not create house number range from '%s' to '%s'",
            first.GetConstData(), last.GetConstData());
    }
    AddHouseNumberRange(output, range, to, to, 2);
}
