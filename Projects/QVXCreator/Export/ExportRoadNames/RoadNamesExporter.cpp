/*
 * Builds one packed road-name block per routing cluster and records where each block lies in the
 * output file. Run selects the clusters and loads the shared lookup tables; ExportCluster
 * assembles header, unit table, edge table, records and house numbers in one byte vector, reads
 * them back and gives them to a compression pipeline. Blocks reach the file later, in cluster
 * order, through WriteWaiting, and a callback then enters each section in the caller's map. The
 * cursors, the caches and the failure state are shared by these steps, and a failure stops the
 * clusters that follow.
 */
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporterCursors.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/Common/ExportZoneQuery.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace {

const char* const kRoadNamesExporterSource = "RoadNamesExporter";
const uint32_t kRoadNamesExporterStatisticsCode = 0x10000001;
// The edge table numbers records with 8 bits: a cluster holds at most 255 edges.
const size_t kMaxEdges = 255;
// Largest block position that a two-byte entry of the edge table, or the house-number offset in
// the header, can hold.
const uint32_t kLargestOffset = 0xFFFF;

// Puts the layer above the cluster number: layer 2 with cluster 5 gives 2 * 2097152 + 5 = 4194309.
// Keys stay distinct only while cluster numbers are below 2097152 (2 to the power 21), as a larger
// one would reach into the layer's bits.
uint32_t ClusterKey(const DbRoutingCluster& cluster)
{
    return (static_cast<uint32_t>(cluster.m_layer) << 21) | cluster.m_clusterNumber;
}

// DbString::TextsEqual, where a string shared by both lists is equal without reading it: road names
// alike mostly share their string records.
bool SameTexts(const dbArray<dbReference<DbString>>& first, const dbArray<dbReference<DbString>>& second)
{
    if (first.length() != second.length())
        return false;
    // The first pair of differing references hands both lists over to the text comparison, since
    // two separate records may still hold the same text. Two empty lists are equal.
    for (size_t i = 0; i < first.length(); ++i)
        if (first[i] != second[i])
            return DbString::TextsEqual(first, second);
    return true;
}

// DbRoadName::HasSameNames through SameTexts.
bool SameNames(const DbRoadName& first, const DbRoadName& second)
{
    // Signposts take no part here; CollectRoadNames compares them as the last step of its own
    // test.
    return SameTexts(first.m_officialNames, second.m_officialNames)
        && SameTexts(first.m_alternateNames, second.m_alternateNames)
        && SameTexts(first.m_routeNumberNames, second.m_routeNumberNames)
        && SameTexts(first.m_additionalInfo, second.m_additionalInfo);
}

} // namespace

// An entry made for an edge without a name has no record and yields one shared default-constructed
// one, so the record writer can be given a reference in either case.
const DbRoadName& RoadNamesExporter::RoadNameEntry::RoadName() const
{
    static const DbRoadName empty;
    return m_roadName != nullptr ? *m_roadName : empty;
}

RoadNamesExporter::RoadNamesExporter(OnBFormatConfigSet* formatConfig)
{
    m_formatConfigSet = formatConfig;
}

RoadNamesExporter::~RoadNamesExporter()
{
}

// The cursors are created on first use and live until Run drops them, at its end or after a
// database exception. Road name entries may point into tables held here, so they must not be used
// after that.
RoadNamesExporter::Cursors& RoadNamesExporter::Reading()
{
    if (!m_cursors)
        m_cursors.reset(new Cursors());
    return *m_cursors;
}

// Follows the unit to its administrative record and on to the area cluster, stopping at the first
// null reference. The two flags keep how far it got, which lets BuildSmallestUnitTable report
// which link was missing. The answer is remembered by record id, so units shared by many clusters
// are followed once per run.
const RoadNamesExporter::UnitArea& RoadNamesExporter::AreaOf(dbReference<DbSmallestUnit> unit)
{
    const auto known = m_unitAreas.find(unit.getOid());
    if (known != m_unitAreas.end())
        return known->second;
    Cursors& reading = Reading();
    const DbSmallestUnit& record = *reading.units.at(unit);
    UnitArea area;
    area.m_number = record.m_number;
    area.m_hasAdministrative = !record.m_administrative.isNull();
    if (area.m_hasAdministrative) {
        const dbReference<DbAdministrativeCluster> areaCluster
            = reading.areas.at(record.m_administrative)->m_administrativeCluster;
        area.m_hasAreaCluster = !areaCluster.isNull();
        if (area.m_hasAreaCluster)
            area.m_clusterId = reading.areaClusters.at(areaCluster)->m_clusterId;
    }
    return m_unitAreas.emplace(unit.getOid(), area).first->second;
}

// Works in two modes. While ExportCluster has m_keepStrings set, values are remembered by record
// id for the whole cluster. Otherwise the map is emptied on each call, and the returned reference
// is good only until the next call.
const RoadNamesExporter::StringValues& RoadNamesExporter::StringOf(dbReference<DbString> text)
{
    if (m_keepStrings) {
        const auto known = m_strings.find(text.getOid());
        if (known != m_strings.end())
            return known->second;
    } else {
        m_strings.clear();
    }
    const DbString& string = *Reading().strings.at(text);
    StringValues values;
    // The texts are converted into values of their own, so the result does not depend on where the
    // string cursor moves next.
    values.m_text = DbTextToZt(string.m_text);
    values.m_transliteration = DbTextToZt(string.m_transliteration);
    values.m_languageCode = string.m_languageCode;
    values.m_phonem = string.m_phonem;
    return m_strings.emplace(text.getOid(), std::move(values)).first->second;
}

ZtString RoadNamesExporter::DescribeCluster(const DbRoutingCluster& cluster)
{
    return DescribeCluster(cluster.m_clusterNumber, cluster.m_layer);
}

ZtString RoadNamesExporter::DescribeCluster(uint32_t number, uint32_t layer)
{
    return ZtString("road-name cluster of routing cluster %1 of layer %2").Argument(number).Argument(layer);
}

// A mismatch is counted and reported, but the caller carries on. ExportCluster compares the count
// before and after its read-back and fails the cluster if it has grown.
void RoadNamesExporter::Expect(bool equal, int32_t line)
{
    if (equal)
        return;
    m_verificationFailures++;
    AssertionFailed(kRoadNamesExporterSource, line);
}

// Nothing is returned: callers learn of a failure from the state kept by SetFailed. The map fills
// only as blocks are written, so after a failure it can hold the sections of the clusters that
// came before.
void RoadNamesExporter::Run(RoadNameReferenceMap& sections)
{
    if (m_file == nullptr)
        AssertionFailed(kRoadNamesExporterSource, 107);
    if (m_exportConfig == nullptr)
        AssertionFailed(kRoadNamesExporterSource, 108);
    if (m_file == nullptr || m_exportConfig == nullptr || m_formatConfigSet == nullptr) {
        SetFailed(ZtString("road names: no output file or configuration"));
        return;
    }
    Logger* logger = GetLogger();
    logger->Print(kRoadNamesExporterStatisticsCode, "Start RoadNames export...");
    // These answers serve all clusters of a run. Emptying them here keeps a later run from using
    // what an earlier one found.
    m_preferredUnits.clear();
    m_qualifyingUnits.clear();
    m_unitAreas.clear();
    try {
        dbCursor<DbRoutingCluster> clusters;
        const ZtByteArray query = ExportZoneQuery::Condition(m_zones, ZtString());
        // An empty condition means that no zone restricts the export, and the select without an
        // argument is used.
        const int32_t selected = query.GetSize() > 0 ? clusters.select(query.GetConstData()) : clusters.select();
        logger->Print(kRoadNamesExporterStatisticsCode, "Exporting %d routing clusters:", selected);
        ProgressXlog progress(kRoadNamesExporterStatisticsCode);
        progress.Start(selected, 10, 600);
        // The edges of other zones, if any, are read by id.
        if (m_givenEdges) {
            // The given table is moved from and its holder reset, so it serves one run; the next
            // run loads its own unless it is given another.
            Reading().edgeTable = std::move(*m_givenEdges);
            m_givenEdges.reset();
        } else {
            const ZtByteArray edgeQuery = ExportZoneQuery::Condition(m_zones, ZtString());
            Reading().edgeTable.Load(edgeQuery.GetSize() > 0 ? edgeQuery.GetConstData() : nullptr);
        }
        Reading().LoadStreetUnits();
        CompressionSupport::Pipeline pipeline;
        // While the pipeline is lent, m_pipeline is set and ExportCluster queues its blocks;
        // without one it writes them at once. Being declared after the pipeline, this object is
        // destroyed before it.
        const CompressionSupport::LentPipeline lent(m_pipeline, pipeline);
        for (int32_t i = 0; i < selected && !HasFailed(); i++) {
            // The select already stands on the first cluster, so the cursor advances only from the
            // second round on.
            if (i > 0 && clusters.next() == nullptr)
                break;
            const DbRoutingCluster cluster = *clusters;
            ExportCluster(cluster, sections);
            progress.SetText(ZtString("%1 clusters:").Argument(i + 1, 5));
            progress.Step(i, false);
        }
        // Some blocks are still waiting after the last cluster. Keeping none writes them out
        // before the pipeline leaves scope.
        WriteWaiting(0);
        m_cursors.reset();
    } catch (const dbException& error) {
        // The clusters waiting went with the pipeline, unwritten.
        m_cursors.reset();
        SetFailed(ZtString("road names: ") + ZtString(error.what()));
        return;
    }
    // The totals and the closing message are printed after a failed cluster too, because only the
    // loop ends early then. They are no sign of success; HasFailed is.
    logger->Print(kRoadNamesExporterStatisticsCode, "Multi Language Clusters : %d.", m_multiLanguageClusters);
    logger->Print(kRoadNamesExporterStatisticsCode, "Mono Language Clusters : %d.", m_monoLanguageClusters);
    logger->Print(kRoadNamesExporterStatisticsCode, "RouteNumber Language Code All Zero Clusters : %d of %d.",
        m_allZeroClusters, m_multiLanguageClusters + m_monoLanguageClusters);
    logger->Print(kRoadNamesExporterStatisticsCode, "Total Clusters size: %i.", m_totalSize);
    logger->Print(kRoadNamesExporterStatisticsCode, "RoadNames export finished.");
}

// With a pipeline lent by Run, true means that the block was accepted and nothing has failed so
// far, not that it is in the file. Without one, the block is written before the call returns.
bool RoadNamesExporter::ExportCluster(const DbRoutingCluster& cluster, RoadNameReferenceMap& sections)
{
    // The cluster's stored texts are kept while it is built and read back, and forgotten after.
    struct KeptStrings {
        explicit KeptStrings(RoadNamesExporter& exporter)
            : m_exporter(exporter)
        {
            m_exporter.m_strings.clear();
            m_exporter.m_keepStrings = true;
        }
        // Runs on the early returns as well and when a database exception passes through, so the
        // keeping mode ends with the cluster in each case.
        ~KeptStrings()
        {
            m_exporter.m_keepStrings = false;
            m_exporter.m_strings.clear();
        }
        RoadNamesExporter& m_exporter;
    } keptStrings(*this);

    OnBFormatConfigSet& set = *m_formatConfigSet;
    const uint32_t key = ClusterKey(cluster);
    const size_t edgeCount = cluster.m_routingEdges.size();
    if (edgeCount > kMaxEdges) {
        AssertionFailed(kRoadNamesExporterSource, 180);
        Fail(DescribeCluster(cluster) + ": more routing edges than its edge table numbers");
        return false;
    }
    const RegionalSettingsFI& settings = *RegionalSettingsManagerFI::GetInstance()->GetSettings(cluster.m_countryCode);

    // 1. The house numbers of the edges, read once for the export and the read-back.
    HouseNumberExporter houseNumbers(set);
    // Holds one element per routing edge, in the cluster's order. The names are taken from it by
    // position, and step 8 uses the same position to find an edge's record.
    std::vector<HouseNumberExporter::EdgeRanges> edgeRanges;
    HouseNumberExporter::ReadEdges(cluster, edgeRanges, Reading().edges, Reading().edgeTable);
    std::vector<uint8_t> houseNumberData;
    houseNumbers.ExportEdges(settings, edgeRanges, houseNumberData);

    // 2. The road names, shared between the edges that bear equal ones.
    std::vector<RoadNameEntry> names;
    std::vector<uint32_t> edgeToName;
    std::vector<dbReference<DbRoadName>> edgeNames;
    for (const HouseNumberExporter::EdgeRanges& edge : edgeRanges)
        edgeNames.push_back(edge.m_roadName);
    CollectRoadNames(edgeNames, names, edgeToName);

    // 3.-5. Header, smallest-unit table and the edge table, zeroed until the records are placed.
    std::vector<uint8_t> bytes;
    DecodedHeader header;
    BuildClusterHeader(cluster, settings, names, bytes, header);
    std::vector<dbReference<DbSmallestUnit>> units;
    std::vector<uint8_t> unitTable;
    BuildSmallestUnitTable(names, units, unitTable);
    bytes.insert(bytes.end(), unitTable.begin(), unitTable.end());
    // The edge table comes before the records it points to, so two bytes per edge are reserved now
    // and filled in step 8. With a 6-byte header, two units (14 bytes) and three edges, the table
    // starts at 20 and the first record at 26.
    const uint32_t edgeTable = static_cast<uint32_t>(bytes.size());
    bytes.resize(bytes.size() + 2 * edgeCount, 0);

    // 6. The records, in list order.
    std::vector<uint32_t> recordOffsets;
    for (const RoadNameEntry& entry : names) {
        std::vector<uint8_t> record;
        WriteRoadNameRecord(entry.RoadName(), entry.m_smallestUnit, units, header, key, record);
        // Offsets count from the start of the block and run parallel to the names, so an entry's
        // index also finds its record.
        recordOffsets.push_back(static_cast<uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // 7. The house numbers.
    const uint32_t houseNumberOffset = static_cast<uint32_t>(bytes.size());
    bytes.insert(bytes.end(), houseNumberData.begin(), houseNumberData.end());

    // Every record and the house numbers must be reachable through 16-bit offsets; a larger cluster
    // would point its edges at the wrong bytes.
    if (houseNumberOffset > kLargestOffset) {
        // The house numbers start behind the last record, so testing their offset covers the
        // records too. A start of 65535 still passes and 65536 does not. The block itself may be
        // longer, because only starting positions are stored.
        AssertionFailed(kRoadNamesExporterSource, 236);
        Fail(DescribeCluster(cluster)
            + ZtString(" does not fit its 16-bit record offsets (%1 bytes)").Argument(houseNumberOffset));
        return false;
    }
    // 8. The edge table and the house-number offset.
    for (size_t e = 0; e < edgeCount; e++) {
        const uint32_t position = edgeTable + static_cast<uint32_t>(2 * e);
        // Goes from edge to name entry to record. Edges that share an entry get the same offset,
        // which is how equal names are stored once.
        const uint32_t offset = recordOffsets[edgeToName[e]];
        BitMaskAccessor::Set16Bit(bytes.data(), position, offset);
        // Writing and reading go through different helpers, so this confirms that they agree on
        // position and byte order. A difference is only reported here and does not itself end the
        // export.
        if (OnBByteOrder::ReadU16(bytes.data() + position) != offset)
            AssertionFailed(kRoadNamesExporterSource, 237);
    }
    BitMaskAccessor::Set16Bit(bytes.data(), OnBStorageRoadNameCluster::kHouseNumberOffsetPosition, houseNumberOffset);

    // 9. Read back.
    const uint32_t failuresBefore = m_verificationFailures;
    // Both read-backs run before either result is looked at, so a house-number failure does not
    // hide what is wrong with the names.
    const bool houseNumbersRead = houseNumbers.VerifyEdges(settings, edgeRanges, bytes.data() + houseNumberOffset,
        static_cast<uint32_t>(bytes.size() - houseNumberOffset));
    const bool namesRead = VerifyCluster(cluster, settings, bytes, names, edgeToName, units);
    if (!houseNumbersRead || !namesRead || m_verificationFailures != failuresBefore) {
        Fail(DescribeCluster(cluster) + " does not read back as the database holds it");
        return false;
    }

    // 10. Compressed while the next clusters are built, then proved and written in their order.
    RoadNameReferenceMap* into = &sections;
    const uint32_t number = cluster.m_clusterNumber;
    const uint32_t layer = cluster.m_layer;
    // May run after ExportCluster has returned, when the block's turn to be written comes. It
    // therefore holds the number and layer by value instead of referring to the cluster. The map
    // is held by address and must live until the last waiting block is written.
    auto written = [this, into, key, number, layer](const uint32_t* offset, uint32_t stored) {
        if (offset == nullptr) {
            // SetFailed is used here and not Fail, because this code runs from within WriteWaiting
            // and Fail would enter that again.
            SetFailed(DescribeCluster(number, layer) + ": no file position within the format's 32-bit offsets");
            return false;
        }
        if (stored == 0) {
            AssertionFailed(kRoadNamesExporterSource, 1036);
            SetFailed(DescribeCluster(number, layer) + " does not compress and read back");
            return false;
        }
        (*into)[key] = QVXSection(*offset, stored, 1);
        m_totalSize += static_cast<int32_t>(stored);
        return true;
    };
    if (m_pipeline == nullptr) {
        // Outside Run: written at once.
        CompressionSupport::Pipeline direct(false);
        // WriteWaiting reaches the pipeline through m_pipeline, so the local one has to be lent
        // first. Otherwise the call below would find none and return without writing.
        const CompressionSupport::LentPipeline lent(m_pipeline, direct);
        direct.Give(bytes.data(), static_cast<uint32_t>(bytes.size()), written);
        return WriteWaiting(0);
    }
    m_pipeline->Give(bytes.data(), static_cast<uint32_t>(bytes.size()), written);
    // Lets up to kAhead blocks wait while the next clusters are built, which also limits how many
    // are held in memory.
    return WriteWaiting(CompressionSupport::Pipeline::kAhead);
}

// Writes waiting blocks until no more than the given number remain. The result tells whether the
// export is still free of failures, not whether this call wrote something. Without a pipeline
// nothing can be waiting.
bool RoadNamesExporter::WriteWaiting(size_t keep)
{
    if (m_pipeline == nullptr)
        return !HasFailed();
    if (HasFailed()) {
        // A failed block ends the block: what waits behind it is not written.
        m_pipeline->Drop();
        return false;
    }
    // The lambda supplies a block's offset from the file's current position. If the position
    // cannot be read or exceeds 32 bits it returns false, so an offset is never cut down to a
    // wrong but plausible value.
    m_pipeline->WriteUntil(keep, m_file, [this](uint32_t& offset) {
        uint64_t position = 0;
        if (m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull)
            return false;
        offset = static_cast<uint32_t>(position);
        return true;
    });
    return !HasFailed();
}

void RoadNamesExporter::Fail(const ZtString& what)
{
    // The clusters before this one come first: a failure among them is the block's failure, as
    // when each cluster was written before the next was built.
    WriteWaiting(0);
    SetFailed(what);
}

// For callers that have not read the edges yet: it fetches the name references in the cluster's
// edge order, so positions in edgeToName match those in m_routingEdges. ExportCluster has the
// references already and uses the other overload.
void RoadNamesExporter::CollectRoadNames(
    const DbRoutingCluster& cluster, std::vector<RoadNameEntry>& names, std::vector<uint32_t>& edgeToName)
{
    std::vector<dbReference<DbRoadName>> edgeNames;
    dbCursor<DbRoutingEdge>& edges = Reading().edges;
    for (size_t e = 0; e < cluster.m_routingEdges.size(); e++)
        edgeNames.push_back(edges.at(cluster.m_routingEdges[e])->m_roadName);
    CollectRoadNames(edgeNames, names, edgeToName);
}

// Produces one entry per distinct name and one entry index per edge. A null reference gets a new
// empty entry each time, so edges with A, null, A, null give the entries A, empty, empty and the
// indices 0, 1, 0, 2.
void RoadNamesExporter::CollectRoadNames(const std::vector<dbReference<DbRoadName>>& edgeNames,
    std::vector<RoadNameEntry>& names, std::vector<uint32_t>& edgeToName)
{
    // The names of the entries stay in the table until the next cluster's names are collected.
    Reading().CoverRoadNames(edgeNames);
    names.clear();
    edgeToName.clear();
    // What decides equality cheaply: the record itself, and the list lengths and first official
    // name, which equal road names share. Only names alike in these are compared in full.
    // bench/road_name_block, 120 clusters of 90 edges: 717 ms -> 378 ms; reading each edge once
    // for house numbers and names then took it to 233 ms.
    // The hash of both picks the entries a new name is compared with.
    struct Outline {
        size_t lengths[5];
        ZtString firstName;
        size_t hash;
    };
    auto outlineOf = [&](const DbRoadName& roadName) {
        Outline outline { { roadName.m_officialNames.size(), roadName.m_alternateNames.size(),
                              roadName.m_routeNumberNames.size(), roadName.m_additionalInfo.size(),
                              roadName.m_signpostInfos.size() },
            ZtString(), 0 };
        if (!roadName.m_officialNames.empty())
            outline.firstName = StringOf(roadName.m_officialNames[0]).m_text;
        // The hash only preselects. Names whose hashes collide still go through the full
        // comparison, so a collision costs time but cannot merge different names.
        size_t hash = std::hash<std::u16string_view>()(
            std::u16string_view(outline.firstName.ToUtf16(), static_cast<size_t>(outline.firstName.GetLength())));
        for (size_t length : outline.lengths)
            hash = hash * 31 + length;
        outline.hash = hash;
        return outline;
    };
    std::vector<Outline> outlines;
    // The non-empty entries of each outline hash, in ascending order: a new name is compared only
    // with these, the first equal one taken as a scan of all entries would take it.
    std::unordered_map<size_t, std::vector<uint32_t>> entriesOfHash;
    // The entry of each road name record met: the first entry equal to a record is the one made
    // for it or one it matched, so a record met again needs neither reading nor comparing.
    std::unordered_map<oid_t, uint32_t> entryOf;
    for (const dbReference<DbRoadName>& reference : edgeNames) {
        if (reference.isNull()) {
            edgeToName.push_back(static_cast<uint32_t>(names.size()));
            names.push_back(RoadNameEntry());
            // Keeps the outlines parallel to the names. No hash list receives this index, so an
            // empty entry is never matched by a real name.
            outlines.push_back(Outline());
            continue;
        }
        const auto met = entryOf.find(reference.getOid());
        if (met != entryOf.end()) {
            edgeToName.push_back(met->second);
            continue;
        }
        // The table's or the cursor's record, copied only into a new entry: the cursor reads
        // nothing else before the next edge.
        const DbRoadName& roadName = Reading().RoadName(reference);
        const Outline outline = outlineOf(roadName);
        // The name's preferred unit, looked up once however many entries it is compared with.
        bool unitKnown = false;
        dbReference<DbSmallestUnit> unit;
        const auto preferredUnit = [&]() {
            if (!unitKnown) {
                unit = PreferredUnitOf(reference);
                unitKnown = true;
            }
            return unit;
        };
        // The number of entries stands for "no match yet", and it is also the index a new entry
        // will get. That is why the lines after the search can use it in both cases.
        size_t found = names.size();
        std::vector<uint32_t>& alike = entriesOfHash[outline.hash];
        // Equality as DbRoadName::operator== decides it, with the preferred units of the entries
        // known.
        for (size_t k = 0; k < alike.size() && found == names.size(); k++) {
            const size_t i = alike[k];
            const Outline& other = outlines[i];
            // The chain stops at the first difference. The preferred unit is looked up and the
            // signposts are compared only for names whose lengths, first name and other texts
            // already agree.
            if (std::equal(std::begin(other.lengths), std::end(other.lengths), std::begin(outline.lengths))
                && other.firstName == outline.firstName && SameNames(names[i].RoadName(), roadName)
                && names[i].m_smallestUnit == preferredUnit() && names[i].RoadName().HasSameSignpostsAndTypes(roadName))
                found = i;
        }
        if (found == names.size()) {
            alike.push_back(static_cast<uint32_t>(found));
            RoadNameEntry entry;
            entry.m_empty = false;
            // A record in the table stays in place and can be pointed to. One read through the
            // cursor would be replaced by a later read, so the entry owns a copy; it lives on the
            // heap, and its address holds when the entry is moved into the list or the list grows.
            if (Reading().RoadNameIndex(reference) >= 0) {
                entry.m_roadName = &roadName;
            } else {
                entry.m_own.reset(new DbRoadName(roadName));
                entry.m_roadName = entry.m_own.get();
            }
            entry.m_smallestUnit = preferredUnit();
            names.push_back(std::move(entry));
            outlines.push_back(outline);
        }
        // Done for matched and new names alike, so the next edge with this record takes the short
        // way above.
        entryOf.emplace(reference.getOid(), static_cast<uint32_t>(found));
        edgeToName.push_back(static_cast<uint32_t>(found));
    }
}

// Finds the unit in one of two ways. A name outside the loaded table is read through a cursor and
// its answer kept by record id. A name in the table is searched with the lists loaded for it, and
// its answer is kept in arrays that share the table's index.
dbReference<DbSmallestUnit> RoadNamesExporter::PreferredUnitOf(dbReference<DbRoadName> roadName)
{
    Cursors& reading = Reading();
    const ptrdiff_t index = reading.RoadNameIndex(roadName);
    if (index < 0) {
        const auto known = m_preferredUnits.find(roadName.getOid());
        if (known != m_preferredUnits.end())
            return known->second;
        dbReference<DbSmallestUnit> unit;
        reading.roadNameUnits.at(roadName)->FindPreferredSmallestUnit(unit, m_qualifyingUnits);
        m_preferredUnits.emplace(roadName.getOid(), unit);
        return unit;
    }
    const size_t at = static_cast<size_t>(index);
    // A null unit is a possible answer too, so a separate flag tells a finished search from one
    // not yet made.
    if (reading.roadNamePreferredKnown[at] != 0)
        return reading.roadNamePreferred[at];
    // The search reads only the streets' units, or without streets the name's units; lent to a
    // record for the call. The streets' units are given as its units, the null ones left out: the
    // search passes over those, and takes the first other one where none qualifies.
    dbReference<DbSmallestUnit> unit;
    DbRoadName& lists = reading.preferredSearch;
    const dbArray<dbReference<DbStreet>>& streets = reading.roadNameStreets[at];
    if (streets.empty()) {
        // The list is exchanged instead of copied. The second swap has to follow the search, or
        // the table would be left without this name's units.
        std::swap(lists.m_smallestUnits, reading.roadNameUnitLists[at]);
        lists.FindPreferredSmallestUnit(unit, m_qualifyingUnits);
        std::swap(lists.m_smallestUnits, reading.roadNameUnitLists[at]);
    } else {
        // The search record is reused from name to name, so the units of the previous search are
        // removed before this name's are added.
        lists.m_smallestUnits.resize(0);
        for (const dbReference<DbStreet>& street : streets) {
            const dbReference<DbSmallestUnit> candidate = reading.StreetUnit(street);
            if (!candidate.isNull())
                lists.m_smallestUnits.append(candidate);
        }
        lists.FindPreferredSmallestUnit(unit, m_qualifyingUnits);
    }
    reading.roadNamePreferred[at] = unit;
    reading.roadNamePreferredKnown[at] = 1;
    return unit;
}

// The cluster language comes in as a default and is replaced by that of the first text that
// counts; without such a text the default stays. Later texts are compared with it: languages 3, 3,
// 5 give cluster language 3 and set multiLanguage.
void RoadNamesExporter::AnalyseLanguages(const std::vector<RoadNameEntry>& names, uint8_t& clusterLanguage,
    bool& multiLanguage, bool& somePhoneme, bool& phonemeLanguage, bool& allRouteNumbersZero)
{
    multiLanguage = somePhoneme = phonemeLanguage = false;
    // Stays true when the cluster has no route numbers at all, and BuildClusterHeader then counts
    // it among the all-zero clusters.
    allRouteNumbersZero = true;
    bool someRouteNumberZero = false;
    bool firstMet = false;
    dbCursor<DbPhonemData>& phonemes = Reading().phonemes;
    auto phoneme = [&](const StringValues& string) {
        if (string.m_phonem.isNull())
            return;
        somePhoneme = true;
        if (phonemes.at(string.m_phonem)->m_languageCode != clusterLanguage)
            phonemeLanguage = true;
    };
    auto name = [&](dbReference<DbString> reference, bool withTransliteration) {
        const StringValues& string = StringOf(reference);
        if (!firstMet)
            clusterLanguage = string.m_languageCode;
        firstMet = true;
        if (string.m_languageCode != clusterLanguage)
            multiLanguage = true;
        // A transliteration makes the cluster multi-language even if the languages agree. The
        // signpost calls pass false, so a transliteration there has no such effect.
        if (withTransliteration && !string.m_transliteration.IsEmpty())
            multiLanguage = true;
        // Comes last because the phoneme's language is compared with the cluster language, which
        // the lines above may just have set.
        phoneme(string);
    };
    for (const RoadNameEntry& entry : names) {
        if (entry.m_empty)
            continue;
        const DbRoadName& roadName = entry.RoadName();
        for (size_t i = 0; i < roadName.m_officialNames.size(); i++)
            name(roadName.m_officialNames[i], true);
        for (size_t i = 0; i < roadName.m_alternateNames.size(); i++)
            name(roadName.m_alternateNames[i], true);
        for (size_t s = 0; s < roadName.m_signpostInfos.size(); s++) {
            const DbSignpostInfo& signpost = roadName.m_signpostInfos[s];
            for (size_t i = 0; i < signpost.m_signpostStrings.size(); i++)
                name(signpost.m_signpostStrings[i], false);
        }
        for (size_t i = 0; i < roadName.m_routeNumberNames.size(); i++) {
            const StringValues& string = StringOf(roadName.m_routeNumberNames[i]);
            // Language 0 neither sets the cluster language nor differs from it. It is only noted
            // here, because its effect depends on the other route numbers and is settled after the
            // loop.
            if (string.m_languageCode == 0) {
                someRouteNumberZero = true;
            } else {
                allRouteNumbersZero = false;
                if (!firstMet)
                    clusterLanguage = string.m_languageCode;
                firstMet = true;
                if (string.m_languageCode != clusterLanguage)
                    multiLanguage = true;
            }
            phoneme(string);
        }
    }
    // Route numbers of language 0 beside ones with a language need the language byte.
    if (!allRouteNumbersZero && someRouteNumberZero)
        multiLanguage = true;
}

// Fills the header from the language analysis and then decodes those same bytes. The records are
// written with the decoded result, so they follow what the stored header says.
void RoadNamesExporter::BuildClusterHeader(const DbRoutingCluster& cluster, const RegionalSettingsFI& settings,
    const std::vector<RoadNameEntry>& names, std::vector<uint8_t>& header, DecodedHeader& decoded)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    header.assign(set.GetRoadNameConfig()->m_areaTableCountOffset, 0);
    // The assignments below reach header[4] whatever size is configured, so a shorter header is
    // reported and widened first.
    if (header.size() < 6) {
        AssertionFailed(kRoadNamesExporterSource, 300);
        header.resize(6, 0);
    }
    uint8_t clusterLanguage = static_cast<uint8_t>(settings.GetLanguageCode());
    bool multiLanguage = false, somePhoneme = false, phonemeLanguage = false, allZero = true;
    AnalyseLanguages(names, clusterLanguage, multiLanguage, somePhoneme, phonemeLanguage, allZero);
    (multiLanguage ? m_multiLanguageClusters : m_monoLanguageClusters)++;
    if (allZero)
        m_allZeroClusters++;

    header[0] = cluster.m_countryCode;
    BitMaskAccessor::SetBitField(multiLanguage ? 1 : 0, header.data(), 0, 1, 3);
    BitMaskAccessor::SetBitField(somePhoneme ? 1 : 0, header.data(), 2, 1, 3);
    BitMaskAccessor::SetBitField(static_cast<uint32_t>(settings.GetNameScheme()), header.data(), 3, 2, 3);
    header[4] = clusterLanguage;
    OnBStorageRoadNameCluster::SetPhonemeLanguageFlag(header.data(), set, phonemeLanguage);
    OnBStorageRoadNameCluster::SetRouteNumberLanguageFlag(header.data(), set, allZero);
    OnBStorageRoadNameCluster::Decode(header.data(), set, decoded);
}

// Lists each unit once, in the order in which the names first use it; empty entries and names
// without a unit add nothing. Row i of the table belongs to units[i], so the two must stay in
// step.
void RoadNamesExporter::BuildSmallestUnitTable(const std::vector<RoadNameEntry>& names,
    std::vector<dbReference<DbSmallestUnit>>& units, std::vector<uint8_t>& table)
{
    units.clear();
    for (const RoadNameEntry& entry : names) {
        if (entry.m_empty || entry.m_smallestUnit.isNull())
            continue;
        if (std::find(units.begin(), units.end(), entry.m_smallestUnit) == units.end())
            units.push_back(entry.m_smallestUnit);
    }
    if (units.size() > 0xFFFF)
        AssertionFailed(kRoadNamesExporterSource, 850);
    // Two bytes of count, four per unit and four more that stay zero; without units only the count
    // is written. Two units take 4 * 2 + 6 = 14 bytes, with rows at 2 and 6.
    table.assign(units.empty() ? 2 : 4 * units.size() + 6, 0);
    BitMaskAccessor::Set16Bit(table.data(), 0, units.size());
    for (size_t i = 0; i < units.size(); i++) {
        const UnitArea& area = AreaOf(units[i]);
        // A missing number or area is reported, but the row is still written with what AreaOf
        // found, and the loop goes on.
        if (area.m_number == -1)
            AssertionFailed(kRoadNamesExporterSource, 861);
        if (!area.m_hasAdministrative)
            AssertionFailed(kRoadNamesExporterSource, 864);
        else if (!area.m_hasAreaCluster)
            AssertionFailed(kRoadNamesExporterSource, 866);
        // The low 16 bits of the area cluster id go above the unit number: id 0x12 and number 5
        // give 0x00120005. The number has to fit 16 bits, or it would spill into the id's half.
        OnBByteOrder::WriteU32(
            table.data() + 2 + 4 * i, ((area.m_clusterId & 0xFFFF) << 16) | static_cast<uint32_t>(area.m_number));
    }
}
