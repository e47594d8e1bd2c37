#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCluster.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace CompressionSupport {
class Pipeline;
}
class DbPhonemData;
class DbRoutingCluster;
class DbSmallestUnit;
class ExportConfig;
class OnBStorageRoadName;
class RegionalSettingsFI;
struct OnBDecodedName;

// Writes the road-name block: one road-name cluster per routing cluster of the file's export
// zones, each built in memory, read back and compared with the cluster database, LZMA-compressed
// and appended to the output file. The file section of every cluster goes into the caller's map
// under the routing-cluster key ((layer << 21) | cluster number); the routing export stores it with
// its routing cluster.
//
// Road-name cluster (key 31 = 6 bytes of header, OnBStorageRoadNameCluster):
//
//   0       header (country, house-number offset, flags, cluster language)
//   6       area table: n (u16), n entries (administrative cluster id & 0xFFFF) << 16 | the smallest
//           unit's number (u32), 4 zero bytes when n > 0
//   T       one u16 per routing edge, in edge order: the offset of its road-name record
//           (T = 6 + (n > 0 ? 4n + 6 : 2))
//   ...     the road-name records (OnBStorageRoadNameWriter's part flags; one record per distinct
//           road name, a record of its own for each unnamed edge)
//   ...     the house-number data of the edges (HouseNumberExporter)
//
// Error channel: broken expectations go to the assertion handler; a cluster that cannot be held by
// its 16-bit offsets, that does not read back as the database says, or that does not compress and
// read back, fails the block (SetFailed), and the output file with it. Database errors fail the
// block as well.
class RoadNamesExporter : public BlockExporterBase {
public:
    typedef OnBStorageRoadNameCluster::DecodedHeader DecodedHeader;

    // A road name of a cluster's list: an unnamed edge's entry stays empty and is never shared.
    struct RoadNameEntry {
        bool m_empty = true;
        // The road name, an empty one for an empty entry: a name of the table read before the first
        // cluster is not copied into each cluster's entries (every entry took three copies of its
        // lists), only one read by id is.
        const DbRoadName& RoadName() const;
        const DbRoadName* m_roadName = nullptr; // the table's, or m_own
        std::unique_ptr<const DbRoadName> m_own;
        dbReference<DbSmallestUnit> m_smallestUnit; // its preferred smallest unit, or null
    };
    // The signposts of a road name gathered into one list of texts and attributes.
    struct CollectedSignpost {
        uint32_t m_firstString = 0;
        uint32_t m_stringCount = 0;
        bool m_direction = false;
        bool m_outside = false; // a from-edge lies in another routing cluster
        std::vector<uint32_t> m_fromEdges; // output ids
    };
    struct CollectedSignposts {
        std::vector<dbReference<DbString>> m_strings;
        std::vector<DbSignpostAttribute> m_attributes;
        std::vector<CollectedSignpost> m_signposts;
    };
    struct RouteNumbers {
        std::vector<dbReference<DbString>> m_names;
        std::vector<uint8_t> m_types;
        std::vector<uint8_t> m_directions;
    };

    explicit RoadNamesExporter(OnBFormatConfigSet* formatConfig);
    ~RoadNamesExporter() override;

    // Not owned; set before Run.
    void SetExportConfig(const ExportConfig* config) { m_exportConfig = config; }
    // The edge table of the export zones' routing edges, read already (the routing block's select
    // fills it); the next Run takes it instead of reading the edges itself.
    void UseEdgeTable(std::unique_ptr<HouseNumberExporter::EdgeTable> table) { m_givenEdges = std::move(table); }

    // Exports every routing cluster of the export zones (all clusters without zones) and fills the
    // map of road-name cluster sections.
    virtual void Run(RoadNameReferenceMap& sections);
    // Builds and verifies the road-name cluster of one routing cluster and hands it to Run's
    // pipeline, which writes it after the clusters before it (outside Run it is written at once);
    // false when the block failed.
    bool ExportCluster(const DbRoutingCluster& cluster, RoadNameReferenceMap& sections);

    // The statistics of a run.
    int32_t GetTotalClusterSize() const { return m_totalSize; }
    int32_t GetMonoLanguageClusters() const { return m_monoLanguageClusters; }
    int32_t GetMultiLanguageClusters() const { return m_multiLanguageClusters; }
    int32_t GetAllZeroRouteNumberClusters() const { return m_allZeroClusters; }

    // --- One cluster, step by step ---

    // The road-name list and, per edge, the index of its entry. The entries of the list collected
    // before may point into the road names read for it, which this call may replace.
    void CollectRoadNames(
        const DbRoutingCluster& cluster, std::vector<RoadNameEntry>& names, std::vector<uint32_t>& edgeToName);
    // The same from the edges' road names (null for an unnamed edge), in edge order.
    void CollectRoadNames(const std::vector<dbReference<DbRoadName>>& edgeNames, std::vector<RoadNameEntry>& names,
        std::vector<uint32_t>& edgeToName);
    // The 6 header bytes of the cluster's names, decoded again into decoded; counts the cluster.
    void BuildClusterHeader(const DbRoutingCluster& cluster, const RegionalSettingsFI& settings,
        const std::vector<RoadNameEntry>& names, std::vector<uint8_t>& header, DecodedHeader& decoded);
    // The language flags of the names (see BuildClusterHeader).
    void AnalyseLanguages(const std::vector<RoadNameEntry>& names, uint8_t& clusterLanguage, bool& multiLanguage,
        bool& somePhoneme, bool& phonemeLanguage, bool& allRouteNumbersZero);
    // The preferred smallest units of the names, each once, and the table's bytes.
    void BuildSmallestUnitTable(const std::vector<RoadNameEntry>& names,
        std::vector<dbReference<DbSmallestUnit>>& units, std::vector<uint8_t>& table);

    // --- Records ---

    // The record of a road name (an empty DbRoadName for an unnamed edge); out is replaced.
    void WriteRoadNameRecord(const DbRoadName& roadName, const std::vector<dbReference<DbSmallestUnit>>& units,
        const DecodedHeader& header, uint32_t clusterKey, std::vector<uint8_t>& out);
    // The same with the road name's preferred smallest unit found already.
    void WriteRoadNameRecord(const DbRoadName& roadName, dbReference<DbSmallestUnit> preferredUnit,
        const std::vector<dbReference<DbSmallestUnit>>& units, const DecodedHeader& header, uint32_t clusterKey,
        std::vector<uint8_t>& out);
    // Appends a name list (count byte, prefix, names) to out; returns the bytes written.
    uint32_t WriteNameList(const std::vector<dbReference<DbString>>& names, const std::vector<uint8_t>& prefix,
        const DecodedHeader& header, bool transliterations, std::vector<uint8_t>& out);
    // Appends one name entry and, when asked for and present, its transliteration entry; adds the
    // entries to count. Returns the bytes written.
    uint32_t WriteName(dbReference<DbString> name, const DecodedHeader& header, uint32_t& count, bool transliterations,
        std::vector<uint8_t>& out);
    // The route numbers of a road name in ascending type order (an exchange sort, as the reader
    // expects them).
    static void SortRouteNumbers(const DbRoadName& roadName, RouteNumbers& numbers);
    // One type entry (key 33 bytes) per route number.
    void BuildRouteNumberTypes(const RouteNumbers& numbers, std::vector<uint8_t>& entries);
    void CollectSignposts(const DbRoadName& roadName, uint32_t clusterKey, CollectedSignposts& signposts);
    // The signpost list's prefix: the text attributes, then each signpost's head, range and from-edges.
    void BuildSignpostData(const CollectedSignposts& signposts, std::vector<uint8_t>& prefix);

    // --- Read-back ---

    // Compares every edge's decoded road name and the house numbers with the database; false, with
    // each difference reported, when anything differs.
    bool VerifyCluster(const DbRoutingCluster& cluster, const RegionalSettingsFI& settings,
        const std::vector<uint8_t>& bytes, const std::vector<RoadNameEntry>& names,
        const std::vector<uint32_t>& edgeToName, const std::vector<dbReference<DbSmallestUnit>>& units);

private:
    struct Cursors;
    // The cursors of the export, made at first use and kept from cluster to cluster (each finds its
    // table and its fields once); Run drops them at its end.
    Cursors& Reading();
    // The fields of a stored text that the records use, its texts made once.
    struct StringValues {
        ZtString m_text;
        ZtString m_transliteration;
        uint8_t m_languageCode = 255;
        dbReference<DbPhonemData> m_phonem;
    };
    // The values of a stored text. Within ExportCluster they are kept for the cluster (the header,
    // the records and the read-back each meet its names), else read afresh; the reference is valid
    // until the next call outside ExportCluster.
    const StringValues& StringOf(dbReference<DbString> text);

    // What the area table says of a smallest unit: its number and its administrative cluster's id
    // (0 without one), read once for the export's tables and read-back; whether it has an area and
    // the area a cluster, for the table's reports.
    struct UnitArea {
        int32_t m_number = -1;
        uint32_t m_clusterId = 0;
        bool m_hasAdministrative = false;
        bool m_hasAreaCluster = false;
    };
    const UnitArea& AreaOf(dbReference<DbSmallestUnit> unit);

    // Writes the oldest clusters waiting until keep are left, each proved and its section put into
    // the map ExportCluster was given; on a failure drops the rest. False when the block failed.
    bool WriteWaiting(size_t keep);
    // Fails the block on the current cluster, after the clusters before it are written.
    void Fail(const ZtString& what);
    // Counts and reports a difference found by the check at line.
    void Expect(bool equal, int32_t line);
    void VerifyRoadName(OnBStorageRoadName& reader, const std::vector<uint8_t>& bytes, uint32_t roadNameId,
        const RoadNameEntry& entry, const DecodedHeader& header, uint32_t clusterKey);
    void VerifyNameList(OnBStorageRoadName& reader, int32_t list, const dbArray<dbReference<DbString>>& names,
        const DecodedHeader& header);
    // phonem: the name's phoneme record, null for none and for an entry that has no phoneme of its
    // own (a transliteration).
    void VerifyPhoneme(const OnBDecodedName& decoded, dbReference<DbPhonemData> phonem, const DecodedHeader& header);
    // A text for the logs.
    static ZtString DescribeCluster(const DbRoutingCluster& cluster);
    static ZtString DescribeCluster(uint32_t number, uint32_t layer);
    // The preferred smallest unit of a stored road name (DbRoadName::FindPreferredSmallestUnit), found
    // once for the export: a name borne by many streets is met in many clusters, and the search walks
    // its streets.
    dbReference<DbSmallestUnit> PreferredUnitOf(dbReference<DbRoadName> roadName);

    const ExportConfig* m_exportConfig = nullptr;
    // Run's pipeline while it runs (or ExportCluster's own outside Run); each cluster waiting in it
    // carries its section's key and map.
    CompressionSupport::Pipeline* m_pipeline = nullptr;
    int32_t m_totalSize = 0;
    int32_t m_monoLanguageClusters = 0;
    int32_t m_multiLanguageClusters = 0;
    int32_t m_allZeroClusters = 0;
    uint32_t m_verificationFailures = 0;
    // The output ids of the signposts' from-edges met so far (reading one takes its edge and cluster).
    std::unordered_map<uint32_t, uint32_t> m_targetIds;
    // The preferred smallest units found so far of the road names outside the table read before
    // the first cluster (those of the table are kept beside it), by road name; the database does
    // not change while the file is written.
    std::unordered_map<oid_t, dbReference<DbSmallestUnit>> m_preferredUnits;
    // By smallest unit, whether its area lets it stand for a road name (FindPreferredSmallestUnit).
    std::unordered_map<oid_t, bool> m_qualifyingUnits;
    std::unordered_map<oid_t, UnitArea> m_unitAreas;
    // The stored texts of the cluster being exported (ExportCluster keeps them while it runs).
    bool m_keepStrings = false;
    std::unordered_map<oid_t, StringValues> m_strings;
    std::unique_ptr<Cursors> m_cursors;
    std::unique_ptr<HouseNumberExporter::EdgeTable> m_givenEdges; // of UseEdgeTable
};
