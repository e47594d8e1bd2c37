/*
 * Turns a run of line features and their speed limits into one guidance edge record in memory.
 * StartGuidanceEdge makes the record and appends the first line through AppendLineFeature, and
 * later lines are added to the same lists through m_guidanceEdge. SetSpeedLimits takes the sense
 * of the line appended last, so a line must be appended before its limits are set. Time-dependent
 * limits go through ParseTimeDomain, which tries fixed text patterns and uses the small helpers
 * below to make day bits and periods of the day.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/GuidanceEdgeProxyFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>

namespace {

const uint32_t kGuidanceEdgeProxyFDGeneralCode = 0x10000001;

uint8_t Hour(uint32_t hours)
{
    // A period that runs past midnight ends at an hour of the next day: 22:00 for 4 hours gives 26
    // % 24 = 2.
    return static_cast<uint8_t>(hours % 24);
}

uint8_t Byte(uint32_t value)
{
    return SecureCast<uint8_t>(value);
}

// The day bits of n days from GDF weekday t (1 Sunday .. 7 Saturday): bit 0 Monday .. bit 6 Sunday.
uint8_t DayBits(uint32_t t, uint32_t n)
{
    // With t = 2 and n = 5 the shifts are 0 to 4, so the mask is 31, Monday to Friday. With t = 7
    // and n = 2 they are 5 and 6, so it is 96, Saturday and Sunday.
    uint8_t mask = 0;
    for (uint32_t i = 0; i < n; i++)
        mask = static_cast<uint8_t>(mask | (1u << ((t + 5 + i) % 7)));
    return mask;
}

// One period h:00 - ((h + d) mod 24):00.
DbValidityPeriod Hours(uint32_t h, uint32_t d)
{
    return DbValidityPeriod(Byte(h), 0, Hour(h + d), 0);
}

// The periods of two hour intervals: one period when they meet at midnight, else both.
void TwoIntervals(uint32_t h1, uint32_t d1, uint32_t h2, uint32_t d2, dbArray<DbValidityPeriod>& periods)
{
    // Only this order is joined: 22:00 for 2 hours plus 0:00 for 6 hours becomes 22:00 - 6:00. If
    // the midnight interval comes first, two periods are stored.
    if (h1 + d1 == 24 && h2 == 0) {
        periods.append(DbValidityPeriod(Byte(h1), 0, Hour(d2), 0));
        return;
    }
    periods.append(Hours(h1, d1));
    periods.append(Hours(h2, d2));
}

// One period h:m - end of a duration of dh hours and dm minutes.
DbValidityPeriod HoursMinutes(uint32_t h, uint32_t m, uint32_t dh, uint32_t dm)
{
    // Adding up in minutes carries full hours over: 7:30 for 2 hours 45 minutes is 615, so the
    // period ends at 10:15.
    const uint32_t end = 60 * h + m + 60 * dh + dm;
    return DbValidityPeriod(Byte(h), Byte(m), Hour(end / 60), Byte(end % 60));
}

} // namespace

GuidanceEdgeProxyFD::GuidanceEdgeProxyFD(DbGuidanceEdge* guidanceEdge)
    : m_guidanceEdge(guidanceEdge)
{
}

GuidanceEdgeProxyFD::~GuidanceEdgeProxyFD() = default;

void GuidanceEdgeProxyFD::Finish()
{
}

void GuidanceEdgeProxyFD::SetGuidanceEdge(DbGuidanceEdge* guidanceEdge)
{
    // Deletes an owned record at once, so a pointer taken earlier from GetGuidanceEdge no longer
    // holds after this call.
    m_ownedGuidanceEdge.reset();
    m_ownsGuidanceEdge = false;
    m_guidanceEdge = guidanceEdge;
}

bool GuidanceEdgeProxyFD::StartGuidanceEdge(
    LineFeatureProxyFI& proxy, const DbLineFeature& line, dbReference<DbPointFeature> entryPoint, bool removeRepeated)
{
    m_ownedGuidanceEdge.reset(new DbGuidanceEdge());
    // m_guidanceEdge has to point to the new record before the append below, which writes through
    // it.
    m_guidanceEdge = m_ownedGuidanceEdge.get();
    m_ownsGuidanceEdge = true;
    const bool along = AppendLineFeature(line, entryPoint, removeRepeated);
    DbGuidanceEdge& edge = *m_guidanceEdge;
    edge.m_roadClass = static_cast<uint8_t>(proxy.GetRoadClass());
    edge.m_drawingCategory = static_cast<int8_t>(proxy.GetRoadCategory());
    edge.m_urban = line.m_generalAttributes.m_urbanLink;
    edge.m_roundabout = line.m_generalAttributes.m_formOfWay == 4;
    return along;
}

bool GuidanceEdgeProxyFD::AppendLineFeature(
    const DbLineFeature& line, dbReference<DbPointFeature> entryPoint, bool removeRepeated)
{
    DbGuidanceEdge& edge = *m_guidanceEdge;
    // An entry point other than the from point counts as running against the line; it is not
    // compared with the line's other end.
    const bool along = entryPoint == line.m_fromPoint;
    edge.m_lineFeatureList.append(DbGuidanceLineFeature { line.m_combinedLineFeatureId, along });
    // The list grows once for the line's points, not a point at a time (three allocations for the
    // three points of a guidance edge of two lines).
    const size_t count = line.m_coordList.size();
    // at is the next place to write, not the size, because the list is first grown for the case
    // that no point is dropped. With 3 points stored and a line of 2 that begins at the last of
    // them, the list grows to 5, one point is skipped, and the final resize cuts it to 4.
    size_t at = edge.m_coordList.size();
    edge.m_coordList.resize(at + count);
    DbCoord* coords = edge.m_coordList.data();
    const DbCoordXYZ* points = line.m_coordList.get();
    for (size_t i = 0; i < count; i++) {
        const DbCoordXYZ& point = points[along ? i : count - 1 - i];
        const DbCoord coord { point.m_x, point.m_y };
        // Looking at the last point written, not the last one read, also catches the joint between
        // two lines. Only x and y count, as the height is not stored.
        if (removeRepeated && at > 0 && coords[at - 1].m_x == coord.m_x && coords[at - 1].m_y == coord.m_y)
            continue;
        coords[at++] = coord;
    }
    edge.m_coordList.resize(at);
    return along;
}

void GuidanceEdgeProxyFD::SetSpeedLimits(const dbArray<DbGeneralSpeedLimit>& speedLimits)
{
    DbGuidanceEdge& edge = *m_guidanceEdge;
    // Source directions 2 and 3 are relative to the line feature, so they swap when it was
    // appended against its sense: 2 becomes 1 along and 2 against. An edge without lines counts as
    // along.
    const bool along
        = edge.m_lineFeatureList.empty() || edge.m_lineFeatureList[edge.m_lineFeatureList.size() - 1].m_fromToEqualsAB;
    dbCursor<DbTimeDomain> timeDomains;
    for (const DbGeneralSpeedLimit& source : speedLimits) {
        if (source.m_limit > 255)
            continue;
        DbGuidanceSpeedLimit limit;
        limit.m_limit = SecureCast<uint8_t>(static_cast<int32_t>(source.m_limit));
        switch (source.m_direction) {
        case 1:
            limit.m_direction = 0;
            break;
        case 2:
            limit.m_direction = along ? 1 : 2;
            break;
        case 3:
            limit.m_direction = along ? 2 : 1;
            break;
        default:
            WK_ASSERTION_FAILED();
            break;
        }
        // Indexed by the source type; entry 0 is never read, since only 1 to 8 get there. Type 6,
        // the one with a time domain, becomes 7, and so 7 and 8 move down to 5 and 6.
        static const uint8_t kTypes[] = { 0, 0, 1, 2, 3, 4, 7, 5, 6 };
        if (source.m_type >= 9 && source.m_type <= 11)
            continue;
        if (source.m_type >= 1 && source.m_type <= 8) {
            limit.m_type = kTypes[source.m_type];
        } else {
            WK_ASSERTION_FAILED();
            limit.m_type = 0;
        }
        if (source.m_type == 6) {
            const ZtString text
                = source.m_time.isNull() ? ZtString() : DbTextToZt(timeDomains.at(source.m_time)->m_timeDomain);
            if (!ParseTimeDomain(text, limit.m_daymask, limit.m_validityPeriods)) {
                GetLogger()->PrintW(kGuidanceEdgeProxyFDGeneralCode, u"Could not parse time domain %s", text.ToUtf16());
                continue;
            }
        }
        edge.m_speedLimits.append(limit);
    }
}

bool GuidanceEdgeProxyFD::ParseTimeDomain(const ZtString& text, uint8_t& daymask, dbArray<DbValidityPeriod>& periods)
{
    const ZtByteArray bytes = text.ToLatin1();
    const char* s = bytes.GetConstData();
    // A pattern that fails halfway may leave numbers here. This does no harm, because the pattern
    // that wins has written every entry it uses.
    unsigned a[8] = {};
    daymask = 0;
    // Both results are cleared first, so after a false return the mask is 0 and there are no
    // periods.
    periods.clear();
    // The patterns as the source writes them; the first whose numbers are all read wins.
    if (std::sscanf(s, "[(h%u){h%u}]", &a[0], &a[1]) == 2) {
        daymask = 127;
        periods.append(Hours(a[0], a[1]));
        return true;
    }
    if (std::sscanf(s, "[[(h%u){h%u}]+[(h%u){h%u}]]", &a[0], &a[1], &a[2], &a[3]) == 4) {
        daymask = 127;
        TwoIntervals(a[0], a[1], a[2], a[3], periods);
        return true;
    }
    if (std::sscanf(s, "[[(t%u){d%u}]*[(h%u){h%u}]]", &a[0], &a[1], &a[2], &a[3]) == 4) {
        daymask = DayBits(a[0], a[1]);
        periods.append(Hours(a[2], a[3]));
        return true;
    }
    if (std::sscanf(s, "[[[(t%u){d%u}]*[(h%u){h%u}]]+[[(t%u){d%u}]*[(h%u){h%u}]]]", &a[0], &a[1], &a[2], &a[3], &a[4],
            &a[5], &a[6], &a[7])
        == 8) {
        // Only one set of days can be stored: different days leave the text unread.
        if (a[0] != a[4] || a[1] != a[5])
            return false;
        daymask = DayBits(a[0], a[1]);
        TwoIntervals(a[2], a[3], a[6], a[7], periods);
        return true;
    }
    if (std::sscanf(s, "[(h%um%u){h%um%u}]]", &a[0], &a[1], &a[2], &a[3]) == 4) {
        daymask = 127;
        periods.append(HoursMinutes(a[0], a[1], a[2], a[3]));
        return true;
    }
    if (std::sscanf(s, "[[(t%u){d%u}]*[(h%um%u){h%um%u}]]", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) == 6) {
        daymask = DayBits(a[0], a[1]);
        periods.append(HoursMinutes(a[2], a[3], a[4], a[5]));
        return true;
    }
    return false;
}
