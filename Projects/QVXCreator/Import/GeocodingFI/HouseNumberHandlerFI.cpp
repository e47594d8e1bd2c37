#include "Projects/QVXCreator/Import/GeocodingFI/HouseNumberHandlerFI.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// The ranges a line's list has room for when its first is added (AddHouseNumberRange).
const int32_t kHouseNumberRangesRoom = 4;

bool IsDigit(const ZtString& text, int32_t i)
{
    const uint16_t c = text.GetAt(i).Unicode();
    return c >= u'0' && c <= u'9';
}

} // namespace

HouseNumberHandlerFI::~HouseNumberHandlerFI() = default;

bool HouseNumberHandlerFI::CreateHouseNumberRanges(
    FeatureProxyFD<DbLineFeature>&, bool, WkArrayExtL<DbHouseNumberRange>&)
{
    return true;
}

bool HouseNumberHandlerFI::CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>&)
{
    return true;
}

void HouseNumberHandlerFI::MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>&)
{
}

void HouseNumberHandlerFI::MergeRanges(WkArrayExtL<DbHouseNumberRange>& ranges)
{
    bool merging = true;
    while (merging) {
        merging = false;
        for (int32_t i = 0; i < ranges.GetSize(); i++) {
            for (int32_t j = i + 1; j < ranges.GetSize();) {
                // A joined range takes the numbers that the merge makes and the rest of ranges[i]:
                // a clone of ranges[i] copied its numbers' texts for every pair, and most pairs do not
                // join (bench/region_compile at 10^5, callgrind: MergeRanges 71.2 -> 28.2 M).
                DbHouseNumberRange merged = ranges[i];
                bool joined = false;
                const bool goOn = DbHouseNumberRange::TryMerge(ranges[i], ranges[j], merged, joined);
                if (joined) {
                    ranges[i] = merged;
                    ranges.RemoveAt(j, 1);
                    merging = true;
                }
                if (!goOn)
                    break;
                if (!joined)
                    j++;
            }
        }
    }
}

bool HouseNumberHandlerFI::CheckRanges(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    for (int32_t i = 0; i < ranges.GetSize(); i++) {
        for (int32_t j = i + 1; j < ranges.GetSize(); j++) {
            if (ranges[i].Overlaps(ranges[j]))
                return false;
        }
    }
    return true;
}

bool HouseNumberHandlerFI::IsNumeric(const ZtString& text)
{
    // The units read in place: each range of a line checks both its numbers, and a call for each
    // character took most of the check (bench/region_compile at 10^5, callgrind: 36 -> 12 M
    // instructions).
    const char16_t* units = text.ToUtf16();
    const int32_t length = text.GetLength();
    for (int32_t i = 0; i < length; i++) {
        if (units[i] < u'0' || units[i] > u'9')
            return false;
    }
    return true;
}

int32_t HouseNumberHandlerFI::ExtractNumber(const ZtString& text)
{
    int32_t first = 0;
    while (first < text.GetLength() && !IsDigit(text, first))
        first++;
    if (first == text.GetLength())
        return -1;
    int32_t end = first;
    while (end < text.GetLength() && IsDigit(text, end))
        end++;
    signed char ok = 0;
    const int32_t number = text.Mid(first, end - first).ParseToInt(&ok, 10);
    if (!ok)
        WK_ASSERTION_FAILED();
    return number;
}

void HouseNumberHandlerFI::SplitLeadingNumber(const ZtString& text, int32_t& number, ZtString& rest)
{
    int32_t end = 0;
    while (end < text.GetLength() && IsDigit(text, end))
        end++;
    if (end == 0) {
        rest = text;
        return;
    }
    signed char ok = 0;
    const int32_t value = text.Left(end).ParseToInt(&ok, 10);
    if (!ok)
        WK_ASSERTION_FAILED();
    number = value;
    rest = text.Mid(end);
}

void HouseNumberHandlerFI::AddHouseNumberRange(WkArrayExtL<DbHouseNumberRange>& ranges, const DbHouseNumberRange& range,
    const ZtString& from, const ZtString& to, int32_t type)
{
    if (from.IsEmpty() || to.IsEmpty())
        WK_ASSERTION_FAILED();
    if (type == 1 && (!IsNumeric(from) || !IsNumeric(to)))
        WK_ASSERTION_FAILED();
    // A line's list starts with room for a few: the geocoding walk appends the ranges of an edge's
    // further lines to those of its first one, and a list made for exactly one range was made again
    // for nearly every edge (about 5 million times at 10^7 road elements).
    if (ranges.GetMaxSize() == 0)
        ranges.SetSizeEx(0, -1, kHouseNumberRangesRoom);
    // Made in the list: a copy added was made empty there and then assigned.
    DbHouseNumberRange& added = ranges[ranges.Emplace(range)];
    added.m_type = type;
    added.SetNumbers(from, to);
}
