/*
 * Turns the traffic patterns of one source into a single pattern per edge and direction, and
 * offers speed calculations for use during import. The four steps that TrafficPatternBuilder calls
 * do nothing here. MergeEdgePatterns replaces several patterns of a routing edge by their average;
 * SupraEdgeSlotValue counts on that when BuildSupraEdgePattern combines the routing edges of a
 * supra edge by length. Both builders go through InsertPattern, which asks a callback for the
 * speed of each weekday mask and slot. Patterns are filtered by source throughout, so those of
 * other sources stay as they are.
 */
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/TrafficPatternFormatTable.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdlib>

namespace {

const uint32_t kTrafficPatternHandlerFIErrorCode = 0x10000001;
// Divided by the slot length it gives the slots of a day profile: 1440 / 15 = 96, 1440 / 60 = 24.
const uint32_t kMinutesPerDay = 1440;

// The pattern's speed at the slot in its day profile of the weekday mask, 0 when it has none.
uint16_t DayValue(const DbTrafficPattern& pattern, uint8_t mask, uint32_t slot)
{
    for (const DbTrafficPatternDay& day : pattern.m_trafficPattern) {
        // Masks are compared as whole values, not bit by bit: a profile with mask 3 is not found
        // for mask 1.
        if (day.m_weekdayMask != mask)
            continue;
        if (slot >= day.m_speedArray.size()) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        return day.m_speedArray[slot];
    }
    // Callers read 0 as "no value": AveragePatternValue leaves the pattern out, SupraEdgeSlotValue
    // takes the edge's average speed instead.
    return 0;
}

// Adds code and the separator to codes unless codes contains the code already.
void AddCode(ZtString& codes, const char16_t* code, const char* separator)
{
    const ZtString text(code);
    // The callbacks of InsertPattern come here again for every slot of every mask, so without this
    // test the same codes would be repeated each time.
    if (!codes.Contains(text)) {
        codes.Append(text);
        codes.Append(separator);
    }
}

ZtString WithoutLastCharacter(const ZtString& codes)
{
    // "A/B/" becomes "A/B". Both separators in use, "/" and "-", are one character long; an empty
    // text is returned as it is, since its length minus one would be negative.
    return codes.IsEmpty() ? codes : codes.Left(codes.GetLength() - 1);
}

// The slot length of the source in minutes, 0 for a source without profile format (reported).
uint32_t SlotMinutes(int32_t source)
{
    static const TrafficPatternFormatTable table;
    // The sign is tested before the cast, which would turn a negative source into a huge index.
    const TrafficPatternFormatTable::Entry* entry = source < 0 ? nullptr : table.Get(static_cast<uint32_t>(source));
    if (entry == nullptr || entry->m_slotMinutes == 0) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return entry->m_slotMinutes;
}

// The routing edge's pattern list for travelling it from A to B (alongAB) or from B to A.
const dbArray<dbReference<DbTrafficPattern>>& PatternsFor(const DbRoutingEdge& edge, bool alongAB)
{
    return alongAB ? edge.m_trafficPatternsAtoB : edge.m_trafficPatternsBtoA;
}

// Inserts a pattern of the source without a location: for each weekday mask a day profile of the
// values that value(mask, slot, codes) gives (a value of 0 is reported and stored); its TMC code is the
// codes collected on the way without their last separator.
template<class SlotValue>
dbReference<DbTrafficPattern> InsertPattern(int32_t source, uint32_t slotMinutes, bool pathDirection,
    const dbArray<uint8_t>& keys, uint32_t slots, SlotValue value)
{
    DbTrafficPattern pattern;
    pattern.m_supplier = static_cast<uint8_t>(source);
    pattern.m_timeResolutionInMinutes = static_cast<uint8_t>(slotMinutes);
    pattern.m_tmcCountryCode = 0;
    pattern.m_locationTableNumber = 0;
    pattern.m_pathDirection = pathDirection;
    pattern.m_id = 0;
    // One text for all masks and slots: the callback adds to it while the speeds are computed, so
    // the TMC code can be set only after both loops.
    ZtString codes;
    for (uint8_t key : keys) {
        DbTrafficPatternDay day;
        day.m_weekdayMask = key;
        for (uint32_t slot = 0; slot < slots; slot++) {
            const uint16_t speed = value(key, slot, codes);
            WK_ASSERT(speed != 0);
            // Appended even when 0, so that the position in the array stays the slot number by
            // which DayValue reads it.
            day.m_speedArray.append(speed);
        }
        pattern.m_trafficPattern.append(day);
    }
    const ZtString code = WithoutLastCharacter(codes);
    pattern.m_tmcCode = code.ToUtf16();
    return insert(pattern);
}

} // namespace

TrafficPatternHandlerFI::TrafficPatternHandlerFI() = default;

TrafficPatternHandlerFI::~TrafficPatternHandlerFI() = default;

// Imports nothing; together with the three empty steps below, it lets Run pass through a base
// handler without changing any edge.
int32_t TrafficPatternHandlerFI::ImportPatterns(const ZtStringArray&, int32_t, uint8_t, const ZtString&)
{
    return 0;
}

void TrafficPatternHandlerFI::AppendToRoutingEdges()
{
}

void TrafficPatternHandlerFI::PostProcessRoutingEdges()
{
}

void TrafficPatternHandlerFI::AppendToSupraRoutingEdges()
{
}

// Keeps the pattern speed v while it is close enough to the reference speed s, otherwise returns s
// and sets replaced. The tolerance depends on s alone: for s = 80 it is 25, so v = 110 (difference
// 30) is replaced by 80; for s = 100 it is 35, so v = 130 with the same difference is kept.
uint16_t TrafficPatternHandlerFI::ClampPatternSpeed(uint16_t v, uint16_t s, bool& replaced)
{
    const int32_t difference = std::abs(static_cast<int32_t>(s) - static_cast<int32_t>(v));
    int32_t allowed = 50;
    if (s >= 1 && s <= 89)
        allowed = 25;
    else if (s >= 91 && s <= 109)
        allowed = 35;
    if (difference <= allowed) {
        replaced = false;
        return v;
    }
    replaced = true;
    return s;
}

// Average speed over the location's routing edges as total length divided by total travel time, so
// slow edges weigh more than in a plain mean. 1000 m at 50 and 1000 m at 100 give times of 20 and
// 10, and 2000 / 30 is cut to 66. Returns 0 when the location is not found or no edge counts.
uint16_t TrafficPatternHandlerFI::GetLocationAverageSpeed(const TmcLocationKey& key)
{
    dbCursor<DbLocationId> locations;
    const DbLocationId* location = nullptr;
    // The query uses the location code alone; the same code can occur in other countries or
    // tables, so those are compared in the loop and the first full match is taken.
    for (DbLocationId* candidate = locations.selectByKey("m_id", key.m_locationId) ? locations.get() : nullptr;
         candidate != nullptr; candidate = locations.next()) {
        if (candidate->m_countryCode == key.m_countryCode
            && candidate->m_locationTableNumber == key.m_locationTableNumber) {
            location = candidate;
            break;
        }
    }
    if (location == nullptr) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const dbArray<DbLocationRoutingEdge>& elements
        = key.m_positiveDirection != 0 ? location->m_edgesFromPrevious : location->m_edgesToNext;
    dbCursor<DbRoutingEdge> edges;
    float time = 0.0f;
    uint32_t total = 0;
    for (const DbLocationRoutingEdge& element : elements) {
        const DbRoutingEdge* edge = edges.at(element.m_routingEdgeReference);
        if (edge->m_layer == 7)
            continue;
        const uint8_t speed = element.m_directionAB ? edge->m_avgSpeedAtoB : edge->m_avgSpeedBtoA;
        // Would be a division by zero below. The edge is logged and left out of both time and
        // length, so it does not distort the average.
        if (speed == 0) {
            GetLogger()->PrintW(kTrafficPatternHandlerFIErrorCode,
                element.m_directionAB ? u"Error: routing edge (oid=%ld) has invalid average speed A->B!"
                                      : u"Error: routing edge (oid=%ld) has invalid average speed B->A!",
                static_cast<long>(element.m_routingEdgeReference.getOid()));
            continue;
        }
        time += static_cast<float>(edge->m_length) / speed;
        total += edge->m_length;
    }
    // No edge contributed, or all that did have length 0; the division below needs a time above
    // zero.
    if (time == 0.0f)
        return 0;
    WK_ASSERT(total != 0);
    return static_cast<uint16_t>(static_cast<float>(total) / time);
}

// Mean of the speeds that the source's patterns have for this mask and slot. Patterns with 0 do
// not count: 60, 0 and 81 give 141 / 2, cut to 70. Returns 0 when no pattern has a value.
uint16_t TrafficPatternHandlerFI::AveragePatternValue(const dbArray<dbReference<DbTrafficPattern>>& patterns,
    uint8_t mask, uint32_t slot, ZtString& codes, int32_t source)
{
    dbCursor<DbTrafficPattern> cursor;
    uint32_t sum = 0;
    uint32_t count = 0;
    for (const dbReference<DbTrafficPattern>& reference : patterns) {
        const DbTrafficPattern* pattern = cursor.at(reference);
        if (pattern->m_supplier != source)
            continue;
        // Added before the value is looked up, so a pattern without this mask or slot still
        // appears in the merged code.
        AddCode(codes, pattern->m_tmcCode, "/");
        const uint16_t value = DayValue(*pattern, mask, slot);
        if (value != 0) {
            sum += value;
            count++;
        }
    }
    if (sum == 0)
        return 0;
    WK_ASSERT(count != 0);
    return static_cast<uint16_t>(sum / count);
}

bool TrafficPatternHandlerFI::HasSeveralPatternsOfSource(
    const dbArray<dbReference<DbTrafficPattern>>& patterns, int32_t source)
{
    // Spares loading the patterns when the list is too short to hold two of any source.
    if (patterns.size() < 2)
        return false;
    dbArray<dbReference<DbTrafficPattern>> ofSource;
    FilterPatternsBySource(patterns, source, ofSource);
    return ofSource.size() > 1;
}

void TrafficPatternHandlerFI::FilterPatternsBySource(
    const dbArray<dbReference<DbTrafficPattern>>& patterns, int32_t source, dbArray<dbReference<DbTrafficPattern>>& out)
{
    dbCursor<DbTrafficPattern> cursor;
    for (const dbReference<DbTrafficPattern>& reference : patterns) {
        // Appends in list order and does not clear out first, so callers pass an empty array.
        if (cursor.at(reference)->m_supplier == source)
            out.append(reference);
    }
}

void TrafficPatternHandlerFI::CollectDayKeys(
    const dbArray<dbReference<DbTrafficPattern>>& patterns, dbArray<uint8_t>& keys, int32_t source)
{
    dbCursor<DbTrafficPattern> cursor;
    for (const dbReference<DbTrafficPattern>& reference : patterns) {
        const DbTrafficPattern* pattern = cursor.at(reference);
        if (pattern->m_supplier != source)
            continue;
        for (const DbTrafficPatternDay& day : pattern->m_trafficPattern) {
            // Each mask is taken once, in the order first met, which becomes the order of the day
            // profiles in the pattern built from the keys. Overlapping masks such as 1 and 3 stay
            // separate.
            if (dbArrayIndexOf(keys, day.m_weekdayMask) < 0)
                keys.append(day.m_weekdayMask);
        }
    }
}

void TrafficPatternHandlerFI::MergeEdgePatterns(dbReference<DbRoutingEdge> edge, int32_t direction, int32_t source)
{
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    DbRoutingEdge* record = edges.at(edge);
    // A reference into the cursor's record, not a copy: assigning to list changes the record, and
    // edges.update() stores it. Direction 1 is A to B, other values B to A.
    dbArray<dbReference<DbTrafficPattern>>& list
        = direction == 1 ? record->m_trafficPatternsAtoB : record->m_trafficPatternsBtoA;
    if (!HasSeveralPatternsOfSource(list, source))
        return;
    dbArray<uint8_t> keys;
    CollectDayKeys(list, keys, source);
    const uint32_t minutes = SlotMinutes(source);
    if (minutes == 0)
        return;
    // The averages are read from list while the pattern is built, so this has to come before list
    // is replaced.
    const dbReference<DbTrafficPattern> reference = InsertPattern(source, minutes, direction != 0, keys,
        kMinutesPerDay / minutes, [&list, source](uint8_t mask, uint32_t slot, ZtString& codes) {
            return AveragePatternValue(list, mask, slot, codes, source);
        });

    dbCursor<DbTrafficPattern> patterns;
    // Patterns of other sources keep their order and the merged one goes last: P1, Q, P2 with P1
    // and P2 of this source becomes Q, merged. The replaced pattern records stay in the database;
    // only this edge's references to them go.
    dbArray<dbReference<DbTrafficPattern>> kept;
    for (const dbReference<DbTrafficPattern>& other : list) {
        if (patterns.at(other)->m_supplier != source)
            kept.append(other);
    }
    kept.append(reference);
    list = kept;
    edges.update();
}

bool TrafficPatternHandlerFI::CollectSupraEdgeDayKeys(
    const DbSupraRoutingEdge& supraEdge, int32_t direction, dbArray<uint8_t>& keys, int32_t source)
{
    const uint8_t speed = direction == 1 ? supraEdge.m_avgSpeedAtoB : supraEdge.m_avgSpeedBtoA;
    // Without an average speed in this direction the supra edge gets no keys, and false tells the
    // caller so.
    if (speed == 0)
        return false;
    dbCursor<DbRoutingEdge> edges;
    for (const DirectedRoutingEdge& element : supraEdge.m_routingEdges) {
        const DbRoutingEdge* edge = edges.at(element.m_edge);
        dbArray<dbReference<DbTrafficPattern>> ofSource;
        // The two flags are compared because an element can run against the supra edge: travelling
        // B to A (direction 0) over an element with m_directionAB false means following that
        // routing edge from A to B.
        FilterPatternsBySource(PatternsFor(*edge, element.m_directionAB == (direction == 1)), source, ofSource);
        if (ofSource.empty())
            continue;
        CollectDayKeys(ofSource, keys, source);
        WK_ASSERT(!keys.empty());
        // The first routing edge with patterns of the source decides the masks. A later edge
        // without one of them still takes part in SupraEdgeSlotValue with its average speed.
        return true;
    }
    return false;
}

uint16_t TrafficPatternHandlerFI::SupraEdgeSlotValue(uint8_t mask, const DbSupraRoutingEdge& supraEdge, uint32_t slot,
    int32_t direction, ZtString& codes, int32_t source)
{
    const uint32_t supraLength = supraEdge.m_length;
    // Avoids dividing by zero in the ratio; InsertPattern reports the 0 and stores it.
    if (supraLength == 0)
        return 0;
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbTrafficPattern> patterns;
    // Single precision throughout, as the values were always computed: 60 over 300 m and 80 over
    // 700 m of 1000 m give exactly 74.
    float sum = 0.0f;
    for (const DirectedRoutingEdge& element : supraEdge.m_routingEdges) {
        const DbRoutingEdge* edge = edges.at(element.m_edge);
        const uint32_t length = edge->m_length;
        const bool alongAB = element.m_directionAB == (direction == 1);
        dbArray<dbReference<DbTrafficPattern>> ofSource;
        FilterPatternsBySource(PatternsFor(*edge, alongAB), source, ofSource);
        const uint8_t averageSpeed = alongAB ? edge->m_avgSpeedAtoB : edge->m_avgSpeedBtoA;
        if (ofSource.size() > 1) {
            GetLogger()->PrintW(kTrafficPatternHandlerFIErrorCode,
                u"Error: routing edge has more traffic patterns, should not happen!");
            WK_ASSERTION_FAILED();
        }
        uint16_t value = 0;
        // Only the first pattern is used, even after the report above. Edges without one add no
        // code but still count: a pattern value of 60 over 500 m and an average speed of 100 over
        // the other 500 m give 30 + 50 = 80.
        if (!ofSource.empty()) {
            const DbTrafficPattern* pattern = patterns.at(ofSource[0]);
            AddCode(codes, pattern->m_tmcCode, "-");
            value = DayValue(*pattern, mask, slot);
        }
        if (value == 0)
            value = averageSpeed;
        WK_ASSERT(value > 0);
        // The edge's share of the supra edge's length; the result is a true average when the
        // lengths of the routing edges add up to m_length.
        const float ratio = static_cast<float>(length) / static_cast<float>(supraLength);
        sum += static_cast<float>(value) * ratio;
    }
    // The fraction is cut off, not rounded.
    return static_cast<uint16_t>(sum);
}

void TrafficPatternHandlerFI::BuildSupraEdgePattern(dbReference<DbSupraRoutingEdge> supraEdge, int32_t direction,
    const dbArray<uint8_t>& keys, uint32_t slotsPerDay, int32_t source)
{
    // Keeps the division below from failing; 96 slots give back a slot length of 1440 / 96 = 15
    // minutes.
    if (slotsPerDay == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    dbCursor<DbSupraRoutingEdge> supraEdges(dbCursorForUpdate);
    DbSupraRoutingEdge* record = supraEdges.at(supraEdge);
    const DbSupraRoutingEdge& edge = *record;
    // Empty keys would still insert a pattern, one without day profiles or TMC code, so the result
    // of CollectSupraEdgeDayKeys decides whether a call makes sense.
    const dbReference<DbTrafficPattern> reference = InsertPattern(source, kMinutesPerDay / slotsPerDay, true, keys,
        slotsPerDay, [&edge, direction, source](uint8_t mask, uint32_t slot, ZtString& codes) {
            return SupraEdgeSlotValue(mask, edge, slot, direction, codes, source);
        });
    (direction == 1 ? record->m_trafficPatternsAtoB : record->m_trafficPatternsBtoA).append(reference);
    // Stores the appended reference. Unlike MergeEdgePatterns nothing is replaced, so a second
    // call for the same direction and source adds a second pattern.
    supraEdges.update();
}
