/*
 * Reads daily speed curves from CSV files into pattern records per TMC location and direction, and
 * links these to routing edges and supra routing edges. ImportPatterns comes first: each accepted
 * line adds one day to its location's record, creating the record if needed. AppendToRoutingEdges
 * then hangs the records on the edges and notes in m_postHandlingEdges those that got several,
 * which PostProcessRoutingEdges merges, so it has to run after it. Every step works for the one
 * source in m_patternSource, which is also the supplier stored in the records.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/TmcFDNT/TrafficPatternHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/TrafficPatternFormatTable.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr uint32_t kCode = 0x10000001;
constexpr uint32_t kSummaryCode = 0x10000002;
constexpr uint32_t kErrorCode = 0x10000080;
constexpr uint32_t kWarningCode = 0x10000100;
constexpr uint32_t kStreamBufferSize = 10240;
constexpr int32_t kNavteq = 0;
constexpr int32_t kNorvane = 12;
// An average that CachedAverage reports to the assertion handler; an average of 0, in contrast,
// makes ParseFile leave out the line.
constexpr uint16_t kNoAverage = 65535;

std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

// The whole text has to be the number: "07" gives 7, while an empty text, " 7", "+7" and "7x"
// fail. A minus sign is accepted, so FillDay tests for negative values itself.
bool ParseNumber(const std::string& text, int32_t base, int32_t& value)
{
    value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    if (text.size() < tail.size())
        return false;
    return std::equal(
        tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
            // The casts are needed because std::tolower is undefined for negative char values,
            // which non-ASCII bytes of a path can be.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

// A reference of 0, as for a file without data lines, gives 0 instead of a division by zero.
double Percent(long count, long reference)
{
    return reference == 0 ? 0.0 : static_cast<double>(count) * 100.0 / static_cast<double>(reference);
}

// The location record of a TMC code, null when the cluster database has none.
const DbLocationId* FindLocation(dbCursor<DbLocationId>& cursor, const TrafficPatternHandlerFDNT::TmcCode& code)
{
    // The key covers only the location code, which different countries and tables can share, so
    // the matches are walked until those two agree as well. The result points into the caller's
    // cursor and is good only while that stays on the record.
    for (DbLocationId* location = cursor.selectByKey("m_id", code.m_locationCode) ? cursor.get() : nullptr;
         location != nullptr; location = cursor.next()) {
        if (location->m_countryCode == code.m_countryCode && location->m_locationTableNumber == code.m_locationTable)
            return location;
    }
    return nullptr;
}

// The source's pattern of the location and direction in the cursor, null when there is none.
DbTrafficPattern* FindPattern(dbCursor<DbTrafficPattern>& cursor, uint8_t country, uint8_t table, int32_t locationCode,
    bool positiveDirection, int32_t patternType)
{
    // The supplier is part of the match, which keeps patterns of different sources for one
    // location apart. On success the cursor stays on the record, so ParseFile can add a day to it
    // and call update.
    for (DbTrafficPattern* pattern = cursor.selectByKey("m_id", locationCode) ? cursor.get() : nullptr;
         pattern != nullptr; pattern = cursor.next()) {
        if (pattern->m_supplier == patternType && pattern->m_tmcCountryCode == country
            && pattern->m_locationTableNumber == table && pattern->m_pathDirection == positiveDirection)
            return pattern;
    }
    return nullptr;
}

} // namespace

TrafficPatternHandlerFDNT::TrafficPatternHandlerFDNT() = default;

TrafficPatternHandlerFDNT::~TrafficPatternHandlerFDNT() = default;

// Gives one bit per weekday marker, from 1 for "U" to 64 for "S"; "_TWR_" stands for three of
// them, 4 + 8 + 16 = 28. The inner form is searched in the whole path with exact case, the ending
// without regard to case. The first marker that fits decides, and the leading underscore keeps
// "_MTWR_" from being taken for "_TWR_".
uint8_t TrafficPatternHandlerFDNT::WeekdayMaskOf(const std::string& path)
{
    struct Marker {
        const char* inner;
        const char* ending; // null: no ending form
        uint8_t mask; // 0: a marker that is reported
    };
    static const Marker kMarkers[] = { { "_U_", "_U.csv", 1 }, { "_M_", "_M.csv", 2 }, { "_T_", "_T.csv", 4 },
        { "_W_", "_W.csv", 8 }, { "_R_", "_R.csv", 16 }, { "_TWR_", nullptr, 28 }, { "_MTWR_", nullptr, 0 },
        { "_F_", "_F.csv", 32 }, { "_S_", "_S.csv", 64 }, { "_SU_", nullptr, 0 } };
    for (const Marker& marker : kMarkers) {
        if (path.find(marker.inner) != std::string::npos
            || (marker.ending != nullptr && EndsWithNoCase(path, marker.ending))) {
            // Markers with mask 0 are known but not supported: they are reported and give the same
            // 0 as a path without any marker.
            if (marker.mask == 0)
                WK_ASSERTION_FAILED();
            return marker.mask;
        }
    }
    WK_ASSERTION_FAILED();
    return 0;
}

bool TrafficPatternHandlerFDNT::IsMilesPerHourFile(const std::string& path)
{
    for (const char* marker : { "_GBR_", "_GBR07_", "_GBR10_", "_USA_", "_PRI_" }) {
        if (path.find(marker) != std::string::npos)
            return true;
    }
    return false;
}

// The location code is the last five characters, read as decimal: "107P04567" gives 4567.
int32_t TrafficPatternHandlerFDNT::GetLocationCode(const std::string& code)
{
    int32_t value = 0;
    // The length is tested first, because size() - 5 would wrap around for a shorter text and
    // substr would throw.
    if (code.size() < 5 || !ParseNumber(code.substr(code.size() - 5), 10, value))
        WK_ASSERTION_FAILED();
    return value;
}

int32_t TrafficPatternHandlerFDNT::GetLocationTableNumber(const std::string& code)
{
    int32_t value = 0;
    // Characters 1 and 2 are the table number, so "107P04567" gives 7.
    if (code.size() < 3 || !ParseNumber(code.substr(1, 2), 10, value))
        WK_ASSERTION_FAILED();
    return value;
}

// Splits a code by position: one hexadecimal digit for the country, two decimal digits for the
// table, "P" or "N" for the direction and five digits at the end. "107P04567" becomes country 1,
// table 7, positive direction, location 4567; a leading "C" would be country 12.
TrafficPatternHandlerFDNT::TmcCode TrafficPatternHandlerFDNT::ParseTmcCode(const std::string& code)
{
    TmcCode parts;
    int32_t country = 0;
    if (code.empty() || !ParseNumber(code.substr(0, 1), 16, country))
        WK_ASSERTION_FAILED();
    parts.m_countryCode = static_cast<uint8_t>(country);
    parts.m_locationTable = static_cast<uint8_t>(GetLocationTableNumber(code));
    // A code too short to have a direction yields '\0' here, which the next test reports like any
    // other wrong letter.
    const char direction = code.size() > 3 ? code[3] : '\0';
    if (direction != 'P' && direction != 'N')
        WK_ASSERTION_FAILED();
    parts.m_positiveDirection = direction == 'P';
    parts.m_locationCode = GetLocationCode(code);
    return parts;
}

bool TrafficPatternHandlerFDNT::PatternExists(
    uint8_t country, uint8_t table, int32_t locationCode, bool positiveDirection, int32_t patternType)
{
    // The cursor ends with this method, so only the yes or no leaves it and not the record found.
    dbCursor<DbTrafficPattern> cursor;
    return FindPattern(cursor, country, table, locationCode, positiveDirection, patternType) != nullptr;
}

int32_t TrafficPatternHandlerFDNT::ImportPatterns(
    const ZtStringArray& files, int32_t patternSource, uint8_t minutesPerSlot, const ZtString& sourceName)
{
    if (patternSource != m_patternSource)
        WK_ASSERTION_FAILED();
    // A day must divide into whole slots: 15 minutes give 96, while 7 would leave 5 minutes over.
    // The test for 0 comes first because the remainder by 0 is undefined.
    if (minutesPerSlot == 0 || 1440 % minutesPerSlot != 0) {
        WK_ASSERTION_FAILED();
        return files.GetSize();
    }
    for (int32_t i = 0; i < files.GetSize(); i++)
        ParseFile(files[i], sourceName, minutesPerSlot);
    // This is the number of files handed in, whether or not they could be opened, and not the
    // number of patterns.
    return files.GetSize();
}

// Works out the average once per code text, which includes the direction, and keeps it for the
// later weekday files. Averages of 0 and kNoAverage are kept too, so they are not computed again.
// The flag cached tells the caller whether the value was already there before this call.
uint16_t TrafficPatternHandlerFDNT::CachedAverage(const ZtString& code, const TmcLocationKey& key, bool& cached)
{
    uint16_t average = 0;
    cached = m_averageSpeeds.Lookup(code, average);
    if (!cached) {
        average = GetLocationAverageSpeed(key);
        m_averageSpeeds.SetAt(code, average);
    }
    if (average == kNoAverage)
        WK_ASSERTION_FAILED();
    return average;
}

int32_t TrafficPatternHandlerFDNT::FillDay(const CsvLine& line, int32_t slots, uint16_t average, bool calibrate,
    bool milesPerHour, int32_t lineNumber, const std::string& path, dbArray<uint16_t>& speeds) const
{
    int32_t replaced = 0;
    // Slots start at 1 because field 0 of the line holds the TMC code.
    for (int32_t slot = 1; slot <= slots; slot++) {
        int32_t parsed = 0;
        // The average stands in for a field that is no number, is negative or is above 65535.
        uint16_t speed = average;
        if (ParseNumber(Utf8(line.GetField(slot)), 10, parsed) && parsed >= 0 && parsed <= 65535) {
            speed = static_cast<uint16_t>(parsed);
            // The fraction is cut off, so 60 becomes 96 (96.558). The cap keeps the product within
            // 16 bits: 50000 would otherwise give 80465.
            if (milesPerHour)
                speed = static_cast<uint16_t>(std::min(65535.0, speed * 1.6093));
            if (speed == 0) {
                GetLogger()->Print(kCode, "Warning: speed=0 in line %d in file %s", lineNumber, path.c_str());
                // A zero becomes the average and is logged, but does not count as a replaced
                // value.
                speed = average;
            } else if (calibrate) {
                bool wasReplaced = false;
                // Runs after the conversion from miles, so the clamp compares the converted speed
                // with the average.
                speed = ClampPatternSpeed(speed, average, wasReplaced);
                if (wasReplaced)
                    replaced++;
            }
        }
        // Every slot adds exactly one value whatever its field held, so the day has as many
        // entries as slots.
        speeds.append(speed);
    }
    return replaced;
}

void TrafficPatternHandlerFDNT::ParseFile(const ZtString& path, const ZtString& sourceName, uint8_t minutesPerSlot)
{
    Logger* log = GetLogger();
    const std::string pathText = Utf8(path);
    // The weekday comes from the file's path alone and holds for all its lines.
    const uint8_t mask = WeekdayMaskOf(pathText);
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    log->Print(kSummaryCode, "Parsing %s Traffic Pattern file %s", Utf8(sourceName).c_str(), pathText.c_str());
    if (file.Open() != WK_STREAM_OK) {
        // The source's other files are still read.
        log->Print(kErrorCode, "Error: Could not open file!");
        return;
    }
    // The path markers matter only for source 0; files of other sources are taken as they are.
    const bool milesPerHour = m_patternSource == kNavteq && IsMilesPerHourFile(pathText);
    const int32_t slots = 1440 / minutesPerSlot;
    FileCounters counters;
    BufferedInputStream stream(&file, kStreamBufferSize);
    CsvFileReader reader(&stream, ZtChar(','), CsvFileReader::Latin1);
    int32_t lineNumber = 0;
    // Files of source 11 have no header, so their first line is data.
    const bool hasHeader = m_patternSource != 11;
    dbCursor<DbLocationId> locations;
    for (CsvLine* line = reader.ReadLine(); line != nullptr; line = reader.ReadLine()) {
        // Counted before any line is passed over, so the numbers in the log include the header and
        // empty lines.
        lineNumber++;
        if (reader.IsEmptyLine() || (hasHeader && lineNumber == 1))
            continue;
        // From here each line ends in exactly one of the four counters wrongFormat, irrelevant,
        // noEdges or imported; the check at the end of the method relies on that, so a new way out
        // of the loop needs its own counter.
        counters.total++;
        // One field for the code and one per slot: with 15 minutes that makes 97.
        if (line->GetFieldCount() != slots + 1) {
            log->Print(
                kWarningCode, "Traffic pattern file '%s' has wrong format in line: %d", pathText.c_str(), lineNumber);
            counters.wrongFormat++;
            continue;
        }
        const ZtString codeText = line->GetField(0);
        const std::string code = Utf8(codeText);
        const TmcCode parts = ParseTmcCode(code);
        // Comes before the average, so no speed is computed for locations the database does not
        // have.
        if (FindLocation(locations, parts) == nullptr) {
            counters.irrelevant++;
            continue;
        }
        TmcLocationKey key;
        key.m_countryCode = parts.m_countryCode;
        key.m_locationTableNumber = parts.m_locationTable;
        key.m_positiveDirection = parts.m_positiveDirection ? 1 : 0;
        key.m_locationId = parts.m_locationCode;

        // The pointer found next belongs to this cursor, which therefore has to live until the
        // update at the end of the loop body.
        dbCursor<DbTrafficPattern> patterns(dbCursorForUpdate);
        DbTrafficPattern* existing = FindPattern(patterns, parts.m_countryCode, parts.m_locationTable,
            parts.m_locationCode, parts.m_positiveDirection, m_patternSource);
        bool cached = false;
        const uint16_t average = CachedAverage(codeText, key, cached);
        // The average is normally computed when the first file creates the pattern. A pattern
        // without a cached average was there before this handler saw the code; the import goes on
        // with the value just computed.
        if (existing != nullptr && !cached)
            log->Print(kCode, "Average speed not calculated before for TMC location (%s)", code.c_str());
        if (average == 0) {
            log->Print(kCode, "Warning: TMC location does not affect any edges (TMC location ID =%s)", code.c_str());
            counters.noEdges++;
            continue;
        }
        DbTrafficPatternDay day;
        day.m_weekdayMask = mask;
        if (existing == nullptr) {
            // The first file of a location is calibrated only for the maker's own patterns.
            const int32_t replaced = FillDay(*line, slots, average, m_patternSource == kNorvane, milesPerHour,
                lineNumber, pathText, day.m_speedArray);
            if (replaced != 0) {
                log->Print(kCode,
                    "Warning: %d Traffic pattern (TMC Location='%s') speed values calibrated due to significant "
                    "difference from average speed (%d)!",
                    replaced, code.c_str(), average);
                counters.calibrated++;
            }
            DbTrafficPattern pattern;
            // Supplier, country, table, direction and location are the five values FindPattern
            // compares. They have to be stored as it looks them up, or the next weekday file would
            // start a second record for the location.
            pattern.m_supplier = static_cast<uint8_t>(m_patternSource);
            pattern.m_tmcCode = codeText.ToUtf16();
            pattern.m_timeResolutionInMinutes = minutesPerSlot;
            pattern.m_tmcCountryCode = parts.m_countryCode;
            pattern.m_locationTableNumber = parts.m_locationTable;
            pattern.m_pathDirection = parts.m_positiveDirection;
            pattern.m_id = parts.m_locationCode;
            pattern.m_trafficPattern.append(day);
            insert(pattern);
        } else {
            // Every later weekday file of a location is calibrated, whatever the source.
            const int32_t replaced
                = FillDay(*line, slots, average, true, milesPerHour, lineNumber, pathText, day.m_speedArray);
            if (replaced != 0) {
                log->Print(kCode,
                    "Warning: Traffic pattern (TMC Location='%s') speed values calibrated due to significant "
                    "difference from average speed (%d)!",
                    code.c_str(), average);
                counters.calibrated++;
            }
            existing->m_trafficPattern.append(day);
            // Writes back the record with the added day; existing still points into this cursor.
            patterns.update();
        }
        counters.imported++;
    }
    file.Close();

    log->Print(kSummaryCode, "%ld of %ld traffic patterns imported => %4.2f%% converage ", counters.imported,
        counters.total, Percent(counters.imported, counters.total));
    log->Print(kSummaryCode, "%ld of %ld imported traffic patterns calibrated => %4.2f%% converage ",
        counters.calibrated, counters.imported, Percent(counters.calibrated, counters.imported));
    log->Print(kSummaryCode, "%ld of %ld traffic patterns not imported due to wrong format => %4.2f%% converage ",
        counters.wrongFormat, counters.total, Percent(counters.wrongFormat, counters.total));
    log->Print(kSummaryCode,
        "%ld of %ld traffic patterns not imported due to irrelevant TMC location ID => %4.2f%% converage ",
        counters.irrelevant, counters.total, Percent(counters.irrelevant, counters.total));
    log->Print(kSummaryCode, "%ld of %ld traffic patterns not imported due to no effecting edges => %4.2f%% converage ",
        counters.noEdges, counters.total, Percent(counters.noEdges, counters.total));
    if (counters.wrongFormat + counters.irrelevant + counters.noEdges + counters.imported != counters.total)
        WK_ASSERTION_FAILED();
}

void TrafficPatternHandlerFDNT::AppendToRoutingEdges()
{
    Logger* log = GetLogger();
    log->Print(kSummaryCode, "Start appending traffic pattern to routing edges...");
    dbCursor<DbTrafficPattern> patterns;
    // The references are gathered first, so the walk over the patterns is over before the first
    // edge is changed.
    std::vector<std::pair<dbReference<DbTrafficPattern>, TmcCode>> selected;
    for (DbTrafficPattern* pattern
         = patterns.selectByKey("m_supplier", static_cast<int32_t>(m_patternSource)) ? patterns.get() : nullptr;
         pattern != nullptr; pattern = patterns.next()) {
        if (pattern->m_id == 0)
            continue; // merged and supra patterns
        TmcCode code;
        code.m_countryCode = pattern->m_tmcCountryCode;
        code.m_locationTable = pattern->m_locationTableNumber;
        code.m_positiveDirection = pattern->m_pathDirection;
        code.m_locationCode = pattern->m_id;
        selected.emplace_back(dbReference<DbTrafficPattern>(patterns.currentOid()), code);
    }
    dbCursor<DbLocationId> locations;
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    for (const auto& [reference, code] : selected) {
        const DbLocationId* location = FindLocation(locations, code);
        // ParseFile stores patterns only for codes that have a location record, so a missing one
        // is reported here rather than just counted.
        if (location == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // The TMC direction chooses the edge list: those from the previous location for positive,
        // those to the next for negative.
        const dbArray<DbLocationRoutingEdge> elements
            = code.m_positiveDirection ? location->m_edgesFromPrevious : location->m_edgesToNext;
        for (const DbLocationRoutingEdge& element : elements) {
            DbRoutingEdge* edge = edges.at(element.m_routingEdgeReference);
            // Ramps and edges of layer 7 get no pattern.
            if (edge->IsRamp() || edge->m_layer == 7)
                continue;
            // The side of the edge comes from the element and not from the TMC direction, as an
            // edge may be stored either way round along the location's path.
            const bool alongAB = element.m_directionAB;
            const uint8_t speed = alongAB ? edge->m_avgSpeedAtoB : edge->m_avgSpeedBtoA;
            dbArray<dbReference<DbTrafficPattern>>& list
                = alongAB ? edge->m_trafficPatternsAtoB : edge->m_trafficPatternsBtoA;
            // A speed of 0 on this side means no pattern is added to it, while the other side is
            // judged by its own element.
            if (speed != 0) {
                list.append(reference);
                const uint32_t oid = static_cast<uint32_t>(element.m_routingEdgeReference.getOid());
                // An edge is noted once, even if both of its sides hold several patterns of the
                // source.
                if (HasSeveralPatternsOfSource(list, m_patternSource) && m_postHandlingEdges.Find(oid) < 0)
                    m_postHandlingEdges.Add(oid);
            }
            edges.update();
        }
    }
    log->Print(kSummaryCode, "Appending traffic pattern to routing edges done...");
}

void TrafficPatternHandlerFDNT::PostProcessRoutingEdges()
{
    Logger* log = GetLogger();
    log->Print(kSummaryCode, "Start traffic pattern post handling for %ld routing edges...",
        static_cast<long>(m_postHandlingEdges.GetSize()));
    for (int32_t i = 0; i < m_postHandlingEdges.GetSize(); i++) {
        const dbReference<DbRoutingEdge> edge(m_postHandlingEdges[i]);
        // Both directions are handled, because the list keeps only the edge and not the side that
        // had several patterns.
        MergeEdgePatterns(edge, 1, m_patternSource);
        MergeEdgePatterns(edge, 0, m_patternSource);
    }
    log->Print(kSummaryCode, "Traffic pattern post handling done...");
}

void TrafficPatternHandlerFDNT::AppendToSupraRoutingEdges()
{
    Logger* log = GetLogger();
    log->Print(kSummaryCode, "Start appending traffic pattern to supra routing edges...");
    TrafficPatternFormatTable formats;
    const TrafficPatternFormatTable::Entry* format = formats.Get(static_cast<uint32_t>(m_patternSource));
    // The slot length comes from the format table and not from the import; without an entry, or
    // with a length of 0, the division below would not be possible.
    if (format == nullptr || format->m_slotMinutes == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t slotsPerDay = 1440 / format->m_slotMinutes;
    // All references are collected before any pattern is built, so BuildSupraEdgePattern does not
    // run in the middle of this walk.
    std::vector<dbReference<DbSupraRoutingEdge>> supraEdges;
    {
        dbCursor<DbSupraRoutingEdge> cursor;
        cursor.setFields("");
        for (bool more = cursor.select(); more; more = cursor.next() != nullptr)
            supraEdges.emplace_back(cursor.currentOid());
    }
    dbCursor<DbSupraRoutingEdge> cursor;
    for (const dbReference<DbSupraRoutingEdge>& reference : supraEdges) {
        for (int32_t direction : { 1, 0 }) {
            // New for each direction, so the day keys of one side do not carry over to the other;
            // a pattern is built only if the collecting step returns true.
            dbArray<uint8_t> masks;
            if (CollectSupraEdgeDayKeys(*cursor.at(reference), direction, masks, m_patternSource))
                BuildSupraEdgePattern(reference, direction, masks, slotsPerDay, m_patternSource);
        }
    }
    log->Print(kSummaryCode, "Appending traffic pattern to supra routing edges done...");
}
