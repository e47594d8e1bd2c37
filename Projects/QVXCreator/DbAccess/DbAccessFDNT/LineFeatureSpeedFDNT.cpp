// The average speed of the NAVTEQ line proxy: the speed tables by speed category and functional road
// class.
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr double kKilometresPerMile = 1.6093;
constexpr uint32_t kFerrySpeed = 45;

// km/h. The urban table has the rows of speed categories 2 (for 0 to 2) to 8, the others the rows of
// speed categories 1 to 8; columns are FRC plus 1 off motorways (FRC alone in Germany).
const uint32_t kUrban[7][7] = {
    { 100, 80, 70, 40, 26, 20, 20 },
    { 100, 72, 51, 40, 26, 20, 20 },
    { 90, 65, 51, 40, 26, 20, 20 },
    { 70, 51, 47, 37, 26, 20, 20 },
    { 50, 37, 32, 29, 26, 20, 20 },
    { 45, 32, 29, 26, 22, 16, 16 },
    { 45, 29, 26, 22, 18, 11, 11 },
};
const uint32_t kGermany[8][6] = {
    { 131, 131, 131, 131, 50, 50 },
    { 130, 123, 116, 108, 50, 50 },
    { 100, 98, 96, 93, 50, 50 },
    { 90, 85, 81, 76, 45, 45 },
    { 70, 65, 61, 56, 36, 36 },
    { 50, 45, 40, 36, 25, 25 },
    { 30, 29, 27, 25, 15, 15 },
    { 10, 10, 10, 9, 7, 7 },
};
const uint32_t kUnitedStates[8][7] = {
    { 131, 80, 75, 73, 70, 50, 50 },
    { 130, 80, 75, 73, 70, 50, 50 },
    { 100, 80, 65, 60, 55, 50, 50 },
    { 90, 78, 55, 51, 47, 45, 45 },
    { 70, 70, 55, 50, 43, 36, 36 },
    { 70, 70, 50, 45, 40, 25, 25 },
    { 70, 70, 40, 35, 25, 15, 15 },
    { 70, 70, 40, 35, 20, 7, 7 },
};
const uint32_t kChina[8][7] = {
    { 131, 125, 113, 80, 60, 38, 38 },
    { 130, 123, 111, 76, 56, 38, 38 },
    { 100, 95, 84, 72, 53, 38, 38 },
    { 90, 85, 73, 62, 49, 34, 34 },
    { 70, 70, 59, 48, 38, 27, 27 },
    { 70, 70, 54, 40, 30, 19, 19 },
    { 70, 70, 54, 40, 19, 11, 11 },
    { 70, 70, 54, 40, 15, 5, 5 },
};
const uint32_t kGeneral[8][7] = {
    { 131, 125, 125, 100, 80, 50, 50 },
    { 130, 123, 123, 95, 75, 50, 50 },
    { 100, 95, 93, 90, 70, 50, 50 },
    { 90, 85, 81, 78, 65, 45, 45 },
    { 70, 70, 65, 60, 50, 36, 36 },
    { 70, 70, 60, 50, 40, 25, 25 },
    { 70, 70, 60, 50, 25, 15, 15 },
    { 70, 70, 60, 50, 20, 7, 7 },
};

// A value outside first .. last takes the nearest one, after a report: the tables hold the valid
// data, and nothing may be read beside them.
int32_t Nearest(int32_t value, int32_t first, int32_t last)
{
    if (value >= first && value <= last)
        return value;
    WK_ASSERTION_FAILED();
    return value < first ? first : last;
}

template<size_t Rows, size_t Columns> uint32_t Cell(const uint32_t (&table)[Rows][Columns], int32_t row, int32_t column)
{
    return table[Nearest(row, 0, Rows - 1)][Nearest(column, 0, Columns - 1)];
}

} // namespace

uint32_t LineFeatureProxyFDNT::GetAverageSpeed()
{
    const DbLineFeature& line = *m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    // The code compared as stored: a text made for each of the compares took two thirds of this
    // function (once per line feature of every routing edge).
    const std::u16string_view iso
        = line.m_isoCountryCode != nullptr ? std::u16string_view(line.m_isoCountryCode) : std::u16string_view();
    uint32_t speed = kFerrySpeed;
    if (line.m_featureClassCode != 4130) {
        const int32_t speedCategory = general.m_speedCategory;
        // The FRC in its unsigned reading: the default 255 lies beyond the last column.
        const int32_t frc = static_cast<uint8_t>(general.m_functionalRoadClass);
        const int32_t column = frc + (general.m_formOfWay == 1 ? 0 : 1);
        if (general.m_urbanLink) {
            // Speed categories 0 and 1 use the row of 2.
            const int32_t category = Nearest(speedCategory, 0, 8);
            const int32_t row = category < 2 ? 0 : category - 2;
            speed = Cell(kUrban, row, column);
        } else if (iso == u"DEU") {
            speed = Cell(kGermany, speedCategory - 1, frc);
        } else if (iso == u"USA" || iso == u"PRI" || iso == u"VIR") {
            speed = Cell(kUnitedStates, speedCategory - 1, column);
        } else if (iso == u"CHN") {
            speed = Cell(kChina, speedCategory - 1, column);
        } else {
            speed = Cell(kGeneral, speedCategory - 1, column);
        }
    }
    if (iso == u"CHN" && general.m_laneCategory > 0)
        speed += general.m_laneCategory - 1;
    if (general.m_passengerCarFlow.m_timeRestricted)
        speed = speed * 8 / 10;

    uint32_t limit = 1000;
    for (const DbGeneralSpeedLimit& speedLimit : general.m_speedLimits) {
        const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(speedLimit.m_limit));
        if (speedLimit.m_type == 1 && value < limit)
            limit = value;
    }
    const RegionalSettingsFI* settings
        = RegionalSettingsManagerFDNT::GetInstance()->GetSettingsByISO3(line.m_isoCountryCode);
    if (settings != nullptr && settings->m_speedInMiles)
        limit = static_cast<uint32_t>(limit * kKilometresPerMile);
    speed = std::min(speed, limit);

    // "CS" 2 counts only when an earlier operation has loaded the attributes.
    if (m_csIs2)
        speed = std::min(speed, static_cast<uint32_t>(m_tag));
    if (!general.m_passengerCarFlow.m_throughTraffic) {
        for (const DbRelationshipUsage& usage : line.m_usedInRelationship) {
            if (usage.m_relationshipCode == 9904)
                return 2;
        }
    }
    return speed;
}
