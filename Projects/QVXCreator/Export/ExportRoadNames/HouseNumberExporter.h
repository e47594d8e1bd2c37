#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/ObjectDb/dbArray.h"

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class DbRoadName;
class DbRoutingCluster;
class DbRoutingEdge;
class OnBFormatConfigSet;
class RegionalSettingsFI;
template<class T> class dbCursor;

// Turns the house-number ranges of the cluster database into the house-number records of the QVX
// road-name format (layout: OnBHouseNumberRange) and reads every record back against its range.
// Range types: 1 numeric range (kind 1 or 2), 2 single alphanumeric number (kind 3), 3 alphanumeric
// range whose varying part is numeric and 4 alphanumeric range (kind 4 by the numeric or the
// character split), 5 and 6 point addresses (kinds 5 and 6). In a country of house-number mode 1
// (every country) an element with point addresses writes only those.
//
// Error channel: broken expectations go to the assertion handler and log lines; a record that does
// not read back as its range is also counted (GetVerificationFailures), so that the caller can
// reject its cluster. The records read the open cluster database (dbException on its errors).
class HouseNumberExporter {
public:
    // The pieces of an alphanumeric range: the last text is first with length characters from
    // position replaced by replacement; ascending is false when the texts were swapped to get there.
    struct Split {
        ZtString first;
        ZtString replacement;
        uint32_t position = 0;
        uint32_t length = 0;
        bool ascending = true;
    };
    // Character classes of the numeric split.
    enum { ClassDigit = 1, ClassLetter = 2, ClassOther = 3 };

    // The ranges of one routing edge, with texts of their own (they outlive the cursor that read
    // them), and its road name, read with them for the road-name export.
    struct EdgeRanges {
        dbReference<DbRoutingEdge> m_edge;
        dbArray<DbHouseNumberRange> m_ranges;
        dbReference<DbRoadName> m_roadName;
    };

    // The road name and ranges of every routing edge of the database, the table read with one
    // select in the order of ids (Load, or the routing block's select of the edges through Add) and
    // kept for the block: an entry moved out of here at its first use
    // replaces a read by id. The ranges' texts lie in blocks of the table, which must outlive them
    // (a text of its own per range took two allocations and their frees). bench/region_compile at
    // 10^6, one core, the same runs as the routing block's: road-name block 4.3-6.3 s CPU (five
    // runs) -> 2.9-4.9 s (three), the block's peak resident set 298 -> 441 MiB. The entries moved
    // out and the texts in blocks: RoadNamesExporter::Run at 10^5 1341 -> 1201 M instructions
    // (callgrind); at 10^6 the block's peak 565 -> 498-517 MiB (six runs and five, also with the
    // names of a cluster's entries no longer copied). The ranges kept in one list of their stored
    // fields instead of an array of whole ranges per edge: at 10^7 the routing block's peak (the
    // table being filled) 2,562 -> 2,087 MiB, the road-name block's 1,933 -> 1,449 MiB.
    class EdgeTable {
    public:
        // Reads the table, the edges that meet condition (null or empty: all); dbException on
        // database errors.
        void Load(const char* condition);
        // The fields Add takes, for a select of the routing edges that reads them with others.
        static const char* Fields();
        // Adds an edge read with at least Fields(); the ids must come in ascending order.
        void Add(dbReference<DbRoutingEdge> edge, const DbRoutingEdge& record);
        // Moves the edge's entry into to; false when the table did not hold it at Load or it was
        // taken before.
        bool Take(oid_t id, EdgeRanges& to);

    private:
        // A stored range without its two texts of its own (its numbers point into the table's
        // blocks): a third of a DbHouseNumberRange, and no array of its own per edge. The table
        // holds every edge of a national network from the routing block to the end of the
        // road-name block.
        struct Range {
            const char16_t* m_firstNumber;
            const char16_t* m_lastNumber;
            int32_t m_type;
            int32_t m_offsetLengthFromPointA;
            dbReference<DbRoutingEdge> m_refRoutingEdge;
            bool m_leftSide;
            bool m_mixed;
        };
        // A copy of text (null: empty) that lives as long as the table.
        const char16_t* Keep(const char16_t* text);

        std::vector<oid_t> m_ids; // ascending, as the select gives them
        std::vector<dbReference<DbRoadName>> m_roadNames; // by place of the id
        std::vector<uint32_t> m_firstRanges; // by place of the id, in m_ranges; one more at the end
        std::vector<bool> m_taken; // by place of the id
        std::deque<Range> m_ranges; // in blocks: no copy of them all when they grow
        std::vector<std::unique_ptr<char16_t[]>> m_texts; // blocks of terminated texts
        char16_t* m_textsNext = nullptr; // the free end of the last block
        size_t m_textsLeft = 0; // units free there
    };

    explicit HouseNumberExporter(OnBFormatConfigSet& formatConfig)
        : m_formatConfig(formatConfig)
    {
    }

    // The ranges of every edge of the cluster, in edge order.
    static void ReadEdges(const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges);
    // The same through records, a cursor that reads at least m_roadName and m_houseNumbers (one
    // kept for many clusters finds its table and fields once).
    static void ReadEdges(
        const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges, dbCursor<DbRoutingEdge>& records);
    // The same with the edges of table taken from it, the others read through records.
    static void ReadEdges(const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges,
        dbCursor<DbRoutingEdge>& records, EdgeTable& table);
    // ExportRoutingCluster and VerifyRoutingCluster on edges read already.
    void ExportEdges(
        const RegionalSettingsFI& settings, const std::vector<EdgeRanges>& edges, std::vector<uint8_t>& output);
    bool VerifyEdges(const RegionalSettingsFI& settings, const std::vector<EdgeRanges>& edges,
        const uint8_t* houseNumbers, uint32_t size);

    // The records of every routing edge of the cluster in edge order, each edge's first record with
    // its edge step, then the end record; output is replaced.
    void ExportRoutingCluster(
        const RegionalSettingsFI& settings, const DbRoutingCluster& cluster, std::vector<uint8_t>& output);
    // Reads the house-number data of a cluster (records from houseNumbers, at most size bytes) back
    // against the edges' ranges; false when anything differs.
    bool VerifyRoutingCluster(const RegionalSettingsFI& settings, const DbRoutingCluster& cluster,
        const uint8_t* houseNumbers, uint32_t size);

    // Appends one record per written range (the first with firstStep, the others with step 0), no
    // end record, and verifies them. Changes a range's m_mixed where the odd-difference correction
    // applies.
    void EncodeRanges(const RegionalSettingsFI& settings, dbArray<DbHouseNumberRange>& ranges, uint32_t firstStep,
        const ZtString& name, std::vector<uint8_t>& output);
    // Appends at most one record; true when it wrote one.
    bool EncodeRange(const RegionalSettingsFI& settings, bool hasPointAddresses, DbHouseNumberRange& range,
        uint32_t step, const ZtString& name, std::vector<uint8_t>& output);
    // Compares the record (at most available bytes) with the range; expectedStep -1 leaves the step
    // unchecked. Returns whether the range has a record (EncodeRange's choice); differences are
    // reported and counted.
    bool VerifyRange(const RegionalSettingsFI& settings, bool hasPointAddresses, const DbHouseNumberRange& range,
        const uint8_t* record, uint32_t available, int32_t expectedStep);

    uint32_t GetVerificationFailures() const { return m_verificationFailures; }

    static bool HasPointAddresses(const dbArray<DbHouseNumberRange>& ranges);
    // Whether a numeric range fits the short form: first below 256 and a stored difference (the
    // whole difference when mixed, else half of it) below 255.
    static bool IsShortNumberRange(int32_t first, int32_t last, bool mixed);
    // The two splits of an alphanumeric range; false when the texts give no valid pair (equal texts
    // in the character split, middles that are no numbers in the numeric split).
    static bool SplitCharacterRange(const ZtString& first, const ZtString& last, Split& split);
    static bool SplitNumericRange(const ZtString& first, const ZtString& last, Split& split);
    // The lengths of the longest common prefix and of the longest common suffix that does not reach
    // into the prefix, both within the shorter text.
    static void CommonPrefixAndSuffix(const ZtString& first, const ZtString& last, int32_t& prefix, int32_t& suffix);
    static int32_t CharacterClass(ZtChar c);

private:
    // Names what a range belongs to in the log notes: a text given, or a routing edge, whose text
    // is made only when a note is written.
    struct Owner {
        const ZtString* m_text = nullptr;
        oid_t m_edge = 0;
        ZtString Text() const;
    };
    bool EncodeRangeOf(const RegionalSettingsFI& settings, bool hasPointAddresses, DbHouseNumberRange& range,
        uint32_t step, const Owner& owner, std::vector<uint8_t>& output);
    bool EncodeNumberRange(DbHouseNumberRange& range, uint32_t step, const Owner& owner, std::vector<uint8_t>& out);
    bool EncodeSingleAlphaNumeric(
        const DbHouseNumberRange& range, const ZtString& text, uint32_t step, std::vector<uint8_t>& out);
    bool EncodeAlphaNumericRange(
        const DbHouseNumberRange& range, const Split& split, bool mixed, uint32_t step, std::vector<uint8_t>& out);
    bool EncodePointAddress(const DbHouseNumberRange& range, uint32_t step, std::vector<uint8_t>& out);

    void VerifyNumberRange(const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep);
    void VerifySingleAlphaNumeric(
        const ZtString& text, const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep);
    void VerifyAlphaNumericRange(
        const DbHouseNumberRange& range, const Split& split, bool mixed, const uint8_t* record, int32_t expectedStep);
    void VerifyPointAddress(const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep);
    // Counts and reports a difference found by the check at line.
    void Expect(bool equal, int32_t line);

    OnBFormatConfigSet& m_formatConfig;
    uint32_t m_verificationFailures = 0;
    // Scratch of EncodeRangeOf (one range's record) and ExportEdges (one edge's records), kept for
    // their room: a range or edge took an allocation of its own.
    std::vector<uint8_t> m_rangeRecord;
    std::vector<uint8_t> m_edgeRecords;
};
