/*
 * Parses the texts of house number ranges, compares the ranges and joins those that touch, overlap
 * or follow on. Comparisons work on a Values pair, made from the texts by ParseNumber or from
 * Numbers that the caller parsed earlier. The TryMerge without Numbers screens pairs by side,
 * mixed flag and kind, parses the rest and hands them to the other one, which asks Joins and then
 * fills out through SetNumbers.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

DB_DESCRIBE(DbHouseNumberRange, DB_FIELD(m_leftSide), DB_FIELD(m_mixed), DB_FIELD(m_firstNumber),
    DB_FIELD(m_lastNumber), DB_FIELD(m_type), DB_FIELD(m_offsetLengthFromPointA), DB_FIELD(m_refRoutingEdge))
DB_REGISTER_TABLE(DbHouseNumberRange)

namespace {

const char* const kSourceFile = "DbHouseNumberRange";

// The value interval of a range and the parity of its first number.
struct Values {
    int32_t first, last;

    explicit Values(const DbHouseNumberRange& range)
        : first(DbHouseNumberRange::ParseNumber(range.m_firstNumber))
        , last(DbHouseNumberRange::ParseNumber(range.m_lastNumber))
    {
    }
    explicit Values(const DbHouseNumberRange::Numbers& numbers)
        : first(numbers.first)
        , last(numbers.last)
    {
    }
    // A single number, with first equal to last, has direction 0 and so goes with either way of
    // running.
    int32_t Direction() const { return first < last ? 1 : (first > last ? -1 : 0); }
    int32_t Min() const { return std::min(first, last); }
    int32_t Max() const { return std::max(first, last); }
    int32_t Parity() const { return first & 1; }
};

} // namespace

int32_t DbHouseNumberRange::ParseNumber(const char16_t* text)
{
    // Plain decimal digits, as nearly every stored number is, read the same in every locale and
    // need no text conversion: the merges of a street compare their ranges' numbers again and again.
    if (text != nullptr && text[0] != 0) {
        int32_t value = 0;
        size_t length = 0;
        // Nine digits reach 999999999 at most, which fits int32_t, so the loop can't overflow. A
        // text with a tenth digit, a sign or a letter stops before its end and goes to the parser
        // below, as "12a" does at the 'a'.
        while (length < 9 && text[length] >= u'0' && text[length] <= u'9')
            value = value * 10 + (text[length++] - u'0');
        if (text[length] == 0)
            return value;
    }
    signed char ok = 0;
    const int32_t value = DbTextToZt(text).ParseToInt(&ok, 10);
    if (!ok)
        AssertionFailed("DbHouseNumberRange.h", 266);
    return value;
}

void DbHouseNumberRange::SetNumbers(const ZtString& first, const ZtString& last)
{
    m_firstNumberText = first;
    m_lastNumberText = last;
    // The pointers are taken from the members, not the parameters, and only after both
    // assignments, so that they point into texts the range itself holds. Code that changes a text
    // member has to renew its pointer too.
    m_firstNumber = m_firstNumberText.ToUtf16();
    m_lastNumber = m_lastNumberText.ToUtf16();
}

int32_t DbHouseNumberRange::GetType() const
{
    // An m_type of 9 or -1 thus counts as kind 0, which keeps the range out of overlaps and
    // merges.
    return m_type >= 0 && m_type <= 6 ? m_type : 0;
}

int32_t DbHouseNumberRange::GetDirection() const
{
    return Values(*this).Direction();
}

DbHouseNumberRange::Numbers DbHouseNumberRange::GetNumbers() const
{
    const Values values(*this);
    Numbers numbers;
    numbers.first = values.first;
    numbers.last = values.last;
    return numbers;
}

bool DbHouseNumberRange::Overlaps(const DbHouseNumberRange& other) const
{
    if (m_leftSide != other.m_leftSide || GetType() != 1 || other.GetType() != 1)
        return false;
    const Values mine(*this);
    const Values theirs(other);
    if (mine.Max() < theirs.Min() || theirs.Max() < mine.Min())
        return false;
    // Unmixed 1-9 and 4-8 have intervals that meet but share no number, since one is odd and the
    // other even.
    return m_mixed || other.m_mixed || mine.Parity() == theirs.Parity();
}

void DbHouseNumberRange::Clone(DbHouseNumberRange& out) const
{
    out = *this;
    // After the plain assignment out still points at this range's texts; SetNumbers gives it fresh
    // ones.
    out.SetNumbers(DbTextToZt(m_firstNumber), DbTextToZt(m_lastNumber));
}

bool DbHouseNumberRange::TryMerge(
    const DbHouseNumberRange& q, const DbHouseNumberRange& p, DbHouseNumberRange& out, bool& merged)
{
    merged = false;
    if (q.m_leftSide != p.m_leftSide)
        return true;
    // The numbers are parsed only for ranges that may merge.
    if (q.m_mixed != p.m_mixed || q.GetType() != 1 || p.GetType() != 1)
        return false;
    return TryMerge(q, q.GetNumbers(), p, p.GetNumbers(), out, merged);
}

bool DbHouseNumberRange::Joins(
    const DbHouseNumberRange& q, const Numbers& qNumbers, const DbHouseNumberRange& p, const Numbers& pNumbers)
{
    const Values qValues(qNumbers);
    const Values pValues(pNumbers);
    // The product is -1 only when one range runs up and the other down.
    if (q.m_mixed != p.m_mixed || q.GetType() != 1 || p.GetType() != 1
        || qValues.Direction() * pValues.Direction() == -1)
        return false;
    if (!q.m_mixed && qValues.Parity() != pValues.Parity())
        return false;
    // The lower range must reach the upper one's start, less one step of the numbering.
    const int64_t step = q.m_mixed ? 1 : 2;
    // Unmixed 2-8 and 10-14 join, as 8 >= 10 - 2; 2-8 and 12-14 don't, as 8 < 10. The 64-bit step
    // keeps the subtraction from overflowing near the lowest int32_t.
    return qValues.Min() > pValues.Min() ? pValues.Max() >= qValues.Min() - step
                                         : qValues.Max() >= pValues.Min() - step;
}

bool DbHouseNumberRange::TryMerge(const DbHouseNumberRange& q, const Numbers& qNumbers, const DbHouseNumberRange& p,
    const Numbers& pNumbers, DbHouseNumberRange& out, bool& merged)
{
    merged = false;
    if (q.m_leftSide != p.m_leftSide)
        return true;
    if (!Joins(q, qNumbers, p, pNumbers))
        return false;

    // Both pairs of values are taken before out is written.
    const Values qValues(qNumbers);
    const Values pValues(pNumbers);
    merged = true;
    const int32_t low = std::min(qValues.Min(), pValues.Min());
    const int32_t high = std::max(qValues.Max(), pValues.Max());
    bool descending;
    // With q 8-2 and p the single number 10, q decides and the result is 10-2. With q 6 and p 4,
    // both single, the higher q gives 6-4.
    if (qValues.first != qValues.last)
        descending = qValues.first > qValues.last;
    else if (pValues.first != pValues.last)
        descending = pValues.first > pValues.last;
    else
        descending = qValues.first > pValues.first;
    // Joins has ruled out opposite directions, so the end chosen as first is q's or p's own first
    // number. The joined range therefore keeps the parity that Overlaps compares.
    const int32_t first = descending ? high : low;
    const int32_t last = descending ? low : high;
    out.SetNumbers(ZtString::FromNumber(first, 10), ZtString::FromNumber(last, 10));
    out.m_leftSide = q.m_leftSide;
    out.m_mixed = q.m_mixed;
    out.m_type = 1;
    if (!out.Overlaps(q))
        AssertionFailed(kSourceFile, 310);
    if (!out.Overlaps(p))
        AssertionFailed(kSourceFile, 311);
    return false;
}
