/*
 * Turns the clock into separate date and time fields, and those fields into a count of seconds.
 * SetToNow takes its time from an installed source when there is one, else from the system clock
 * in the local time zone. ToUnixTime checks the fields before its calendar helpers see them.
 */
#include "Projects/WkCommon/UtilProcs/DateTime.h"

#include <atomic>
#include <ctime>
#include <sys/time.h>

namespace {

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month)
{
    // Indexed with month - 1, so the month must be 1 to 12; ToUnixTime tests the month before it
    // asks.
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Counts the year from March, so that a leap day comes last and February's length shifts no
    // later month. 1970-01-01 becomes year 1969, era 4, day 135080 of the era: 4 * 146097 + 135080
    // - 719468 = 0.
    year -= month <= 2;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

namespace {

std::atomic<DateTimeSource> g_dateTimeSource { nullptr };

} // namespace

void SetDateTimeSource(DateTimeSource source)
{
    g_dateTimeSource.store(source, std::memory_order_release);
}

void DateTime::SetToNow()
{
    if (DateTimeSource source = g_dateTimeSource.load(std::memory_order_acquire)) {
        source(*this);
        return;
    }
    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm local;
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // A leap second arrives as 60 and is held at 59, since ToUnixTime rejects a larger second.
    m_second = static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    m_minute = static_cast<int16_t>(local.tm_min);
    m_hour = static_cast<int16_t>(local.tm_hour);
    m_day = static_cast<int16_t>(local.tm_mday);
    m_month = static_cast<int16_t>(local.tm_mon + 1);
    m_year = local.tm_year + 1900;
    m_dayOfWeek = static_cast<int16_t>(local.tm_wday);
    m_milliseconds = static_cast<int16_t>(now.tv_usec / 1000);
}

int64_t DateTime::ToUnixTime() const
{
    if (m_year == -1)
        return 0;
    // The range of dates the Windows file time covers.
    if (m_year < 1601 || m_year > 30827 || m_month < 1 || m_month > 12 || m_day < 1
        || m_day > DaysInMonth(m_year, m_month) || m_hour < 0 || m_hour > 23 || m_minute < 0 || m_minute > 59
        || m_second < 0 || m_second > 59 || m_milliseconds < 0 || m_milliseconds > 999)
        return -1;
    int64_t milliseconds
        = (DaysFromCivil(m_year, m_month, m_day) * 86400 + m_hour * 3600 + m_minute * 60 + m_second) * 1000
        + m_milliseconds;
    // 1969-12-31 23:59:59.500 is -500 milliseconds and so gives 0.
    return milliseconds / 1000; // truncated toward zero, as the file-time division is
}
