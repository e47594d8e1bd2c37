#pragma once

#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <string>

// Reads the pattern files of one traffic-pattern source (NAVTEQ, T-Systems or the compiler maker's
// own), stores one DbTrafficPattern per TMC location, direction and source, appends the patterns to
// the routing edges of the locations, merges several patterns of the source on one edge direction
// and derives the supra edges' patterns. One instance per source; every source's files have the same
// layout (a TMC code and one speed per time slot of the day, comma-separated, Latin-1).
//
// A file that cannot be opened is logged and skipped; the source's other files are still read.
//
// Error channel: the logger (bad lines, unknown locations and zero speeds are counted and logged) and
// the assertion handler for inconsistent data; nothing stops the import. Database errors raise
// dbException.
class TrafficPatternHandlerFDNT : public TrafficPatternHandlerFI {
public:
    // The parts of a pattern line's TMC code, e.g. "D12P04711".
    struct TmcCode {
        uint8_t m_countryCode = 0; // one hexadecimal digit
        uint8_t m_locationTable = 0; // two decimal digits
        bool m_positiveDirection = false; // "P"; "N" and anything else (reported) is negative
        int32_t m_locationCode = 0; // the last five characters
    };

    TrafficPatternHandlerFDNT();
    ~TrafficPatternHandlerFDNT() override;

    // Reads the files in list order and returns their number; patternSource must be the instance's.
    int32_t ImportPatterns(
        const ZtStringArray& files, int32_t patternSource, uint8_t minutesPerSlot, const ZtString& sourceName) override;
    void AppendToRoutingEdges() override;
    void PostProcessRoutingEdges() override;
    void AppendToSupraRoutingEdges() override;

    // The weekday mask that a pattern file's path names (bit 0 Sunday); 0, reported, for a path that
    // names none. Inner markers ("_M_") are case-sensitive, endings ("_M.csv") are not.
    static uint8_t WeekdayMaskOf(const std::string& path);
    // Whether a NAVTEQ file's speeds are miles per hour (British and US deliveries).
    static bool IsMilesPerHourFile(const std::string& path);
    // Splits a TMC code; parts that do not parse are reported and read as far as they go.
    static TmcCode ParseTmcCode(const std::string& code);
    static int32_t GetLocationCode(const std::string& code);
    static int32_t GetLocationTableNumber(const std::string& code);
    // Whether the source already has a pattern of the location and direction.
    static bool PatternExists(
        uint8_t country, uint8_t table, int32_t locationCode, bool positiveDirection, int32_t patternType);

    // The edges that received more than one pattern of the source in one direction.
    const WkArrayExtL<uint32_t>& GetPostHandlingEdges() const { return m_postHandlingEdges; }

private:
    struct FileCounters {
        long total = 0;
        long imported = 0;
        long calibrated = 0;
        long wrongFormat = 0;
        long irrelevant = 0;
        long noEdges = 0;
    };
    void ParseFile(const ZtString& path, const ZtString& sourceName, uint8_t minutesPerSlot);
    // Adds the line's speeds to day: unreadable and zero speeds take the average, and with calibrate
    // a speed far from the average is replaced by it. Returns the number of replaced values.
    int32_t FillDay(const class CsvLine& line, int32_t slots, uint16_t average, bool calibrate, bool milesPerHour,
        int32_t lineNumber, const std::string& path, dbArray<uint16_t>& speeds) const;
    uint16_t CachedAverage(const ZtString& code, const TmcLocationKey& key, bool& cached);

    WkArrayExtL<uint32_t> m_postHandlingEdges;
};
