#pragma once

#include <cstdint>
#include <vector>

// The start or end rule of daylight-saving time.
struct OnBTimeZoneRule {
    uint32_t m_type = 0; // 0..3; types 1 and 2 carry a day of the week
    uint32_t m_month = 0; // 0..15
    uint32_t m_day = 0; // 0..31
    uint32_t m_dayOfWeek = 0; // 0..7
    uint32_t m_hour = 0; // 0..31

    bool operator==(const OnBTimeZoneRule& other) const;
};

// The time zone of an area as its record carries it.
struct OnBTimeZoneValues {
    bool m_present = false;
    int32_t m_offset = 0; // from universal time, |offset| up to 1023
    bool m_hasDST = false;
    OnBTimeZoneRule m_start; // with DST only
    OnBTimeZoneRule m_end;

    bool operator==(const OnBTimeZoneValues& other) const;
};

// The time zone record after the name list of a country, area or order-8 record (clusters with time
// zones). Byte 0 bit 0 present (an absent zone is this one byte, 0), bit 1 the offset's sign (set
// when it is greater than 0), bits 2-11 of the u16 at 0 its absolute value, byte 1 bit 4 DST; with
// DST the start rule and then the end rule from byte 2. A rule is 2 bytes (type bits 0-1, month bits
// 2-5, day bits 6-10 of the u16, hour bits 11-15), 3 for types 1 and 2 (day of the week in bits
// 0-2 of byte 2). Sizes: 1, 2, or 2 + both rules (6 to 8 bytes).
class OnBTimeZone {
public:
    static const uint32_t kBaseSize = 2;
    static const uint32_t kRuleSize = 2;
    static const uint32_t kRuleExtensionSize = 1;
    static const uint32_t kMaxSize = kBaseSize + 2 * (kRuleSize + kRuleExtensionSize);

    // Decodes the record at record, which may use up to available bytes. Returns its size, or 0 when
    // it does not fit available (reported; values then stay as far as read).
    static uint32_t Read(const uint8_t* record, uint32_t available, OnBTimeZoneValues& values);

    static uint32_t RuleSize(uint32_t type)
    {
        return type == 1 || type == 2 ? kRuleSize + kRuleExtensionSize : kRuleSize;
    }

private:
    static OnBTimeZoneRule ReadRule(const uint8_t* rule);
};

// The writer of the time zone record.
class OnBTimeZoneWriter {
public:
    // The record of the values. A value that does not fit its field is reported to the assertion
    // handler and cut to it (a rule type above 3 is stored as 0); every field is read back.
    static std::vector<uint8_t> Write(const OnBTimeZoneValues& values);

private:
    static void WriteRule(uint8_t* rule, const OnBTimeZoneRule& values);
};
