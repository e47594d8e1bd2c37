/*
 * Turns the speed patterns of one routing or supra routing cluster into a byte image in the
 * caller's buffer and checks that image afterwards. Both convert functions write the header first
 * and then walk the edges; each edge direction looks up its patterns, appends those not met before
 * behind the edge table and stores an index. The image size is derived at the end from the number
 * of patterns. Header values and edge indexes stay in members until the next conversion, and
 * Verify compares the buffer with them, so it has to run on the same converter before another
 * cluster is converted.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBTrafficPatternCluster.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstring>

namespace {

const char* const kTrafficPatternClusterConverterSource = "TrafficPatternClusterConverter";
const uint32_t kTrafficPatternClusterConverterConversionCode = 0x10000080;
const uint32_t kNoPattern = OnBTrafficPatternCluster::kNoPattern;
const uint32_t kMostEdges = 255;
// The day bits of Sunday .. Saturday in a day entry's mask.
const uint8_t kDayBits[7] = { 1, 2, 4, 8, 16, 32, 64 };

} // namespace

// Multiplies before dividing, so the fraction is cut off once at the end: 100 gives 300000 / 3600
// = 83. The largest speed that fits is 307 (921000 / 3600 = 255); 308 gives 256 and is clamped.
// The flag is set but not cleared here, so a caller can pass one flag through many calls and test
// it once.
uint8_t TrafficPatternClusterConverter::StoredSpeed(uint32_t speed, bool& clamped)
{
    const uint32_t stored = speed * 3000 / 3600;
    if (stored > 255) {
        // A wrapped byte would turn a fast road into a crawl.
        clamped = true;
        return 255;
    }
    return static_cast<uint8_t>(stored);
}

// Resets the per-cluster state before the first check, so a refused cluster leaves no patterns or
// expected edges of the one before. m_countryCode is not a parameter: the caller sets it first,
// because it is written here and compared in Verify.
bool TrafficPatternClusterConverter::WriteHeader(
    uint8_t* buffer, uint32_t edges, uint32_t clusterType, uint32_t capacity)
{
    m_expected.clear();
    m_patternIndex.clear();
    m_patternCount = 0;
    m_overflow = false;
    m_capacity = capacity;
    // Kept for the whole cluster: pattern size, weekday mapping and value width come from this
    // entry. It stays null for a pattern type without a format, which Verify tests before using
    // it.
    m_format = m_formats.Get(m_patternType);
    if (m_format == nullptr || edges > kMostEdges) {
        AssertionFailed(kTrafficPatternClusterConverterSource, 80);
        return false;
    }
    // Eight fixed bytes and three per edge: 2 edges make 14 bytes, the limit of 255 edges makes
    // 773. The first pattern starts at this offset.
    m_headerLength = 8 + 3 * edges;
    m_clusterType = clusterType;
    m_edgeCount = edges;
    // Tested before the first byte is written, since the setters below are not told the capacity.
    if (m_headerLength > capacity) {
        AssertionFailed(kTrafficPatternClusterConverterSource, 86);
        return false;
    }
    OnBTrafficPatternClusterWriter::SetHeaderLength(buffer, m_headerLength);
    OnBTrafficPatternClusterWriter::SetClusterType(buffer, clusterType);
    OnBTrafficPatternClusterWriter::SetSpeedStorageType(buffer, m_format->m_doubleDay);
    OnBTrafficPatternClusterWriter::SetWeekdayArraySize(buffer, m_format->m_dayProfiles);
    for (uint32_t day = 0; day < 7; day++)
        OnBTrafficPatternClusterWriter::SetProfileIndex(buffer, day, m_format->m_weekdayProfiles[day]);
    OnBTrafficPatternClusterWriter::SetEdgeCount(buffer, edges);
    OnBTrafficPatternClusterWriter::SetTimeResolution(buffer, m_format->m_slotMinutes);
    OnBTrafficPatternClusterWriter::SetCountryCode(buffer, m_countryCode);
    return true;
}

uint32_t TrafficPatternClusterConverter::Finish()
{
    // ConvertDirection only notes an overflow and lets the remaining edges run; here it becomes
    // the size 0 that callers take as failure.
    if (m_overflow)
        return 0;
    // Uses the same pattern size as ConvertDirection. With 2 day profiles of 96 slots, 3 patterns
    // and a 14-byte header the size is 2 * 96 * 3 + 14 = 590.
    return m_format->m_dayProfiles * m_format->SlotsPerDay() * m_patternCount + m_headerLength;
}

uint32_t TrafficPatternClusterConverter::ConvertRoutingCluster(
    const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity)
{
    m_countryCode = cluster.m_countryCode;
    if (!WriteHeader(buffer, static_cast<uint32_t>(cluster.m_routingEdges.size()), 0, capacity))
        return 0;
    // The edges' other fields (their guidance edges, house numbers) are long lists not needed here.
    dbCursor<DbRoutingEdge> edges;
    // A field the loop below reads has to be named in this list.
    edges.setFields("m_trafficPatternsAtoB,m_trafficPatternsBtoA,m_avgSpeedAtoB,m_avgSpeedBtoA");
    dbCursor<DbTrafficPattern> patterns;
    for (uint32_t i = 0; i < m_edgeCount; i++) {
        // The reference points at the record held by this cursor. The patterns are read through a
        // second cursor, so this one does not move while ConvertEdge uses the record's lists.
        const DbRoutingEdge& edge = *edges.at(cluster.m_routingEdges[i]);
        ConvertEdge(buffer, i, edge.m_trafficPatternsAtoB, edge.m_trafficPatternsBtoA, edge.m_avgSpeedAtoB,
            edge.m_avgSpeedBtoA, patterns);
    }
    return Finish();
}

uint32_t TrafficPatternClusterConverter::ConvertSupraCluster(
    const DbSupraRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity)
{
    // A supra cluster spans countries: it has no country of its own.
    m_countryCode = 0;
    if (!WriteHeader(buffer, static_cast<uint32_t>(cluster.m_supraEdges.size()), 1, capacity))
        return 0;
    dbCursor<DbSupraRoutingEdge> edges;
    dbCursor<DbTrafficPattern> patterns;
    for (uint32_t i = 0; i < m_edgeCount; i++) {
        // An absent edge still takes its place in the edge table and in m_expected. Skipping
        // either would shift the edges after it, and Verify would compare entries of different
        // edges.
        if (cluster.m_supraEdges[i].isNull()) {
            OnBTrafficPatternClusterWriter::SetEdgeEntry(buffer, i, OnBTrafficPatternCluster::AtoB, 0, kNoPattern);
            OnBTrafficPatternClusterWriter::SetEdgeEntry(buffer, i, OnBTrafficPatternCluster::BtoA, 0, kNoPattern);
            m_expected.push_back(ExpectedEdge());
            continue;
        }
        const DbSupraRoutingEdge edge = *edges.at(cluster.m_supraEdges[i]);
        ConvertEdge(buffer, i, edge.m_trafficPatternsAtoB, edge.m_trafficPatternsBtoA, edge.m_avgSpeedAtoB,
            edge.m_avgSpeedBtoA, patterns);
    }
    return Finish();
}

// A to B is converted first, so its new patterns get the lower numbers. The returned indexes are
// kept as expectations for Verify, one element per edge in edge order.
void TrafficPatternClusterConverter::ConvertEdge(uint8_t* buffer, uint32_t edge,
    const dbArray<dbReference<DbTrafficPattern>>& atoB, const dbArray<dbReference<DbTrafficPattern>>& btoA,
    uint32_t speedAtoB, uint32_t speedBtoA, dbCursor<DbTrafficPattern>& records)
{
    ExpectedEdge expected;
    expected.m_indexAtoB = static_cast<uint16_t>(
        ConvertDirection(buffer, edge, OnBTrafficPatternCluster::AtoB, atoB, speedAtoB, records));
    expected.m_indexBtoA = static_cast<uint16_t>(
        ConvertDirection(buffer, edge, OnBTrafficPatternCluster::BtoA, btoA, speedBtoA, records));
    m_expected.push_back(expected);
}

// Patterns are shared across the edges and directions of a cluster: the object id decides whether
// a pattern is new or already has a number. When a list holds several patterns of the wanted type,
// the last one gives the index; with none the entry says kNoPattern.
uint32_t TrafficPatternClusterConverter::ConvertDirection(uint8_t* buffer, uint32_t edge, uint32_t direction,
    const dbArray<dbReference<DbTrafficPattern>>& patterns, uint32_t averageSpeed, dbCursor<DbTrafficPattern>& records)
{
    const auto side = static_cast<OnBTrafficPatternCluster::Direction>(direction);
    const uint32_t patternBytes = m_format->m_dayProfiles * m_format->SlotsPerDay();
    uint32_t index = kNoPattern;
    for (size_t p = 0; p < patterns.size(); p++) {
        // A pattern of the cluster's list is of the pattern type: its record need not be read again.
        const auto known = m_patternIndex.find(patterns[p].getOid());
        if (known != m_patternIndex.end()) {
            index = known->second;
            continue;
        }
        const DbTrafficPattern& record = *records.at(patterns[p]);
        // Patterns of other suppliers get no number and are not remembered, so they leave an index
        // found earlier in the list as it is.
        if (record.m_supplier != m_patternType)
            continue;
        // The end of the image with this pattern included, in 64 bits so that the product cannot
        // wrap. With a 14-byte header, 192-byte patterns and 2 already written, it is 14 + 3 * 192
        // = 590, which the capacity must reach.
        const uint64_t end = m_headerLength + static_cast<uint64_t>(m_patternCount + 1) * patternBytes;
        if (m_patternCount > OnBTrafficPatternCluster::kLargestPatternIndex || end > m_capacity) {
            // The format numbers 511 patterns, the buffer holds what the device reads at once.
            AssertionFailed(kTrafficPatternClusterConverterSource, 170);
            m_overflow = true;
            continue;
        }
        index = m_patternCount++;
        m_patternIndex[patterns[p].getOid()] = index;
        WritePattern(buffer + m_headerLength + static_cast<uint64_t>(index) * patternBytes, record, averageSpeed);
    }
    OnBTrafficPatternClusterWriter::SetEdgeEntry(buffer, edge, side, 0, index);
    return index;
}

// Works from profile to weekday to entry: it takes the first weekday mapped to profile j, then the
// first entry whose mask has that day. If Monday is the first day with profile j, its bit is 2,
// and an entry with mask 62 (Monday to Friday) matches.
int32_t TrafficPatternClusterConverter::FindDayProfile(const DbTrafficPattern& record, uint32_t j) const
{
    uint32_t day = 0;
    while (day < 7 && m_format->m_weekdayProfiles[day] != j)
        day++;
    if (day == 7) {
        GetLogger()->Print(kTrafficPatternClusterConverterConversionCode,
            "ERROR: no matching weekday found for weekday array index %d!", j);
        AssertionFailed(kTrafficPatternClusterConverterSource, 200);
        return -1;
    }
    // Looks at the first 256 entries at most.
    for (size_t e = 0; e < record.m_trafficPattern.size() && e <= 255; e++) {
        if ((record.m_trafficPattern[e].m_weekdayMask & kDayBits[day]) != 0)
            return static_cast<int32_t>(e);
    }
    AssertionFailed(kTrafficPatternClusterConverterSource, 210);
    return -1;
}

// Relies on ConvertDirection having checked that the whole pattern fits the buffer. Each day
// profile is filled to its full number of values, whatever the record holds.
void TrafficPatternClusterConverter::WritePattern(
    uint8_t* pattern, const DbTrafficPattern& record, uint32_t averageSpeed)
{
    const uint32_t values = m_format->ValuesPerDay();
    const uint32_t width = m_format->m_doubleDay ? 2 : 1;
    bool clamped = false;
    // The fallback goes through the same scaling as the pattern's own speeds, so both can stand
    // side by side in one profile.
    const uint8_t flat = StoredSpeed(averageSpeed, clamped);
    for (uint32_t j = 0; j < m_format->m_dayProfiles; j++) {
        const int32_t entry = FindDayProfile(record, j);
        const dbArray<uint16_t>* speeds = entry < 0 ? nullptr : &record.m_trafficPattern[entry].m_speedArray;
        if (speeds != nullptr && speeds->size() < values)
            AssertionFailed(kTrafficPatternClusterConverterSource, 240);
        // Profiles lie SlotsPerDay bytes apart for both widths. With two-byte values, twice
        // ValuesPerDay must therefore not exceed SlotsPerDay, or a profile would run into the
        // next.
        uint8_t* profile = pattern + j * m_format->SlotsPerDay();
        for (uint32_t v = 0; v < values; v++) {
            // Decided value by value: if 96 values are needed and the array has 90, values 0 to 89
            // come from the array and 90 to 95 take the flat speed. Surplus array values are
            // ignored.
            const uint8_t stored = speeds != nullptr && v < speeds->size() ? StoredSpeed((*speeds)[v], clamped) : flat;
            if (width == 2)
                OnBByteOrder::WriteU16(profile + 2 * v, stored);
            else
                profile[v] = stored;
        }
    }
    if (clamped)
        AssertionFailed(kTrafficPatternClusterConverterSource, 260);
}

// Reads the image through the format's own getters and compares it with the members, not with the
// database. The speed bytes of the patterns are not compared.
bool TrafficPatternClusterConverter::Verify(const uint8_t* buffer) const
{
    ConversionCheck check(
        "ERROR: QVX Traffic Pattern Cluster verification failed at %s!", kTrafficPatternClusterConverterSource);
    if (m_format == nullptr)
        return check.Expect(false, "Header length", 280);
    using Reader = OnBTrafficPatternCluster;
    static const char* const kDays[7] = { "TP index for Sunday", "TP index for Monday", "TP index for Tuesday",
        "TP index for Wednesday", "TP index for Thursday", "TP index for Friday", "TP index for Saturday" };
    check.Expect(Reader::GetHeaderLength(buffer) == m_headerLength, "Header length", 284);
    check.Expect(Reader::GetClusterType(buffer) == m_clusterType, "Cluster type", 285);
    check.Expect(Reader::GetSpeedStorageType(buffer) == m_format->m_doubleDay, "Speed storage type", 286);
    check.Expect(Reader::GetWeekdayArraySize(buffer) == m_format->m_dayProfiles, "Weekday array size", 287);
    for (uint32_t day = 0; day < 7; day++)
        check.Expect(Reader::GetProfileIndex(buffer, day) == m_format->m_weekdayProfiles[day], kDays[day], 289);
    check.Expect(Reader::GetEdgeCount(buffer) == m_edgeCount, "Number of edges", 290);
    check.Expect(Reader::GetTimeResolution(buffer) == m_format->m_slotMinutes, "Time resolution in minutes", 291);
    check.Expect(Reader::GetCountryCode(buffer) == m_countryCode, "Country code", 292);
    // The smaller of both counts bounds the loop, so a wrong edge count in the image, already
    // noted above, does not lead to reads past the expected edges.
    const uint32_t edges = std::min<uint32_t>(m_edgeCount, Reader::GetEdgeCount(buffer));
    for (uint32_t i = 0; i < edges && i < m_expected.size(); i++) {
        const ExpectedEdge& e = m_expected[i];
        check.Expect(
            Reader::GetPatternType(buffer, i, Reader::AtoB) == e.m_typeAtoB, "Traffic pattern type A to B", 296);
        check.Expect(
            Reader::GetPatternIndex(buffer, i, Reader::AtoB) == e.m_indexAtoB, "Traffic pattern index A to B", 297);
        check.Expect(
            Reader::GetPatternType(buffer, i, Reader::BtoA) == e.m_typeBtoA, "Traffic pattern type B to A", 298);
        check.Expect(
            Reader::GetPatternIndex(buffer, i, Reader::BtoA) == e.m_indexBtoA, "Traffic pattern index B to A", 299);
    }
    return check.Ok();
}
