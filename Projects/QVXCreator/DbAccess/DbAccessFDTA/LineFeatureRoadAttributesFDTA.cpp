// The road attributes of the TeleAtlas line proxy: speed, road category and type, motorway and toll,
// and the comparisons of two lines that meet.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineRecordValues.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <memory>

namespace {

// Conversions with this factor drop the fraction: 30 miles per hour become 48 km/h, not 48.28.
constexpr double kLineFeatureRoadAttributesFDTAKilometresPerMile = 1.6093;

constexpr int32_t kRows = 7;
// Column 0 serves freeways and FRC 0, FRC 1 takes column 1 or 2 by its form of way, and FRC 2 to 8
// take columns 3 to 9.
constexpr int32_t kUrbanColumns = 10;
// One column more than the urban table, because FRC 4 is split as well: column 5 for a net2 class
// up to 2, column 6 above that. FRC 5 to 8 then end in columns 7 to 10.
constexpr int32_t kRuralColumns = 11;

// km/h by the "3S" speed class (row 0 for 0..2, then 3..8) and a column of FRC and form of way.
const uint32_t kUrbanSpeeds[kRows][kUrbanColumns] = {
    { 120, 70, 60, 60, 60, 45, 45, 35, 20, 15 },
    { 100, 70, 60, 60, 60, 45, 45, 35, 20, 15 },
    { 90, 70, 60, 60, 60, 45, 45, 35, 20, 15 },
    { 70, 70, 60, 60, 60, 45, 45, 35, 20, 15 },
    { 50, 41, 39, 37, 37, 31, 31, 27, 21, 15 },
    { 30, 32, 29, 29, 29, 26, 26, 24, 18, 15 },
    { 30, 29, 26, 26, 26, 22, 22, 18, 11, 10 },
};
const uint32_t kRuralSpeeds[kRows][kRuralColumns] = {
    { 120, 100, 87, 75, 71, 65, 62, 55, 45, 35, 25 },
    { 100, 98, 87, 75, 71, 65, 62, 55, 45, 35, 25 },
    { 90, 98, 84, 74, 70, 65, 60, 55, 45, 35, 25 },
    { 70, 98, 84, 74, 70, 65, 60, 55, 45, 35, 25 },
    { 50, 98, 84, 74, 70, 65, 60, 55, 45, 35, 25 },
    { 30, 98, 84, 74, 70, 65, 60, 55, 45, 35, 25 },
    { 30, 98, 84, 74, 70, 65, 60, 55, 45, 35, 25 },
};

// An index outside 0 .. count - 1 takes the nearest one, after a report: the tables hold the valid
// data, and nothing may be read beside them.
uint32_t NearestIndex(uint32_t index, uint32_t count)
{
    // The index is unsigned, so a negative value cast by the caller arrives as a huge number and
    // fails this one test too.
    if (index < count)
        return index;
    WK_ASSERTION_FAILED();
    // The count must be at least 1, as both table dimensions are; with 0 the subtraction would
    // wrap around.
    return count - 1;
}

// Compares only the codes stored with the line, so no relationship record has to be read.
bool RoadAttributesUsedInRelationship(const DbLineFeature& line, uint16_t code)
{
    for (const DbRelationshipUsage& usage : line.m_usedInRelationship) {
        if (usage.m_relationshipCode == code)
            return true;
    }
    return false;
}

} // namespace

// The country code of the current line selects the settings; a country without settings counts as
// metric.
bool LineFeatureProxyFDTA::UsesMiles()
{
    const RegionalSettingsFI* settings = m_regionalSettings->GetSettingsByISO3(DbTextToZt(m_cursor->m_isoCountryCode));
    return settings != nullptr && settings->m_speedInMiles;
}

// Works in km/h and in stages: the SP speed, the table speed that may replace it, two reductions,
// and last the lowest limit. An urban line in a metric country, no freeway and outside region 1,
// with 3S 6 and FRC 3 reads row 4, column 4, which is 37; a time-restricted flow makes it 29, and
// a limit of 30 leaves it there.
uint32_t LineFeatureProxyFDTA::GetAverageSpeed()
{
    Load();
    const bool miles = UsesMiles();
    uint32_t speed = 0;
    bool found = false;
    // The list is walked to its end even after a match, so that a second item with 1O 9 is
    // reported; the last such item supplies the speed.
    for (int32_t i = 0; i < m_itemsSP.GetSize(); i++) {
        const CompositeSPFDTA& item = m_itemsSP[i];
        if (item.m_value1O != 9)
            continue;
        if (found)
            WK_ASSERTION_FAILED();
        found = true;
        if (item.m_valueVT.m_present && item.m_valueVT.m_value != 11)
            WK_ASSERTION_FAILED();
        speed = item.m_valueSP;
        // Converted at once, because the later steps compare and replace this speed with values in
        // km/h.
        if (miles)
            speed = static_cast<uint32_t>(speed * kLineFeatureRoadAttributesFDTAKilometresPerMile);
    }
    if (!found)
        WK_ASSERTION_FAILED();

    const DbLineFeature& line = *m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    // This check and the next only report; the calculation goes on with the stored values.
    if (!m_value3S.m_present)
        WK_ASSERTION_FAILED();
    if (general.m_functionalRoadClass < 0 || general.m_net2Class < 0)
        WK_ASSERTION_FAILED();
    // The FRC in its unsigned reading: the default 255 lies beyond the last column.
    const uint32_t frc = static_cast<uint8_t>(general.m_functionalRoadClass);
    // A missing form of way counts as 3, which lies on the "above 2" side of the tests below and
    // so sends FRC 1 to column 2.
    const int32_t formOfWay = general.m_formOfWay == -1 ? 3 : general.m_formOfWay;

    // The table replaces the SP speed except for feature class 4130 and in world region 1, where
    // the SP speed stays.
    if (line.m_featureClassCode != 4130 && m_worldRegion != 1) {
        const uint32_t speedClass = static_cast<uint32_t>(m_value3S.m_value);
        // Classes 0 and 1 are caught first because the unsigned subtraction would wrap for them.
        // Class 5 gives row 3; class 9 is reported and takes row 6.
        const uint32_t row = NearestIndex(speedClass < 2 ? 0 : speedClass - 2, kRows);
        uint32_t column = frc;
        if (general.m_urbanLink) {
            // FRC 1 fills two columns, so each higher class moves one to the right: FRC 2 lands in
            // column 3.
            if (frc > 1 || (frc == 1 && formOfWay > 2))
                column++;
            // The freeway flag overrides the FRC and skips the range check, so an FRC of 255
            // raises no report here when the flag is set.
            column = general.m_freeway ? 0 : NearestIndex(column, kUrbanColumns);
            speed = kUrbanSpeeds[row][column];
        } else {
            if (frc >= 2 || (frc == 1 && formOfWay > 2))
                column++;
            // This shift comes on top of the first one: FRC 4 with net2 class 3 reaches column 6,
            // with class 2 it stays in column 5.
            if (frc > 4 || (frc == 4 && general.m_net2Class > 2))
                column++;
            column = general.m_freeway ? 0 : NearestIndex(column, kRuralColumns);
            speed = kRuralSpeeds[row][column];
        }
    }
    // Multiplying before dividing keeps the precision: 37 gives 148 / 5 = 29, while dividing first
    // would give 28.
    if (general.m_passengerCarFlow.m_timeRestricted)
        speed = speed * 4 / 5;
    if (general.m_backRoad == 5 && speed > 10)
        speed = 10;

    // The start value means "no limit". It lies above every table speed, also after the conversion
    // to 1609, so without an entry of type 1 the minimum below leaves a table speed as it is.
    uint32_t limit = 1000;
    for (const DbGeneralSpeedLimit& speedLimit : general.m_speedLimits) {
        // A negative limit turns into a very large unsigned number here and so never becomes the
        // lowest.
        const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(speedLimit.m_limit));
        if (speedLimit.m_type == 1 && value < limit)
            limit = value;
    }
    if (miles)
        limit = static_cast<uint32_t>(limit * kLineFeatureRoadAttributesFDTAKilometresPerMile);
    return std::min(speed, limit);
}

// Returns 0 to 6. The first matching test decides, and the later ones rely on what the earlier
// ones have already taken out, so their order matters.
int32_t LineFeatureProxyFDTA::GetRoadCategory()
{
    const bool motorway = IsMotorway();
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    const int32_t formOfWay = general.m_formOfWay;
    const int32_t frc = general.m_functionalRoadClass;
    const int32_t net2 = general.m_net2Class;
    const bool additionalInfo = !general.m_additionalInfo.empty();

    if (motorway && (formOfWay != 10 || !additionalInfo))
        return 0;
    if ((motorway || frc == 1) && formOfWay == 2)
        return 1;
    // The motorways that get this far have form of way 10 and additional info; the first test took
    // all the others.
    if (motorway && formOfWay == 10)
        return 1;
    // Outside towns the form of way matters: net2 class 3 gives category 2 with form of way 2 and
    // category 3 with any other.
    if (!general.m_urbanLink) {
        if ((net2 >= 2 && net2 <= 4 && formOfWay == 2) || (net2 >= 0 && net2 <= 1 && formOfWay != 2))
            return 2;
        if (net2 >= 2 && net2 <= 4)
            return 3;
    } else {
        if (net2 == 0 || net2 == 1)
            return 3;
        if (net2 == 2 || net2 == 3)
            return 4;
    }
    // Only urban links arrive here with net2 class 4, since the rural ones have returned 2 or 3. A
    // missing net2 class falls through to 6.
    if (net2 == 4 && general.m_passengerCarFlow.m_directionOfTrafficFlow != 4)
        return 5;
    return 6;
}

// Net2 classes 0 to 3 go before the form of way: a line with form of way 15 is type 2 in net2
// class 2, but type 6 in class 4. An unexpected feature class is reported and gets type 4.
int32_t LineFeatureProxyFDTA::GetRoadType()
{
    const int32_t featureClass = m_cursor->m_featureClassCode;
    if (featureClass == 4130)
        return 7;
    if (featureClass != 4110) {
        WK_ASSERTION_FAILED();
        return 4;
    }
    if (IsMotorway())
        return 0;
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    switch (general.m_net2Class) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        break;
    }
    if (general.m_formOfWay == 14)
        return 5;
    if (general.m_formOfWay == 15)
        return 6;
    return general.m_passengerCarFlow.m_directionOfTrafficFlow == 4 ? 6 : 4;
}

// In world region 1 the freeway flag decides alone. Elsewhere FRC 0 is enough without the flag,
// and a flagged line of another FRC also needs a 9B value of 1 or 2.
bool LineFeatureProxyFDTA::IsMotorway()
{
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    if (m_worldRegion == 1)
        return general.m_freeway;
    if (general.m_functionalRoadClass == 0)
        return true;
    if (!general.m_freeway)
        return false;
    // The tests above need only the record under the cursor, so the load waits until the 9B value
    // is really wanted.
    Load();
    return m_value9B.m_present && (m_value9B.m_value == 1 || m_value9B.m_value == 2);
}

// Differs from IsMotorway only outside region 1, where a flagged line counts here even without a
// fitting 9B value.
bool LineFeatureProxyFDTA::IsFreewayOrMotorway()
{
    return m_cursor->m_generalAttributes.m_freeway || IsMotorway();
}

bool LineFeatureProxyFDTA::IsControlledAccess()
{
    return m_cursor->m_generalAttributes.m_freeway;
}

void LineFeatureProxyFDTA::GetComplexFeatures(
    int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features)
{
    CollectComplexFeatures(*m_cursor, featureClassCode, features);
}

bool LineFeatureProxyFDTA::IsTollRoad()
{
    Load();
    return m_toll.m_valueTR.m_present && m_toll.m_valueTR.m_value == 1;
}

// The presence of 1M decides. A value outside 1 to 3 is reported, yet the line still counts as a
// toll road.
bool LineFeatureProxyFDTA::IsTollRoadOfSecondKind()
{
    Load();
    if (!m_value1M.m_present)
        return false;
    if (m_value1M.m_value < 1 || m_value1M.m_value > 3)
        WK_ASSERTION_FAILED();
    return true;
}

bool LineFeatureProxyFDTA::IsToll()
{
    return IsTollRoad() || IsTollRoadOfSecondKind();
}

// True if a relationship 2200 lists a part of class 7500 with BT 4 directly behind this line. With
// the parts A, this line, X the line is at 1 and X at 2, which matches; with X in front of the
// line it does not. The related features are read through proxies of their own, so this proxy
// stays on its record.
bool LineFeatureProxyFDTA::IsFollowedByClass7500()
{
    const uint64_t ownId = m_cursor->m_combinedLineFeatureId;
    const dbArray<DbRelationshipUsage> usages = m_cursor->m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    // The readers of the related features, made when the first relationship 2200 comes.
    std::unique_ptr<LineFeatureProxyFDTA> lineReader;
    std::unique_ptr<AreaFeatureProxyFDTA> areaReader;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 2200)
            continue;
        if (!lineReader) {
            lineReader.reset(new LineFeatureProxyFDTA());
            areaReader.reset(new AreaFeatureProxyFDTA());
        }
        LineFeatureProxyFDTA& line = *lineReader;
        AreaFeatureProxyFDTA& area = *areaReader;
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        // Must not be -1: own + 1 would then be 0, and a matching first part would count although
        // the line has not been seen yet.
        int32_t own = -2;
        for (size_t j = 0; j < parts.size(); j++) {
            const int32_t index = static_cast<int32_t>(j);
            const OptionalInt* bt = nullptr;
            if (parts[j].m_featureCategory == 2) {
                const DbLineFeature* part = line.MoveTo(parts[j].m_line);
                if (part->m_combinedLineFeatureId == ownId)
                    own = index;
                if (part->m_featureClassCode == 7500)
                    bt = line.GetValueBT();
            } else if (parts[j].m_featureCategory == 3) {
                if (area.MoveTo(parts[j].m_area)->m_featureClassCode == 7500)
                    bt = area.GetValueBT();
            }
            // Only parts of class 7500 set the pointer; it is used within this pass, before a
            // reader moves to the next part.
            if (bt == nullptr)
                continue;
            if (!bt->m_present)
                WK_ASSERTION_FAILED();
            if (bt->m_present && bt->m_value == 4 && index == own + 1)
                return true;
        }
    }
    return false;
}

// Back road values other than 5 and 255 are refused. Beyond that only AP 1 together with 2S 2
// refuses a line; either value missing lets it pass.
bool LineFeatureProxyFDTA::CheckRoadAttributes()
{
    const DbLineFeature& line = *m_cursor;
    if (line.m_featureClassCode != 4110 && line.m_featureClassCode != 4130)
        return false;
    if (line.m_generalAttributes.m_backRoad != 255 && line.m_generalAttributes.m_backRoad != 5)
        return false;
    const OptionalInt ap = GetValueAP();
    if (!ap.m_present || ap.m_value != 1)
        return true;
    Load();
    return !m_value2S.m_present || m_value2S.m_value != 2;
}

// Stricter than IsOpenForThroughTraffic: back road 5 or form of way 6, 7 or 12 excludes a line
// whose traffic is open. A missing form of way does not exclude it.
bool LineFeatureProxyFDTA::IsOpenThroughRoad()
{
    Load();
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    const int32_t formOfWay = general.m_formOfWay;
    return IsOpenForThroughTraffic() && general.m_backRoad != 5 && formOfWay != 12 && formOfWay != 6 && formOfWay != 7;
}

bool LineFeatureProxyFDTA::IsOpenForThroughTraffic()
{
    Load();
    if (!m_cursor->m_generalAttributes.m_passengerCarFlow.m_throughTraffic)
        return false;
    // One SR value other than 1 closes the road; an empty list leaves it open.
    for (int32_t i = 0; i < m_valuesSR.GetSize(); i++) {
        if (m_valuesSR[i] != 1)
            return false;
    }
    return true;
}

// A missing 7V means both directions, as 1 does; 2 means the positive one only and 3, tested in
// the twin method below, the negative one only.
bool LineFeatureProxyFDTA::IsDNInPositiveDirection()
{
    Load();
    const OptionalInt& validity = m_directionDN.m_value7V;
    return m_directionDN.m_presentDN && m_directionDN.m_valueDN
        && (!validity.m_present || validity.m_value == 1 || validity.m_value == 2);
}

bool LineFeatureProxyFDTA::IsDNInNegativeDirection()
{
    Load();
    const OptionalInt& validity = m_directionDN.m_value7V;
    return m_directionDN.m_presentDN && m_directionDN.m_valueDN
        && (!validity.m_present || validity.m_value == 1 || validity.m_value == 3);
}

// BP 1 and 11 to 13 belong to the start of the line, 2 and 21 to 23 to its end. On a loop the
// point is both ends, so either group matches; a point at neither end gives false.
bool LineFeatureProxyFDTA::HasBPAtPoint(dbReference<DbPointFeature> point)
{
    Load();
    const bool atStart = m_cursor->m_fromPoint == point;
    const bool atEnd = m_cursor->m_toPoint == point;
    for (int32_t i = 0; i < m_itemsBP.GetSize(); i++) {
        const OptionalInt& bp = m_itemsBP[i].m_valueBP;
        if (!bp.m_present)
            continue;
        switch (bp.m_value) {
        case 1:
        case 11:
        case 12:
        case 13:
            if (atStart)
                return true;
            break;
        case 2:
        case 21:
        case 22:
        case 23:
            if (atEnd)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// The plain record fields are compared first, and the walk through the relationships in
// IsFollowedByClass7500 comes last, so that most of the work is spared once a difference shows.
bool LineFeatureProxyFDTA::EqualsForRouting(LineFeatureProxyFDTA& other, dbReference<DbPointFeature> point)
{
    const DbLineFeature& mine = *m_cursor;
    const DbLineFeature& theirs = *other.m_cursor;
    const DbGeneralAttributes& a = mine.m_generalAttributes;
    const DbGeneralAttributes& b = theirs.m_generalAttributes;
    if (mine.m_featureClassCode != theirs.m_featureClassCode || a.m_net2Class != b.m_net2Class
        || a.IsUndividedTwoWay() != b.IsUndividedTwoWay() || a.m_paved != b.m_paved)
        return false;
    if (IsTollRoad() != other.IsTollRoad() || IsTollRoadOfSecondKind() != other.IsTollRoadOfSecondKind()
        || Is2SOne() != other.Is2SOne() || a.m_backRoad != b.m_backRoad
        || IsOpenThroughRoad() != other.IsOpenThroughRoad())
        return false;
    // Two lines that both start or both end at the point run against each other, so the other flow
    // is reversed before the comparison. Without that, a one-way road continuing through the point
    // would look different.
    const bool headToHead = (mine.m_fromPoint == point && theirs.m_fromPoint == point)
        || (mine.m_toPoint == point && theirs.m_toPoint == point);
    const DbTrafficFlow otherFlow = headToHead ? b.m_passengerCarFlow.Reversed() : b.m_passengerCarFlow;
    if (a.m_passengerCarFlow != otherFlow)
        return false;
    return GetRoadType() == other.GetRoadType() && a.m_pedestrians == b.m_pedestrians
        && IsFollowedByClass7500() == other.IsFollowedByClass7500();
}

// Finds out from the end points how the lines meet, and compares everything that depends on
// direction accordingly.
bool LineFeatureProxyFDTA::EqualsForLanes(LineFeatureProxyFDTA& other)
{
    const DbLineFeature& mine = *m_cursor;
    const DbLineFeature& theirs = *other.m_cursor;
    if (GetRoadCategory() != other.GetRoadCategory()
        || mine.m_generalAttributes.m_laneCategory != theirs.m_generalAttributes.m_laneCategory)
        return false;
    const dbArray<DbGeneralSpeedLimit>& myLimits = mine.m_generalAttributes.m_speedLimits;
    const dbArray<DbGeneralSpeedLimit>& theirLimits = theirs.m_generalAttributes.m_speedLimits;
    if (mine.m_fromPoint == theirs.m_toPoint || mine.m_toPoint == theirs.m_fromPoint) {
        if (!DbGeneralAttributes::SpeedLimitsEqual(myLimits, theirLimits, false)
            || IsDNInPositiveDirection() != other.IsDNInPositiveDirection()
            || IsDNInNegativeDirection() != other.IsDNInNegativeDirection())
            return false;
    } else if (mine.m_fromPoint == theirs.m_fromPoint || mine.m_toPoint == theirs.m_toPoint) {
        // Head to head, the positive direction of one line is the negative one of the other, so
        // the DN flags are compared crosswise.
        if (!DbGeneralAttributes::SpeedLimitsEqual(myLimits, theirLimits, true)
            || IsDNInPositiveDirection() != other.IsDNInNegativeDirection()
            || IsDNInNegativeDirection() != other.IsDNInPositiveDirection())
            return false;
    } else {
        WK_ASSERTION_FAILED();
    }
    // A line used in a relationship 9860 never equals another, however well the attributes agree.
    return !RoadAttributesUsedInRelationship(mine, 9860) && !RoadAttributesUsedInRelationship(theirs, 9860);
}
