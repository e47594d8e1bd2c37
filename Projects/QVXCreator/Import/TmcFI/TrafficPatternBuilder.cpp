/*
 * Runs the traffic-pattern stage and writes its statistics. Run collects the sources that have
 * files, empties the database of earlier patterns, then takes each source's handler through
 * import, routing edges, post-processing and supra routing edges. CollectSources fills m_sources,
 * the state the other steps share: DeleteHandlers empties it and WriteStatistics reads it, so
 * statistics asked for before a collection produce no file. The edge helpers are templates because
 * routing and supra routing edges carry the same two pattern lists and average speeds.
 */
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternBuilder.h"

#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kTrafficPatternBuilderCode = 0x10000001;
constexpr uint32_t kStageCode = 0x10000002;
constexpr uint32_t kProgressCode = 0x10000004;
// Selects the edges with a pattern in at least one direction. Cleaning and statistics share it, so
// edges without patterns are neither rewritten nor listed.
constexpr const char* kWithPatterns = "length(m_trafficPatternsAtoB)<>0 or length(m_trafficPatternsBtoA)<>0";

std::string Utf8(const ZtString& text)
{
    // The bytes are copied into the returned string before the temporary UTF-8 text is destroyed;
    // returning the pointer would leave it dangling.
    return text.ToUtf8().GetConstData();
}

bool EndsWithSeparator(const ZtString& folder)
{
    return folder.EndsWith(ZtChar('/')) || folder.EndsWith(ZtChar('\\'));
}

// The single cluster configuration record (reported when there is not exactly one).
bool ReadClusterConfig(DbClusterConfig& config)
{
    dbCursor<DbClusterConfig> cursor;
    const int count = cursor.select();
    // The report does not end the function: with several records the first one is used, and only
    // an empty table makes it return false.
    if (count != 1)
        WK_ASSERTION_FAILED();
    if (count == 0)
        return false;
    // Copied out, because the cursor and its record end with this function.
    config = *cursor.get();
    return true;
}

template<class Edge> void CleanEdges(const char* table, long progressStep)
{
    Logger* log = GetLogger();
    log->Print(kProgressCode, "remove all traffic patterns in table %s...", table);
    log->Print(kProgressCode, "start query...");
    dbCursor<Edge> cursor(dbCursorForUpdate);
    const int count = cursor.select(kWithPatterns);
    log->Print(kProgressCode, "# entries in table %s to be cleaned: %ld", table, static_cast<long>(count));
    long cleaned = 0;
    for (Edge* edge = count > 0 ? cursor.get() : nullptr; edge != nullptr; edge = cursor.next()) {
        edge->m_trafficPatternsAtoB.clear();
        edge->m_trafficPatternsBtoA.clear();
        // Writes the current record back before next() moves the cursor on; both lists are emptied
        // by this one update.
        cursor.update();
        // With a step of 10000, cleaning 25000 entries logs at 10000 and at 20000.
        if (++cleaned % progressStep == 0)
            log->Print(kProgressCode, "... %ld entries cleaned", cleaned);
    }
}

// One line per day entry of each of the source's patterns on the list.
template<class Edge>
void WritePatternLines(std::string& out, const Edge& edge, oid_t oid,
    const dbArray<dbReference<DbTrafficPattern>>& patterns, bool alongAB, int32_t source)
{
    dbCursor<DbTrafficPattern> cursor;
    for (const dbReference<DbTrafficPattern>& reference : patterns) {
        const DbTrafficPattern* pattern = cursor.at(reference);
        // An edge's list may mix patterns of several sources, while each statistics file covers
        // one.
        if (pattern->m_supplier != source)
            continue;
        const std::string code = Utf8(ZtString(pattern->m_tmcCode));
        for (const DbTrafficPatternDay& day : pattern->m_trafficPattern) {
            uint64_t sum = 0;
            uint32_t minimum = 0;
            uint32_t maximum = 0;
            for (size_t i = 0; i < day.m_speedArray.size(); i++) {
                const uint32_t speed = day.m_speedArray[i];
                sum += speed;
                // The first slot sets the minimum, since the initial 0 would otherwise win against
                // every speed.
                minimum = i == 0 ? speed : std::min(minimum, speed);
                maximum = std::max(maximum, speed);
            }
            // Whole-number mean: speeds 50, 60 and 71 sum to 181 and give 60. A day without slots
            // gives 0 for mean, minimum and maximum instead of dividing by zero.
            const uint64_t mean = day.m_speedArray.empty() ? 0 : sum / day.m_speedArray.size();
            out += std::to_string(oid) + ";" + code + ";" + std::to_string(day.m_weekdayMask) + ";";
            // Both speed columns are written for either direction, one of them empty, so the later
            // columns stay in place. With oid 17, code X, mask 3 and an average speed of 80, A to
            // B gives "17;X;3;80;;60;50;71" and B to A gives "17;X;3;;80;60;50;71".
            out += alongAB ? std::to_string(edge.m_avgSpeedAtoB) + ";;"
                           : ";" + std::to_string(edge.m_avgSpeedBtoA) + ";";
            out += std::to_string(mean) + ";" + std::to_string(minimum) + ";" + std::to_string(maximum) + "\n";
        }
    }
}

// Writes one statistics file; false (logged) when it cannot be created.
template<class Edge> bool WriteStatisticsFile(const ZtString& path, const char* header, int32_t source)
{
    // The whole text is built in memory and written in one call at the end; when no edge has
    // patterns, the file holds just the header line.
    std::string text = std::string(header) + "\n";
    dbCursor<Edge> cursor;
    const int count = cursor.select(kWithPatterns);
    for (const Edge* edge = count > 0 ? cursor.get() : nullptr; edge != nullptr; edge = cursor.next()) {
        WritePatternLines(text, *edge, cursor.currentOid(), edge->m_trafficPatternsAtoB, true, source);
        WritePatternLines(text, *edge, cursor.currentOid(), edge->m_trafficPatternsBtoA, false, source);
    }
    if (!ReplacementFile::WriteWhole(path, text)) {
        GetLogger()->Print(kTrafficPatternBuilderCode, "Error: can't open File %s", Utf8(path).c_str());
        return false;
    }
    return true;
}

} // namespace

TrafficPatternBuilder::~TrafficPatternBuilder()
{
    DeleteHandlers();
}

void TrafficPatternBuilder::DeleteHandlers()
{
    // A source's destructor leaves its handler alone, so the handlers have to be deleted here
    // before the array is emptied. Pointers taken from GetSources earlier are invalid afterwards.
    for (int32_t i = 0; i < m_sources.GetSize(); i++) {
        delete m_sources[i].m_handler;
        m_sources[i].m_handler = nullptr;
    }
    m_sources.RemoveAll();
}

ZtStringArray TrafficPatternBuilder::ListSourceFiles(const ZtString& folder, const ZtString& pattern)
{
    ZtStringArray files;
    DbClusterConfig config;
    if (!ReadClusterConfig(config))
        return files;
    const char* region = nullptr;
    if (config.m_worldRegion == 0)
        region = "EU";
    else if (config.m_worldRegion == 1)
        region = "NorthAmerica";
    // A region value other than 0 or 1 has no folder name; it is reported and gives an empty list,
    // which leaves the source out.
    if (region == nullptr) {
        WK_ASSERTION_FAILED();
        return files;
    }
    // Joined with a separator: "/data/T-Systems" and "/data/T-Systems/" both mean ".../T-Systems/EU".
    ZtString path = folder;
    if (!path.IsEmpty() && !EndsWithSeparator(path))
        path += ZtString("/");
    path += ZtString(region);
    Directory directory;
    // The test is on folder, not path: for an empty setting path is already the bare region name,
    // which would be looked up relative to the working directory.
    if (folder.IsEmpty() || !directory.SetPath(path))
        return files;
    for (FileSystemEntry* entry = directory.FindFirst(pattern); entry != nullptr; entry = directory.FindNext()) {
        if (!entry->IsDirectory())
            files.Add(directory.GetPath() + entry->GetName());
        // Each entry returned by FindFirst or FindNext is deleted here, directories included,
        // after its name has been read.
        delete entry;
    }
    directory.FindClose();
    return files;
}

ZtStringArray TrafficPatternBuilder::GetNavteqFiles()
{
    DbClusterConfig config;
    // The message below is also logged when there is no configuration record at all, because
    // ReadClusterConfig then returns false.
    if (!ReadClusterConfig(config) || config.m_supplier != 0) {
        GetLogger()->Print(
            kTrafficPatternBuilderCode, "The GDF supplier is not Navteq, so Navteq traffic pattern not created.");
        return ZtStringArray();
    }
    if (m_config == nullptr || m_config->m_navteqTrafficPatternPath.IsEmpty())
        return ZtStringArray();
    ZtString folder = m_config->m_navteqTrafficPatternPath;
    if (!EndsWithSeparator(folder))
        folder += ZtString("/");
    // Major version 2019 and minor version 3 give "2019Q3/TrafficPatterns/"; ListSourceFiles then
    // adds the region, as in "2019Q3/TrafficPatterns/EU".
    folder += ZtString(std::to_string(config.m_majorContentVersion).c_str()) + ZtString("Q")
        + ZtString(std::to_string(config.m_minorContentVersion).c_str()) + ZtString("/TrafficPatterns/");
    return ListSourceFiles(folder, ZtString("*.csv"));
}

ZtStringArray TrafficPatternBuilder::GetTSystemsFiles()
{
    if (m_config == nullptr)
        return ZtStringArray();
    return ListSourceFiles(m_config->m_tSystemsConfigPath, ZtString("*.csv"));
}

ZtStringArray TrafficPatternBuilder::GetNorvaneFiles()
{
    if (m_config == nullptr)
        return ZtStringArray();
    return ListSourceFiles(m_config->m_norvaneConfigPath, ZtString("*.csv"));
}

void TrafficPatternBuilder::CollectSources()
{
    struct Known {
        int32_t type;
        const char* name;
        uint8_t minutes;
        ZtStringArray (TrafficPatternBuilder::*files)();
    };
    // The table order is the order of import and of the statistics. The type must equal the
    // m_supplier stored in the source's patterns, because WriteStatistics filters by it. The
    // minutes are handed to ImportPatterns: 15 means 96 slots a day, 60 means 24.
    static const Known kSources[] = { { 0, "Navteq", 60, &TrafficPatternBuilder::GetNavteqFiles },
        { 11, "T-Systems", 15, &TrafficPatternBuilder::GetTSystemsFiles },
        { 12, "Norvane", 60, &TrafficPatternBuilder::GetNorvaneFiles } };
    // Handlers of an earlier collection go first, so calling this again neither leaks them nor
    // lists a source twice.
    DeleteHandlers();
    for (const Known& known : kSources) {
        const ZtStringArray files = (this->*known.files)();
        if (files.GetSize() == 0)
            continue;
        TrafficPatternSource source;
        source.m_type = known.type;
        source.m_name = ZtString(known.name);
        source.m_files = files;
        source.m_minutesPerSlot = known.minutes;
        // A creator may return null: the source is then still listed with its files, and Run
        // reports and skips it.
        source.m_handler = m_creator ? m_creator() : new TrafficPatternHandlerFI();
        if (source.m_handler != nullptr) {
            source.m_handler->SetConfig(m_config);
            source.m_handler->SetPatternSource(known.type);
        }
        // The array gets a copy that shares the handler pointer; the local source ends here
        // without deleting it.
        m_sources.Add(source);
    }
}

void TrafficPatternBuilder::CleanDatabase()
{
    Logger* log = GetLogger();
    log->Print(kStageCode, "start cleanning database for traffic patterns ...");
    log->Print(kProgressCode, "drop table DbTrafficPattern...");
    {
        // The references to these patterns sit in the edges' lists, which the two CleanEdges calls
        // below empty, so the three steps belong together.
        dbCursor<DbTrafficPattern> patterns(dbCursorForUpdate);
        patterns.removeAll();
    }
    CleanEdges<DbRoutingEdge>("DbRoutingEdge", 10000);
    CleanEdges<DbSupraRoutingEdge>("DbSupraRoutingEdge", 1000);
}

void TrafficPatternBuilder::Run()
{
    CollectSources();
    Logger* log = GetLogger();
    log->Print(kStageCode, "Creating traffic pattern...");
    // Runs even when no source was found, so the patterns of an earlier run disappear in any case.
    CleanDatabase();
    for (int32_t i = 0; i < m_sources.GetSize(); i++) {
        TrafficPatternSource& source = m_sources[i];
        log->Print(kStageCode, "Start create DbTrafficPattern for %s...", Utf8(source.m_name).c_str());
        if (source.m_handler == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // The order of the four calls matters: patterns must exist before edges can refer to them,
        // and SupraEdgeSlotValue expects at most one pattern of the source per routing edge and
        // direction.
        source.m_handler->ImportPatterns(source.m_files, source.m_type, source.m_minutesPerSlot, source.m_name);
        source.m_handler->AppendToRoutingEdges();
        source.m_handler->PostProcessRoutingEdges();
        source.m_handler->AppendToSupraRoutingEdges();
    }
}

void TrafficPatternBuilder::WriteStatistics(const ZtString& folder)
{
    ZtString root = folder;
    if (!EndsWithSeparator(root))
        root += ZtString("/");
    for (int32_t i = 0; i < m_sources.GetSize(); i++) {
        const TrafficPatternSource& source = m_sources[i];
        const ZtString sourceFolder = root + source.m_name;
        Directory directory;
        // SetPath doubles as the test whether the folder exists. If it cannot be created, the
        // write below fails and ends the whole loop, later sources included.
        if (!directory.SetPath(sourceFolder))
            directory.CreatePath(sourceFolder);
        const ZtString routing = sourceFolder + ZtString("/TP_Stat_RoutingEdge.csv");
        if (!WriteStatisticsFile<DbRoutingEdge>(routing,
                "Routing Edge OID;TMC Code;Weekday;Average Speed A->B;Average Speed B->A;MeanTP;MinTP;MaxTP",
                source.m_type))
            return;
        GetLogger()->Print(kTrafficPatternBuilderCode, "Traffic Pattern statistics file for routing edge created: %s",
            Utf8(routing).c_str());
        const ZtString supra = sourceFolder + ZtString("/TP_Stat_SupraRoutingEdge.csv");
        if (!WriteStatisticsFile<DbSupraRoutingEdge>(supra,
                "Supra Routing Edge OID;TMC Code;Weekday;Average Speed A->B;Average Speed B->A;MeanTP;MinTP;MaxTP",
                source.m_type))
            return;
        GetLogger()->Print(kTrafficPatternBuilderCode,
            "Traffic Pattern statistics file for supra routing edge created: %s", Utf8(supra).c_str());
    }
}
