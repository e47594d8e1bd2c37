/*
 * Packs a time zone with its optional daylight-saving rules into a record of up to 8 bytes and
 * unpacks it. The writer fills a buffer of the largest size, cuts it to the size used and then
 * runs OnBTimeZone::Read over it, comparing the result with the input. The equality operators
 * therefore decide what counts as a faithful copy.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBTimeZone.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdlib>

bool OnBTimeZoneRule::operator==(const OnBTimeZoneRule& other) const
{
    // The day of the week counts only for the types whose record holds it; otherwise a leftover
    // value in another type would fail the writer's comparison.
    return m_type == other.m_type && m_month == other.m_month && m_day == other.m_day && m_hour == other.m_hour
        && (m_type == 1 || m_type == 2 ? m_dayOfWeek == other.m_dayOfWeek : true);
}

// Compares only what a record can carry: absent zones are equal whatever their other fields hold,
// and rules matter only with DST.
bool OnBTimeZoneValues::operator==(const OnBTimeZoneValues& other) const
{
    if (m_present != other.m_present)
        return false;
    if (!m_present)
        return true;
    return m_offset == other.m_offset && m_hasDST == other.m_hasDST
        && (!m_hasDST || (m_start == other.m_start && m_end == other.m_end));
}

std::vector<uint8_t> OnBTimeZoneWriter::Write(const OnBTimeZoneValues& values)
{
    std::vector<uint8_t> record(OnBTimeZone::kMaxSize, 0);
    if (!values.m_present) {
        record.resize(1);
        return record;
    }
    uint8_t* p = record.data();
    BitMaskAccessor::SetBitField(1, p, 0, 1, 0);
    // The offset is kept as sign and magnitude. Without DST, 60 gives the bytes F3 00 and -60
    // gives F1 00. An offset of 0 leaves the sign bit clear and reads back as 0.
    BitMaskAccessor::SetBitField(values.m_offset > 0 ? 1 : 0, p, 1, 1, 0);
    BitMaskAccessor::SetBits16(static_cast<uint32_t>(std::abs(values.m_offset)), p, 2, 10, 0);
    BitMaskAccessor::SetBitField(values.m_hasDST ? 1 : 0, p, 4, 1, 1);
    uint32_t size = OnBTimeZone::kBaseSize;
    if (values.m_hasDST) {
        WriteRule(p + size, values.m_start);
        // The size comes from the type bits just written, not from m_type, since WriteRule may
        // have replaced the type. The rule must therefore be written before this line.
        size += OnBTimeZone::RuleSize(p[size] & 3);
        WriteRule(p + size, values.m_end);
        size += OnBTimeZone::RuleSize(p[size] & 3);
    }
    record.resize(size);
    OnBTimeZoneValues back;
    // A value its field could not hold reads back different and is reported here; the record is
    // returned all the same.
    if (OnBTimeZone::Read(record.data(), size, back) != size || !(back == values))
        WK_ASSERTION_FAILED();
    return record;
}

void OnBTimeZoneWriter::WriteRule(uint8_t* rule, const OnBTimeZoneRule& values)
{
    uint32_t type = values.m_type;
    if (type > 3) {
        WK_ASSERTION_FAILED();
        type = 0;
    }
    BitMaskAccessor::SetBitField(type, rule, 0, 2, 0);
    BitMaskAccessor::SetBitField(values.m_month, rule, 2, 4, 0);
    BitMaskAccessor::SetBitField(values.m_hour, rule, 3, 5, 1);
    // The day straddles both bytes, hence the 16-bit access. Type 0, month 3, day 25, hour 2 gives
    // 4C 16: the day's two low bits end byte 0 and its other three begin byte 1.
    BitMaskAccessor::SetBits16(values.m_day, rule, 6, 5, 0);
    if (type == 1 || type == 2)
        BitMaskAccessor::SetBitField(values.m_dayOfWeek, rule, 0, 3, 2);
}

OnBTimeZoneRule OnBTimeZone::ReadRule(const uint8_t* rule)
{
    OnBTimeZoneRule values;
    values.m_type = rule[0] & 3;
    values.m_month = (rule[0] >> 2) & 15;
    values.m_day = BitMaskAccessor::Get16BitField(rule, 6, 5, 0);
    values.m_hour = rule[1] >> 3;
    if (values.m_type == 1 || values.m_type == 2)
        values.m_dayOfWeek = rule[2] & 7;
    return values;
}

uint32_t OnBTimeZone::Read(const uint8_t* record, uint32_t available, OnBTimeZoneValues& values)
{
    values = OnBTimeZoneValues();
    if (available < 1) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    values.m_present = (record[0] & 1) != 0;
    if (!values.m_present)
        return 1;
    if (available < kBaseSize) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const int32_t magnitude = static_cast<int32_t>(BitMaskAccessor::Get16BitField(record, 2, 10, 0));
    values.m_offset = (record[0] & 2) != 0 ? magnitude : -magnitude;
    values.m_hasDST = (record[1] & 0x10) != 0;
    uint32_t size = OnBTimeZone::kBaseSize;
    if (!values.m_hasDST)
        return size;
    for (OnBTimeZoneRule* rule : { &values.m_start, &values.m_end }) {
        // The first test makes sure that the type byte may be read; the second needs that type to
        // know whether a third byte belongs to the rule. Their order must stay.
        if (available < size + kRuleSize || available < size + RuleSize(record[size] & 3)) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        *rule = ReadRule(record + size);
        // The end rule starts where the start rule ends, so its place depends on the start rule's
        // type.
        size += RuleSize(rule->m_type);
    }
    return size;
}
