#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <functional>

class ClusterDbConfig;
class TrafficPatternHandlerFI;

// A source of traffic patterns that has files for the region: its type, name, files and handler.
struct TrafficPatternSource {
    virtual ~TrafficPatternSource() { }
    int32_t m_type = 0; // 0 NAVTEQ, 11 T-Systems, 12 Norvane
    ZtString m_name; // "Navteq", "T-Systems", "Norvane"; also the statistics sub-folder
    ZtStringArray m_files; // full paths, in listing order
    uint8_t m_minutesPerSlot = 60;
    // Owned by the builder, which deletes it; copies of a source share it.
    TrafficPatternHandlerFI* m_handler = nullptr;
};

// The traffic-pattern stage: finds the pattern sources with files for the compilation's region,
// empties the patterns of an earlier run and lets one handler per source import its files and attach
// the patterns to the routing and supra routing edges; on request it writes per source the statistics
// files TP_Stat_RoutingEdge.csv and TP_Stat_SupraRoutingEdge.csv.
//
// Source folders: NAVTEQ's delivery root (a setting of the static configuration) with the release
// folder "<major>Q<minor>/TrafficPatterns/", and the T-Systems and Norvane folders of the static
// configuration; below each the region's folder ("EU", "NorthAmerica"), joined with a separator.
//
// Error channel: the logger and the assertion handler; a missing folder leaves its source out.
// Database errors raise dbException.
class TrafficPatternBuilder {
public:
    // Makes the handler of a source; the builder owns what it returns.
    using HandlerCreator = std::function<TrafficPatternHandlerFI*()>;

    TrafficPatternBuilder() = default;
    virtual ~TrafficPatternBuilder();
    TrafficPatternBuilder(const TrafficPatternBuilder&) = delete;
    TrafficPatternBuilder& operator=(const TrafficPatternBuilder&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    // The handler class reads the files; without a creator a source gets the base handler, which
    // imports nothing (enough for CollectSources' list).
    void SetHandlerCreator(HandlerCreator creator) { m_creator = std::move(creator); }

    // Collects the sources, cleans the database and imports every source.
    void Run();
    // Writes the statistics files of every source below the folder; stops at a file that cannot be
    // created ("Error: can't open File %s"), keeping those written.
    virtual void WriteStatistics(const ZtString& folder);
    // Rebuilds the source list: NAVTEQ, T-Systems, Norvane, each only when it has files.
    void CollectSources();
    const WkArrayExtL<TrafficPatternSource>& GetSources() const { return m_sources; }

    ZtStringArray GetNavteqFiles();
    ZtStringArray GetTSystemsFiles();
    ZtStringArray GetNorvaneFiles();
    // The files matching the pattern in the folder's region sub-folder, in listing order.
    ZtStringArray ListSourceFiles(const ZtString& folder, const ZtString& pattern);
    // Removes the patterns of earlier runs and empties the pattern lists of the edges.
    void CleanDatabase();

private:
    void DeleteHandlers();

    ClusterDbConfig* m_config = nullptr; // not owned
    HandlerCreator m_creator;
    WkArrayExtL<TrafficPatternSource> m_sources;
};
