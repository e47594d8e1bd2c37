/*
 * Creates the time zone record of an administrative area or unit from its offset, its
 * daylight-saving flag and its time domain. A value the area lacks is sought in the units above
 * it, and an area with neither offset nor flag gets no record of its own. The daylight-saving
 * period is a text in a time domain record, which is matched against a table of patterns, each
 * with a function that turns the scanned numbers and letters into a start and an end date.
 * Unexpected data is mostly reported through assertions, after which the code carries on.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/TimeZoneHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/Import/GeocodingFI/TimeZoneValues.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <functional>
#include <vector>

namespace {

// The time zone attributes of an area or unit, and where its parent and time domains are found.
struct ZoneAttributes {
    OptionalDouble offset; // "18"
    OptionalInt dst; // "19": 0, 1 or 2
    OptionalInt domain; // "VP"
};

template<class Proxy> ZoneAttributes AttributesOf(Proxy& proxy)
{
    ZoneAttributes attributes;
    attributes.offset = *proxy.GetTimeZone();
    attributes.dst = *proxy.GetValue19();
    attributes.domain = *proxy.GetValueVP();
    return attributes;
}

uint32_t SectionOf(uint64_t combinedId)
{
    // A combined id holds the section in its upper 32 bits and the local id in the lower 32.
    return static_cast<uint32_t>(combinedId >> 32);
}

// sscanf over a UTF-16 text: "%u" skips white space and reads an unsigned decimal number, "%c" one
// character; any other format character must match. The values in order; the number of conversions
// filled is values.size().
struct ScanValue {
    uint32_t number = 0;
    char16_t letter = 0;
};

int CountConversions(const char* form)
{
    int count = 0;
    for (const char* p = form; *p != 0; p++) {
        // Each pair of percent sign and letter yields one value in Scan, so "[(M%ud%u){M%ud%u}]"
        // counts 4; ParseDSTPeriod compares this with the number of values read.
        if (p[0] == '%' && p[1] != 0) {
            count++;
            p++;
        }
    }
    return count;
}

std::vector<ScanValue> Scan(const ZtString& text, const char* form)
{
    // Stops at the first mismatch and returns what was read so far, so a short result tells the
    // caller that the pattern does not fit. As with sscanf, characters after the last conversion
    // do not change the count.
    std::vector<ScanValue> values;
    const char16_t* s = text.ToUtf16();
    const int32_t length = text.GetLength();
    int32_t i = 0;
    for (const char* p = form; *p != 0; p++) {
        if (*p == '%') {
            p++;
            if (*p == 'u') {
                // White space is skipped before a number alone; before a letter or a fixed
                // character it counts as a mismatch.
                while (i < length && (s[i] == u' ' || s[i] == u'\t'))
                    i++;
                if (i >= length || s[i] < u'0' || s[i] > u'9')
                    return values;
                ScanValue value;
                while (i < length && s[i] >= u'0' && s[i] <= u'9')
                    value.number = value.number * 10 + static_cast<uint32_t>(s[i++] - u'0');
                values.push_back(value);
            } else if (*p == 'c') {
                if (i >= length)
                    return values;
                ScanValue value;
                value.letter = s[i++];
                values.push_back(value);
            }
            continue;
        }
        if (i >= length || s[i] != static_cast<char16_t>(*p))
            return values;
        i++;
    }
    return values;
}

// February has 28 days here, since a rule carries no year.
const int kDaysOfMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

void CheckDate(const DbTimeZoneDate& date)
{
    if (date.m_month > 12)
        WK_ASSERTION_FAILED();
    // Only a day of the month (type 0) can be held against the table; for the other types m_day
    // means something else. The test of the month also keeps the index within the 12 entries.
    if (date.m_type == 0 && date.m_month >= 1 && date.m_month <= 12 && date.m_day > kDaysOfMonth[date.m_month - 1])
        WK_ASSERTION_FAILED();
    // Hour 24 is accepted as the end of a day.
    if (date.m_hour > 24)
        WK_ASSERTION_FAILED();
}

uint8_t Byte(int64_t value)
{
    return SecureCast<uint8_t>(static_cast<int32_t>(value));
}

// A date of a rule letter: "d" a day of the month, "f" and "l" the two digits of the rule value.
bool SetDate(DbTimeZoneDate& date, char16_t letter, int64_t month, int64_t value, int64_t hour)
{
    // Starts from a fresh date, so nothing of an earlier form remains. On an unknown letter the
    // result is false and the date stays in this fresh state.
    date = DbTimeZoneDate();
    if (letter == u'd') {
        date.m_type = 0;
        date.m_day = Byte(value);
    } else if (letter == u'f' || letter == u'l') {
        // The value packs two digits, the occurrence and the day of the week: 52 gives m_day 5 and
        // m_dayOfWeek 2.
        if (value < 10 || value > 57)
            WK_ASSERTION_FAILED();
        // Type 1 stands for letter "f" and type 2 for "l"; type 0 is a plain day of the month, and
        // type 3 comes from Relative.
        date.m_type = letter == u'f' ? 1 : 2;
        date.m_day = Byte(value / 10);
        date.m_dayOfWeek = Byte(value % 10);
    } else {
        return false;
    }
    date.m_month = Byte(month);
    date.m_hour = Byte(hour);
    // Runs after all fields are set, because the day can be judged only together with the month.
    CheckDate(date);
    return true;
}

DbTimeZoneDate Relative(int64_t hour)
{
    // Only type and hour are set; month and day keep their defaults, as type 3 has no calendar
    // date of its own.
    DbTimeZoneDate date;
    date.m_type = 3;
    date.m_hour = Byte(hour);
    return date;
}

// One form: its pattern and how its values give the two dates (false: the form does not apply).
struct DstForm {
    const char* pattern;
    std::function<bool(const std::vector<ScanValue>&, DbTimeZoneDate&, DbTimeZoneDate&)> apply;
};

int64_t N(const std::vector<ScanValue>& v, size_t i)
{
    // Widened to a signed type, so that a difference such as day minus length cannot wrap around
    // as it would in uint32_t.
    return v[i].number;
}

const std::vector<DstForm>& Forms()
{
    // Built once at the first call. The order matters, since ParseDSTPeriod takes the first form
    // that fits. The indices in each function count the conversions of its own pattern, numbers
    // and letters alike, so a change to a pattern shifts the indices after it.
    static const std::vector<DstForm> forms = {
        // Fixed dates: a start and a duration after it.
        { "[(M%ud%uh%u){M%ud%u}]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // The end is the start plus the duration, field by field and without carrying:
                // "[(M4d1h2){M6d0}]" runs from month 4, day 1, hour 2 to month 10, day 1, hour 2.
                // A sum beyond month 12 or the month's last day is reported by CheckDate.
                return SetDate(from, u'd', N(v, 0), N(v, 1), N(v, 2))
                    && SetDate(to, u'd', N(v, 0) + N(v, 3), N(v, 1) + N(v, 4), N(v, 2));
            } },
        { "[(M%ud%u){M%ud%u}]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // Without an hour in the text both dates get hour 0.
                return SetDate(from, u'd', N(v, 0), N(v, 1), 0)
                    && SetDate(to, u'd', N(v, 0) + N(v, 2), N(v, 1) + N(v, 3), 0);
            } },
        { "[(M%ud%uh%u){M%ud%uh%u}]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                return SetDate(from, u'd', N(v, 0), N(v, 1), N(v, 2))
                    && SetDate(to, u'd', N(v, 0) + N(v, 3), N(v, 1) + N(v, 4), N(v, 2) + N(v, 5));
            } },
        // Intersections: the start of the first part and of the second part.
        { "[[(M%u%c%uh%u){M%u}]*[(M%u%c%uh%u){-M%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // The durations, values 4 and 9, are not used, as each part names its own date.
                // "[[(M3l11h2){M8}]*[(M10l11h3){-M8}]]" gives month 3 at hour 2 and month 10 at
                // hour 3, both of type 2 with m_day 1 and m_dayOfWeek 1.
                return SetDate(from, v[1].letter, N(v, 0), N(v, 2), N(v, 3))
                    && SetDate(to, v[6].letter, N(v, 5), N(v, 7), N(v, 8));
            } },
        { "[[(M%u%c%uh%u){M%u}]*[(M%u%c%u){-M%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                return SetDate(from, v[1].letter, N(v, 0), N(v, 2), N(v, 3))
                    && SetDate(to, v[6].letter, N(v, 5), N(v, 7), 0);
            } },
        { "[[(M%u%c%um%u){M%u}]*[(M%u%c%um%u){-M%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                return SetDate(from, v[1].letter, N(v, 0), N(v, 2), N(v, 3))
                    && SetDate(to, v[6].letter, N(v, 5), N(v, 7), N(v, 8));
            } },
        { "[[(M%u%c%u){M%u}]*[(M%u%c%u){-M%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // With no hour in the first part, the values of the second part begin at index 4
                // instead of 5.
                return SetDate(from, v[1].letter, N(v, 0), N(v, 2), 0) && SetDate(to, v[5].letter, N(v, 4), N(v, 6), 0);
            } },
        { "[[(M%u%c%u){M%u}]*[(M%u%c%uh%u){-M%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                return SetDate(from, v[1].letter, N(v, 0), N(v, 2), 0)
                    && SetDate(to, v[5].letter, N(v, 4), N(v, 6), N(v, 7));
            } },
        // Unions: a start of one day, relative to the rule.
        { "[[(M%u%c%uh%u){M%u}]+[(M%u%c%uh%u){-d%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // The form is meant for a second part of exactly one day and a plain day of the
                // month, because the end is calculated by adding to that day.
                if (N(v, 9) != 1 || v[1].letter != u'd')
                    WK_ASSERTION_FAILED();
                from = Relative(N(v, 3));
                // The end comes from the first part alone: "[[(M3d30h2){M7}]+[(M3d30h2){-d1}]]"
                // gives a relative start at hour 2 and an end in month 10 on day 30 at hour 2.
                return SetDate(to, v[1].letter, N(v, 0) + N(v, 4), N(v, 2), N(v, 3));
            } },
        { "[[(M%u%c%uh%u){M%ud%u}]+[(M%u%c%uh%u){-d%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                if (N(v, 10) != 1 || v[1].letter != u'd')
                    WK_ASSERTION_FAILED();
                from = Relative(N(v, 3));
                // As in the form before, with the days of the duration added too.
                return SetDate(to, v[1].letter, N(v, 0) + N(v, 4), N(v, 2) + N(v, 5), N(v, 3));
            } },
        { "[[(M%u%c%uh%u){M%ud%uh%u}]+[(M%u%c%uh%u){-d%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                if (N(v, 11) != 1 || v[1].letter != u'd')
                    WK_ASSERTION_FAILED();
                from = Relative(N(v, 3));
                // Here the hours of the duration are added as well.
                return SetDate(to, v[1].letter, N(v, 0) + N(v, 4), N(v, 2) + N(v, 5), N(v, 3) + N(v, 6));
            } },
        // Differences: the second part ends n days before its date.
        { "[[(M%u%c%uh%u){M%u}]-[(M%u%c%uh%u){-d%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                // The length in days is subtracted from the second date below, which makes sense
                // just for a day of the month and not for the packed value of "f" or "l".
                if (v[6].letter != u'd')
                    WK_ASSERTION_FAILED();
                if (!SetDate(from, v[1].letter, N(v, 0), N(v, 2), N(v, 3)))
                    return false;
                // A length of one day gives a relative end with the hour alone. A longer one is
                // subtracted: day 28 with length 3 gives day 25.
                if (N(v, 9) == 1) {
                    to = Relative(N(v, 8));
                    return true;
                }
                return SetDate(to, v[6].letter, N(v, 5), N(v, 7) - N(v, 9), N(v, 8));
            } },
        { "[[(M%u%c%u){M%u}]-[(M%u%c%uh%u){-d%u}]]",
            [](const std::vector<ScanValue>& v, DbTimeZoneDate& from, DbTimeZoneDate& to) {
                if (v[5].letter != u'd')
                    WK_ASSERTION_FAILED();
                if (!SetDate(from, v[1].letter, N(v, 0), N(v, 2), 0))
                    return false;
                // The same choice as in the form before; the first part has no hour, so the
                // indices are one lower.
                if (N(v, 8) == 1) {
                    to = Relative(N(v, 7));
                    return true;
                }
                return SetDate(to, v[5].letter, N(v, 4), N(v, 6) - N(v, 8), N(v, 7));
            } },
    };
    return forms;
}

// Sets the zone's daylight-saving period from the time domain the id names in the section.
void ReadDSTPeriod(DbTimeZone& zone, const OptionalInt& domain, uint32_t section)
{
    // Set before the period is known, so the zone keeps the flag even where the dates below cannot
    // be read.
    zone.m_hasDST = true;
    if (!domain.m_present)
        WK_ASSERTION_FAILED();
    // Time domain ids are local to a section, so the section must come from the same unit as the
    // id. Section 5 and domain 12 give 21474836492.
    const uint64_t id = (static_cast<uint64_t>(section) << 32) | static_cast<uint32_t>(domain.m_value);
    dbCursor<DbTimeDomain> domains;
    if (domains.selectByKey("m_combinedTimeDomainId", id) != 1)
        WK_ASSERTION_FAILED();
    if (domains.get() == nullptr)
        return;
    const ZtString text = DbTextToZt(domains->m_timeDomain);
    DbTimeZoneDate from;
    DbTimeZoneDate to;
    if (TimeZoneHandlerFDNT::ParseDSTPeriod(text, from, to)) {
        zone.m_fromDate = from;
        zone.m_toDate = to;
        return;
    }
    WK_ASSERTION_FAILED();
    GetLogger()->PrintW(0x10002000, u"Unable to process DST Period of Time Zone:'%s'", text.ToUtf16());
}

// The unit above an administrative unit, null at the country (class 1111).
dbReference<DbComplexFeature> ParentOfUnit(const DbComplexFeature& unit)
{
    // The country ends the chain, whatever it may itself be used in.
    if (unit.m_featureClassCode == 1111)
        return dbReference<DbComplexFeature>();
    return AdministrativeParentOf(unit.m_usedInComplexFeature);
}

// Walks up from the unit through the units above it until found answers true for one of them (given
// its attributes and section); false when the country is passed without.
bool WalkUp(dbReference<DbComplexFeature> unit, const std::function<bool(const ZoneAttributes&, uint32_t)>& found)
{
    AreaNameProxyFDNT proxy;
    // The bound of 64 steps ends the walk even if the units refer to each other in a circle.
    for (int guard = 0; !unit.isNull() && guard < 64; guard++) {
        const DbComplexFeature* record = proxy.MoveTo(unit);
        const uint32_t section = SectionOf(record->m_combinedComplexFeatureId);
        // The section and the parent are taken from the record before the proxy is used again and
        // before the callback runs.
        const dbReference<DbComplexFeature> parent = ParentOfUnit(*record);
        // The unit is tested before the step upward, so the country too is asked before the walk
        // ends.
        if (found(AttributesOf(proxy), section))
            return true;
        unit = parent;
    }
    return false;
}

dbReference<DbTimeZone> CreateTimeZone(
    const ZoneAttributes& attributes, dbReference<DbComplexFeature> parent, uint32_t section)
{
    if (attributes.dst.m_present && attributes.dst.m_value == 2)
        WK_ASSERTION_FAILED();
    DbTimeZone zone;
    // An area with its own offset gets a record in any case; what remains open is where its
    // daylight saving comes from.
    if (attributes.offset.m_present) {
        zone.m_timeOffset = TimeOffsetMinutes(attributes.offset.m_value);
        if (attributes.dst.m_present && attributes.dst.m_value == 1) {
            ReadDSTPeriod(zone, attributes.domain, section);
        } else if (attributes.dst.m_present && attributes.dst.m_value == 0) {
            zone.m_hasDST = false;
        } else {
            // With no flag of its own, the area takes the period of the nearest unit above with
            // flag 1. Units with another flag or none are passed over, and if none has flag 1 the
            // zone keeps its default.
            WalkUp(parent, [&zone](const ZoneAttributes& above, uint32_t aboveSection) {
                if (above.dst.m_present && above.dst.m_value == 2)
                    WK_ASSERTION_FAILED();
                if (!above.dst.m_present || above.dst.m_value != 1)
                    return false;
                // The domain is read with the section of the unit that names it, not with that of
                // the area being processed.
                ReadDSTPeriod(zone, above.domain, aboveSection);
                return true;
            });
        }
        return insert(zone);
    }
    // Neither offset nor flag means that the area says nothing about time, so it gets no record.
    if (!attributes.dst.m_present)
        return dbReference<DbTimeZone>();
    if (attributes.dst.m_value == 1)
        ReadDSTPeriod(zone, attributes.domain, section);
    else
        zone.m_hasDST = false;
    // Without an offset of its own the area depends on a unit above; where there is none, the zone
    // prepared so far is discarded.
    if (parent.isNull())
        return dbReference<DbTimeZone>();
    // The nearest unit above that has an offset supplies it; its daylight-saving flag is ignored,
    // since the area's own flag has been applied already.
    const bool hasOffset = WalkUp(parent, [&zone](const ZoneAttributes& above, uint32_t) {
        if (!above.offset.m_present)
            return false;
        zone.m_timeOffset = TimeOffsetMinutes(above.offset.m_value);
        return true;
    });
    if (!hasOffset)
        WK_ASSERTION_FAILED();
    return insert(zone);
}

} // namespace

dbReference<DbTimeZone> TimeZoneHandlerFDNT::CreateForAreaFeature(AreaFeatureProxyFDNT& areaProxy)
{
    const DbAreaFeature* record = areaProxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    const int32_t featureClass = record->m_featureClassCode;
    const uint64_t combinedId = record->m_combinedAreaFeatureId;
    // Id, class and usages are copied out before the proxy reads the attributes, so that nothing
    // below depends on the record pointer.
    const dbArray<DbComplexFeatureUsage> usedIn = record->m_usedInComplexFeature;
    const ZoneAttributes attributes = AttributesOf(areaProxy);
    // This class gets no zone, and attributes it may carry are not reported, unlike those of the
    // other classes below.
    if (featureClass == 3110)
        return dbReference<DbTimeZone>();
    // Among area features only class 1119 gets a zone. Time attributes on another class are
    // unexpected and are reported.
    if (featureClass != 1119) {
        if (attributes.offset.m_present || attributes.dst.m_present)
            WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    const dbReference<DbComplexFeature> parent = AdministrativeParentOf(usedIn);
    return CreateTimeZone(attributes, parent, SectionOf(combinedId));
}

dbReference<DbTimeZone> TimeZoneHandlerFDNT::CreateForComplexFeature(AreaNameProxyFDNT& adminProxy)
{
    const DbComplexFeature* record = adminProxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    const uint64_t combinedId = record->m_combinedComplexFeatureId;
    // For the country the parent is null, so a country with a daylight-saving flag but no offset
    // gets no zone.
    const dbReference<DbComplexFeature> parent = ParentOfUnit(*record);
    return CreateTimeZone(AttributesOf(adminProxy), parent, SectionOf(combinedId));
}

bool TimeZoneHandlerFDNT::ParseDSTPeriod(const ZtString& text, DbTimeZoneDate& from, DbTimeZoneDate& to)
{
    for (const DstForm& form : Forms()) {
        const std::vector<ScanValue> values = Scan(text, form.pattern);
        // A form fits only if all its conversions were filled; a partial match goes on to the next
        // form.
        if (static_cast<int>(values.size()) != CountConversions(form.pattern))
            continue;
        // The form writes to local dates, since it may fill the first and then fail on the second;
        // from and to change only on success.
        DbTimeZoneDate first;
        DbTimeZoneDate second;
        if (!form.apply(values, first, second))
            continue;
        from = first;
        to = second;
        return true;
    }
    return false;
}
