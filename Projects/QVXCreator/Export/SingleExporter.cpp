/*
 * Writes one QVX file: header and index block at the front, data blocks in a fixed order, then the
 * serialized metadata. Export builds the metadata and the format configuration parsed back from
 * it, opens a temporary file and hands over to WriteFile, which runs a first index pass, the data
 * blocks and a second index pass, then rewrites the front of the file with values known only by
 * then. The block exporters borrow the file and other members of this class through plain
 * pointers, so they must be gone before Export releases the file. Errors do not unwind: Fail keeps
 * the first one, later data blocks are skipped, and Export discards the temporary file.
 */
#include "Projects/QVXCreator/Export/SingleExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/Common/CondensedOffsetArrayExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportMap/MapDrawingExporter.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNameConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceExporter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternExporter.h"
#include "Projects/QVXCreator/Export/ExportTMC/SharedConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Carries the opening lines of an export in the log; the failures logged here go out with
// kFileErrorCode.
const uint32_t kErrorCode = 0x10000001;
const uint32_t kStepCode = 0x10000002;
// Verification errors; the failure of a file is also a user message (0x1000), shown on the console.
const uint32_t kFileErrorCode = 0x10001080;
// Passed to AssertionFailed with a number that tells the call sites apart.
const char* const kSource = "SingleExporter";
// 4294967295, the last position a 32-bit offset can hold. Position fails above it, so the block
// starts can be cast to uint32_t without loss as long as m_failed is unset.
const uint64_t kLargestOffset = 0xFFFFFFFFull;

// Copies the bytes with their explicit length, so the result stays valid after the byte array is
// gone and can be handed on as c_str() within a log call.
std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

SingleExporter::SingleExporter(const ZtString& clusterDbFileName)
    : m_countries(10, 17)
    , m_clusterDbFileName(clusterDbFileName)
{
}

SingleExporter::~SingleExporter()
{
}

// The exporter comes back bare: CreateBlockExporters must lend it the file, zones, format
// configuration and index block before its first use. The same holds for the map, POI and traffic
// pattern exporters below.
std::unique_ptr<RoutingGuidanceExporter> SingleExporter::CreateRoutingGuidanceExporter()
{
    return std::unique_ptr<RoutingGuidanceExporter>(new RoutingGuidanceExporter());
}

std::unique_ptr<MapDrawingExporter> SingleExporter::CreateMapDrawingExporter()
{
    return std::unique_ptr<MapDrawingExporter>(new MapDrawingExporter());
}

std::unique_ptr<POIExporter> SingleExporter::CreatePOIExporter()
{
    return std::unique_ptr<POIExporter>(new POIExporter());
}

std::unique_ptr<TrafficPatternExporter> SingleExporter::CreateTrafficPatternExporter()
{
    return std::unique_ptr<TrafficPatternExporter>(new TrafficPatternExporter());
}

std::unique_ptr<RoadNamesExporter> SingleExporter::CreateRoadNamesExporter()
{
    return std::unique_ptr<RoadNamesExporter>(new RoadNamesExporter(&m_formatConfig));
}

// Passes m_config as it stands, so this may be called only after Export has set it. The country
// table is the one WriteWorldClusterBlock turns into records later.
std::unique_ptr<GeocodingExporter> SingleExporter::CreateGeocodingExporter()
{
    return std::unique_ptr<GeocodingExporter>(new GeocodingExporter(&m_formatConfig, m_config, &m_countries));
}

std::unique_ptr<TMCExporter> SingleExporter::CreateTMCExporter()
{
    return std::unique_ptr<TMCExporter>(new TMCExporter(&m_formatConfig, &m_countries));
}

std::unique_ptr<WorldCountryExporter> SingleExporter::CreateWorldCountryExporter()
{
    return std::unique_ptr<WorldCountryExporter>(new WorldCountryExporter());
}

// Searches the whole path, so a folder name counts as well as the file name, and the first match
// wins. 255 means no match, because 0 is itself a supplier.
uint32_t SingleExporter::TrafficPatternSupplierOf(const ZtString& path)
{
    if (path.Contains(ZtString("TrafficPattern_Navteq")))
        return 0;
    if (path.Contains(ZtString("TrafficPattern_T-Systems")))
        return 11;
    if (path.Contains(ZtString("TrafficPattern_Norvane")))
        return 12;
    return 255;
}

// Takes the errno of the failed call. Callers clear errno beforehand, so 0 means no reason was
// given, and the plain text avoids the misleading strerror(0).
ZtString SingleExporter::WriteErrorText(int error)
{
    // A full disk is told as such: "write error" alone sends the user looking for a fault.
    if (error == 0)
        return ZtString("write error");
    return ZtString("write error: ") + ZtString::FromUtf8(std::strerror(error));
}

// Only the first text is kept, since later failures are often consequences of it: a short write
// followed by a failed seek is still reported as the write error. m_failed stays set and stops the
// remaining data blocks and the commit.
void SingleExporter::Fail(const ZtString& what)
{
    if (!m_failed)
        m_failure = what;
    m_failed = true;
}

// Carries an exporter's own failure over to the whole run. Checking the same exporter repeatedly
// does no harm, as Fail keeps the first text.
void SingleExporter::CheckExporter(const BlockExporterBase* exporter)
{
    if (exporter != nullptr && exporter->HasFailed())
        Fail(exporter->GetFailure());
}

// Tells whether a sub export would hold anything, before a file is created for it. A test counts
// only if its option is on and the database has matching data; an option without data falls
// through to the next test.
bool SingleExporter::HasSubFileContent()
{
    const GeocodingExportConfig& geocoding = *m_config->GetGeocodingExportConfig();
    const POIExportConfig& poi = *m_config->GetPOIExportConfig();
    const RoutingGuidanceExportConfig& routing = *m_config->GetRoutingGuidanceExportConfig();
    if (routing.GetExportTrafficPattern()) {
        const uint32_t supplier = TrafficPatternSupplierOf(m_config->m_outputPath);
        if (supplier == 255)
            AssertionFailed(kSource, 641);
        if (HasTrafficPatternsOf(supplier))
            return true;
    }
    // The three options depend on the same POI clusters, so one query answers for them, and it is
    // asked only if at least one option is on.
    if ((geocoding.GetExportPOIIndices() || poi.GetExportPOIPhoneIndices() || poi.GetExportGlobalPOINameIndices())
        && HasPOIClusters())
        return true;
    if (geocoding.GetExportStreetFirst() && HasStreetAdministratives())
        return true;
    if (geocoding.GetExportExtendedPostalCodesUK() && HasExtendedPostalCodesUK())
        return true;
    return false;
}

// Collects the metadata entries the enabled options need, serializes them, parses the bytes into
// m_formatConfig and has the generators check that. The exporters thus work with the configuration
// as decoded from the stored form. Returns false only if the entries cannot be serialized. Must
// run before an exporter uses m_formatConfig.
bool SingleExporter::PrepareMetaData()
{
    const ExportConfig& config = *m_config;
    const bool mapOn = config.m_exportMap;
    const bool geocodingHas = !config.GetGeocodingExportConfig()->IsEmpty();
    const bool roadNamesOn = config.m_exportRoadNames;
    const bool poiHas = !config.GetPOIExportConfig()->IsEmpty();
    const bool routingOn = config.GetRoutingGuidanceExportConfig()->m_export;
    const bool trafficOn = config.GetRoutingGuidanceExportConfig()->GetExportTrafficPattern();
    const bool tmcOn = config.m_exportTMC;
    const POIConfigGenerator& poiGenerator = POIConfigGenerator::GetInstance();
    const SharedConfigGenerator& sharedGenerator = SharedConfigGenerator::GetInstance();

    // Several options need the same generators, so each lambda below does its work on the first
    // call only. With map and geocoding both on, the shared entries are written in the map step
    // and the geocoding step's call does nothing.
    bool sharedDone = false;
    bool poiDone = false;
    bool pairDone = false;
    auto shared = [&]() {
        if (!sharedDone)
            sharedGenerator.Write(m_metaData);
        sharedDone = true;
    };
    auto poiWrite = [&]() {
        if (!poiDone)
            poiGenerator.Generate(m_metaData);
        poiDone = true;
    };
    auto pair = [&]() {
        if (!pairDone) {
            GeocodingConfigGenerator::Generate(m_metaData);
            RoadNameConfigGenerator::Generate(m_metaData);
        }
        pairDone = true;
    };

    if (mapOn)
        shared();
    if (geocodingHas) {
        poiWrite();
        pair();
        shared();
    }
    // Road names alone need only the second generator of the pair. pairDone stays unset because
    // the geocoding half is still missing, so a later POI or TMC step runs both generators, road
    // names included.
    if (roadNamesOn) {
        if (!pairDone)
            RoadNameConfigGenerator::Generate(m_metaData);
        shared();
    }
    if (poiHas) {
        poiWrite();
        pair();
        shared();
    }
    if (mapOn)
        MapDrawingExporter::WriteFormatConfig(m_metaData);
    if (routingOn) {
        RoutingConfigGenerator::Write(m_metaData);
        GuidanceConfigGenerator::Write(m_metaData);
    }
    if (trafficOn)
        TrafficPatternConfigGenerator::Write(m_metaData);
    if (tmcOn) {
        pair();
        shared();
    }

    std::vector<uint8_t> block;
    bool failed = false;
    // This first serialization only feeds the parser below. The bytes that reach the file come
    // from WriteMetaDataBlock, after entries such as the map roots have been added.
    m_metaData.Serialize(block, &failed);
    if (failed)
        return false;
    OnBFormatConfigReceiver receiver(&m_formatConfig);
    OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver);

    // The checks read the parsed configuration, not m_metaData, so they cover the serialize and
    // parse steps as well as the generators.
    auto pairCheck = [&]() {
        GeocodingConfigGenerator::Check(m_formatConfig);
        RoadNameConfigGenerator::Check(m_formatConfig);
    };
    if (mapOn)
        sharedGenerator.Check(m_formatConfig);
    if (geocodingHas) {
        poiGenerator.Check(m_formatConfig);
        pairCheck();
    }
    if (roadNamesOn)
        RoadNameConfigGenerator::Check(m_formatConfig);
    if (poiHas) {
        poiGenerator.Check(m_formatConfig);
        pairCheck();
    }
    if (mapOn)
        MapDrawingExporter::CheckFormatConfig(m_formatConfig);
    if (routingOn) {
        RoutingConfigGenerator::Check(m_formatConfig);
        GuidanceConfigGenerator::Check(m_formatConfig);
    }
    if (trafficOn)
        TrafficPatternConfigGenerator::Check(m_formatConfig);
    if (tmcOn)
        pairCheck();
    return true;
}

// Sets the fields known before anything is written. Offsets, cluster counts and the bounding
// rectangle are filled in later in the same buffer and reach the file through RewriteHeader. Needs
// m_header allocated and m_clusterConfig set.
void SingleExporter::FillHeader(const ZtString& fileName)
{
    const ExportConfig& config = *m_config;
    const DbClusterConfig& cluster = *m_clusterConfig;
    const GeocodingExportConfig& geocoding = *config.GetGeocodingExportConfig();
    const POIExportConfig& poi = *config.GetPOIExportConfig();
    const RoutingGuidanceExportConfig& routing = *config.GetRoutingGuidanceExportConfig();

    // The writer works directly on the m_header bytes, so the writers made in MergeRect and
    // WriteFile see and extend what is set here.
    OnBStorageHeaderWriter header(m_header.get());
    header.Clear();
    header.SetFormatVersion(OnBStorageHeaderWriter::kFormatVersion);
    header.SetHeaderSize(OnBStorageHeaderWriter::kHeaderSize);
    header.SetNumRoutingLayers(static_cast<uint32_t>(cluster.m_numRoutingLayers));
    // The header holds the names as Latin-1: a name's Latin-1 bytes given as they are stay those bytes.
    header.SetDatabaseName(NameAsLatin1Text(m_clusterDbFileName));
    header.SetFileName(NameAsLatin1Text(fileName));

    const bool poiIndices = geocoding.GetExportPOIIndices();
    const bool globalNames = poi.GetExportGlobalPOINameIndices();
    // Both index kinds give 1, POI indices alone 2, global names alone 3, neither 0.
    header.SetIndexContentCode(poiIndices ? (globalNames ? 1 : 2) : (globalNames ? 3 : 0));
    header.SetLongHaul(cluster.m_longHaul);
    // Only the low byte is kept, and the supplier comparisons below use the masked value.
    const uint32_t supplier = static_cast<uint32_t>(cluster.m_supplier) & 0xFF;
    header.SetWorldRegion(static_cast<uint32_t>(cluster.m_worldRegion) & 0xFF);
    header.SetSupplier(supplier);
    uint32_t contentClass;
    // Suppliers 3, 9 and 8 fix the class. For others it is 0 only when POIs are exported without
    // routing, TMC or geocoding. A map-only file gets 1, because its POI export is off.
    if (supplier == 3 || supplier == 9)
        contentClass = 0;
    else if (supplier == 8)
        contentClass = 2;
    else
        contentClass = (routing.m_export || config.m_exportTMC || geocoding.m_export || !poi.m_export) ? 1 : 0;
    header.SetContentClass(contentClass);
    header.SetIndexBlockSize(OnBStorageHeaderWriter::kIndexBlockSize);
    header.SetFormatRelease(OnBStorageHeaderWriter::kFormatRelease);
    header.SetFormatRevision(OnBStorageHeaderWriter::kFormatRevision);

    // A zone is named only when it is unambiguous: the single entry of m_zones, or else the single
    // entry of the cluster's list. If neither list has exactly one entry, 0 stays.
    uint32_t zone = 0;
    if (m_zones != nullptr && m_zones->GetSize() == 1)
        zone = m_zones->GetAt(0).m_zone;
    else if (cluster.m_exportZoneList.size() == 1)
        zone = cluster.m_exportZoneList[0].m_zone;
    header.SetExportZone(zone);
    header.SetMajorContentVersion(cluster.m_majorContentVersion);
    header.SetMinorContentVersion(cluster.m_minorContentVersion);

    DateTime now;
    now.SetToNow();
    now.m_milliseconds = 0;
    header.SetCreationTime(static_cast<uint32_t>(static_cast<uint64_t>(now.ToUnixTime()) & 0xFFFFFFFFu));
    header.SetBrandId(0);
    header.SetPOIMasterType(poi.m_poiMasterType);
    header.SetUniqueIdMarker(1);
    header.SetUniqueId(cluster.m_uniqueId);
    // Both sub ids are expected to fit in 16 bits, 0 to 65535.
    if (m_parentSubId > 0xFFFF)
        AssertionFailed(kSource, 121);
    header.SetParentSubId(m_parentSubId);
    if (m_subId > 0xFFFF)
        AssertionFailed(kSource, 123);
    header.SetSubId(m_subId);
    header.SetTeleAtlasFlag(supplier == 1 ? 1 : 0);
    // Bit 0 marks index content and bit 1 traffic patterns, so both together give 3. These are the
    // same options HasSubFileContent tests, so a sub export that got this far has at least one bit
    // set.
    if (config.m_isSubExport) {
        uint32_t flags = 0;
        if (geocoding.GetExportStreetFirst() || poiIndices || geocoding.GetExportExtendedPostalCodesUK() || globalNames
            || poi.GetExportPOIPhoneIndices())
            flags |= 1;
        if (routing.GetExportTrafficPattern())
            flags |= 2;
        if (flags == 0)
            AssertionFailed(kSource, 222);
        header.SetSubFileContentFlags(flags);
    }
    header.SetMaxPOIFreewayEdgeDistance(cluster.m_maxPOIFreewayEdgeDistance);
}

// Writes at the current file position. A short write counts as a failure even when the call itself
// reports success.
bool SingleExporter::WriteBytes(const uint8_t* data, uint32_t size)
{
    uint32_t written = 0;
    // Cleared so that an error left by an earlier, unrelated call is not reported as the reason
    // for this one.
    errno = 0;
    if (m_file->Write(data, size, &written) != 0 || written != size) {
        Fail(WriteErrorText(errno));
        return false;
    }
    return true;
}

// Besides giving the position, this is where the size limit is enforced: 4294967295 passes,
// 4294967296 fails. A failure is only recorded and the value still returned, so callers must look
// at m_failed before relying on it.
uint64_t SingleExporter::Position()
{
    uint64_t position = 0;
    if (m_file->GetPosition(position) != 0)
        Fail(ZtString("cannot read the file position"));
    if (position > kLargestOffset)
        Fail(ZtString("the file would pass 4 GiB, beyond the format's 32-bit offsets"));
    return position;
}

// Grows the header's bounding rectangle to take in rect. A stored 10 to 20 merged with 15 to 30
// gives 10 to 30. Empty or inverted input is ignored, so an exporter without data does not disturb
// the result; bottom must not exceed top.
void SingleExporter::MergeRect(const BoundingRect& rect)
{
    if (rect.IsEmpty() || rect.left > rect.right || rect.bottom > rect.top)
        return;
    OnBStorageHeaderWriter header(m_header.get());
    BoundingRect merged = header.GetBoundingRect();
    // A rectangle not set yet is replaced, not merged, or its meaningless corners would count as
    // real coordinates.
    if (merged.IsEmpty() || !merged.IsValid()) {
        merged = rect;
    } else {
        merged.left = std::min(merged.left, rect.left);
        merged.bottom = std::min(merged.bottom, rect.bottom);
        merged.right = std::max(merged.right, rect.right);
        merged.top = std::max(merged.top, rect.top);
    }
    header.SetBoundingRect(merged);
}

// Builds the whole block in memory and writes it in one go: cluster header, offset array, then the
// country records. It empties m_countries and m_worldCountries, so it must run after the blocks
// that are handed those tables. Without countries, or when building fails, it returns a default
// section.
QVXSection SingleExporter::WriteWorldClusterBlock()
{
    if (m_countries.IsEmpty())
        return QVXSection();
    // The same record is given to each country entry and to the cluster header, so the header
    // describes the encoding the entries were built with.
    OnBAdministrativeClusterHeader record;
    record.m_withLanguageCodes = true;
    record.m_nameEncoding = 1;
    record.m_withPhonemes = true;
    record.m_withPhonemeLanguageCodes = true;
    std::unique_ptr<WorldCountryExporter> countryExporter = CreateWorldCountryExporter();
    std::vector<std::vector<uint8_t>> entries;
    auto position = m_countries.GetStartPosition();
    while (position != nullptr) {
        CountryMap::CAssoc* assoc = nullptr;
        m_countries.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        // The geocoding export's record of the country when it left one.
        auto stored = m_worldCountries.find(assoc->value);
        // One fallback exporter serves the countries without a stored record. Both pointers are
        // borrowed, so m_worldCountries may be cleared only after the loop or on leaving it.
        WorldCountryExporter* exporter
            = stored != m_worldCountries.end() ? stored->second.get() : countryExporter.get();
        entries.push_back(exporter->BuildEntry(assoc->value, *m_config, assoc->key, record, m_formatConfig));
        // An empty entry is the sign of failure. One bad country drops the whole block, as a gap
        // would leave the offsets without a matching record.
        if (entries.back().empty()) {
            m_countries.RemoveAll();
            m_worldCountries.clear();
            Fail(ZtString("world cluster block: a country record does not build or read back"));
            return QVXSection();
        }
    }
    // The entries now hold their own bytes, so both tables can be released before the block is put
    // together.
    m_countries.RemoveAll();
    m_worldCountries.clear();

    // Each offset is the total length of the records before it: records of 40, 25 and 60 bytes
    // give 0, 40 and 65.
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> concatenated;
    for (const std::vector<uint8_t>& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(concatenated.size()));
        concatenated.insert(concatenated.end(), entry.begin(), entry.end());
    }
    // The records follow the array, which counts their offsets from its own start.
    std::vector<uint8_t> offsetArray;
    if (!CondensedOffsetArrayExporter::Export(offsets, 0, true, offsetArray)) {
        Fail(ZtString("world cluster block: too many countries"));
        return QVXSection();
    }
    // The header's size depends on the format configuration; an empty buffer here means the
    // configured width is not supported.
    std::vector<uint8_t> block(OnBAdministrativeClusterWriter::GetSize(m_formatConfig), 0);
    if (block.empty() || !OnBAdministrativeClusterWriter::Write(block.data(), m_formatConfig, record)) {
        Fail(ZtString("world cluster block: unsupported offset width"));
        return QVXSection();
    }
    block.insert(block.end(), offsetArray.begin(), offsetArray.end());
    block.insert(block.end(), concatenated.begin(), concatenated.end());

    // The section is taken from the file positions around the write, so it describes where the
    // bytes really landed.
    const uint64_t start = Position();
    WriteBytes(block.data(), static_cast<uint32_t>(block.size()));
    const uint64_t end = Position();
    if (end - start != block.size())
        AssertionFailed(kSource, 611);
    return QVXSection(static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
}

// Each size is the distance between two neighbouring block starts, so a skipped block shows 0,
// provided its start was recorded. The first figure runs up to m_blockStart[BlockIndexData] and so
// covers the header plus the fixed index block; the second counts what was written from there to
// the routing block.
void SingleExporter::LogSizeReport() const
{
    Logger* logger = GetLogger();
    // At least 1, so that the percentage never divides by zero.
    const uint64_t size = m_fileSize > 0 ? m_fileSize : 1;
    // The product is formed in 64 bits, since part * 100 would pass 32 bits from about 43 MB on.
    // 50000000 of 200000000 bytes gives 25. Fractions are cut off, so the percentages may add up
    // to less than 100.
    auto line = [&](const char* format, uint64_t part) {
        logger->Print(kStepCode, format, static_cast<uint32_t>(part), static_cast<uint32_t>(part * 100 / size));
    };
    logger->Print(kStepCode, "Statistics:");
    const uint64_t* s = m_blockStart;
    line("File header size           : %u Bytes (%u%%)", s[BlockIndexData]);
    line("Index block size           : %u Bytes (%u%%)", s[BlockRouting] - s[BlockIndexData]);
    line("Routing/Guidance block size: %u Bytes (%u%%)", s[BlockRoadNames] - s[BlockRouting]);
    line("Roadname block size        : %u Bytes (%u%%)", s[BlockMap] - s[BlockRoadNames]);
    line("Map block size             : %u Bytes (%u%%)", s[BlockGeocoding] - s[BlockMap]);
    line("GeoCoding block size       : %u Bytes (%u%%)", s[BlockTMC] - s[BlockGeocoding]);
    line("TMC block size             : %u Bytes (%u%%)", s[BlockPOI] - s[BlockTMC]);
    line("POI block size             : %u Bytes (%u%%)", s[BlockTrafficPattern] - s[BlockPOI]);
    line("Traffic pattern block size : %u Bytes (%u%%)", s[BlockSupraIndex] - s[BlockTrafficPattern]);
    line("Supra routing cluster index block size : %u Bytes (%u%%)", s[BlockWorldCluster] - s[BlockSupraIndex]);
    line("World cluster block size   : %u Bytes (%u%%)", s[BlockMedia] - s[BlockWorldCluster]);
    line("Media block size           : %u Bytes (%u%%)", s[BlockMetaData] - s[BlockMedia]);
    line("Meta data block size       : %u Bytes (%u%%)", m_fileSize - s[BlockMetaData]);
}

// Runs the whole export and reports the outcome. The address of config is kept in m_config and
// read by nearly all helpers, so it is set first, and the caller's object must stay alive
// throughout.
int32_t SingleExporter::Export(const ExportConfig& config, const ZtString& fileName)
{
    m_config = &config;
    if (m_clusterConfig == nullptr) {
        AssertionFailed(kSource, 100);
        GetLogger()->Print(
            kFileErrorCode, "ERROR: No cluster configuration for %s!", PathForMessage(config.m_outputPath).c_str());
        return ResultFailed;
    }
    // Decided before the output is opened, so an empty sub export counts as success and creates no
    // file.
    if (config.m_isSubExport && !HasSubFileContent())
        return ResultOk;

    if (!PrepareMetaData()) {
        GetLogger()->Print(kFileErrorCode, "ERROR: QVX file %s not written: %s",
            PathForMessage(config.m_outputPath).c_str(), "its metadata does not fit the format");
        return ResultFailed;
    }
    m_header.reset(new uint8_t[OnBStorageHeaderWriter::kHeaderSize]);
    FillHeader(fileName);
    // The first write of the index block only reserves its place. The exporters get a pointer to
    // this array, and RewriteHeader stores its final content.
    memset(m_indexBlock, 0, sizeof m_indexBlock);

    // Written under a fresh temporary name beside the target, moved into place only when complete
    // (removed on an interrupt and on failure).
    ReplacementFile output(config.m_outputPath);
    m_file.reset(new File());
    if (!output.Open(*m_file)) {
        m_file.reset();
        m_header.reset();
        GetLogger()->Print(
            kFileErrorCode, "ERROR: Cannot create file %s!", PathForMessage(config.m_outputPath).c_str());
        GetLogger()->Print(kFileErrorCode, "ERROR: %s: %s", PathForMessage(config.m_outputPath).c_str(),
            Latin1(output.GetFailure()).c_str());
        return ResultCannotCreate;
    }
    const int32_t result = WriteFile(fileName);
    // The file is closed before Commit moves it. No exporter still points at it, because those
    // made in WriteFile ended with that call.
    m_file->Close();
    m_file.reset();
    m_header.reset();
    if (result == ResultOk && !m_failed && !output.Commit()) {
        // This status is reported directly and without Discard, unlike other commit failures,
        // which go through Fail and the branch below.
        if (output.GetStatus() == platform::FileReplacement::Status::FolderNotFlushed) {
            GetLogger()->Print(kFileErrorCode, "ERROR: QVX file %s: %s", PathForMessage(config.m_outputPath).c_str(),
                Latin1(output.GetFailure()).c_str());
            return ResultFailed;
        }
        Fail(ZtString("cannot move the written file into place: ") + output.GetFailure());
    }
    // Catches failures from writing and from the commit alike; m_failure holds whichever came
    // first.
    if (m_failed) {
        output.Discard();
        GetLogger()->Print(kFileErrorCode, "ERROR: QVX file %s not written: %s",
            PathForMessage(config.m_outputPath).c_str(), Latin1(m_failure).c_str());
        return ResultFailed;
    }
    LogSizeReport();
    return ResultOk;
}

// Holds the exporters that must live from the first index pass to the second. Those for road
// names, geocoding, TMC and countries serve a single block and are created where they are needed.
struct SingleExporter::BlockExporters {
    bool mapOn = false;
    bool geocodingHas = false;
    bool poiHas = false;
    bool routingOn = false;
    bool trafficOn = false;
    std::unique_ptr<RoutingGuidanceExporter> routing;
    std::unique_ptr<MapDrawingExporter> map;
    std::unique_ptr<POIExporter> poi;
    std::unique_ptr<TrafficPatternExporter> patterns;
};

// Creates all four exporters even if their block is off, so the pointers can be used without a
// null test. The switches decide which ones do any work.
void SingleExporter::CreateBlockExporters(BlockExporters& exporters)
{
    const ExportConfig& config = *m_config;
    exporters.mapOn = config.m_exportMap;
    exporters.geocodingHas = !config.GetGeocodingExportConfig()->IsEmpty();
    exporters.poiHas = !config.GetPOIExportConfig()->IsEmpty();
    exporters.routingOn = config.GetRoutingGuidanceExportConfig()->m_export;
    exporters.trafficOn = config.GetRoutingGuidanceExportConfig()->GetExportTrafficPattern();
    // Lends plain pointers; ownership stays with this class. m_file must already be open and must
    // outlast the exporters.
    auto lend = [this](BlockExporterBase& exporter) {
        exporter.m_formatConfigSet = &m_formatConfig;
        exporter.m_zones = m_zones;
        exporter.m_file = m_file.get();
        exporter.m_indexBlock = m_indexBlock;
    };
    exporters.routing = CreateRoutingGuidanceExporter();
    exporters.map = CreateMapDrawingExporter();
    exporters.poi = CreatePOIExporter();
    exporters.patterns = CreateTrafficPatternExporter();
    lend(*exporters.routing);
    exporters.routing->m_clusterConfig = m_clusterConfig;
    // Points at the live metadata, which is serialized for the file only after the data blocks, so
    // entries added until then are still stored.
    exporters.routing->m_metaData = &m_metaData;
    lend(*exporters.map);
    exporters.map->m_overzoom = config.m_overzoomLastMapLayer;
    lend(*exporters.poi);
    exporters.poi->m_metaData = &m_metaData;
    lend(*exporters.patterns);
}

// Runs before the data blocks and directly behind the reserved front of the file. The routing, map
// and POI passes return the area they cover, which goes into the header; the traffic pattern pass
// contributes none.
void SingleExporter::CreateIndexPass1(BlockExporters& exporters)
{
    if (exporters.routingOn) {
        MergeRect(exporters.routing->CreateIndexPass1());
        CheckExporter(exporters.routing.get());
    }
    if (exporters.mapOn) {
        MergeRect(exporters.map->CreateIndexPass1());
        // Flattens each zoom level into three values in the order height, offset, size, so two
        // levels give a list of six. A reader has to split the list the same way.
        std::vector<uint32_t> roots;
        for (const MapDrawingExporter::IndexEntry& entry : exporters.map->GetZoomLevelIndexEntries()) {
            roots.push_back(entry.m_height);
            roots.push_back(entry.m_rootOffset);
            roots.push_back(entry.m_rootSize);
        }
        m_metaData.SetUInt32List(179, roots);
        CheckExporter(exporters.map.get());
    }
    if (exporters.poiHas) {
        MergeRect(exporters.poi->CreateIndexPass1());
        CheckExporter(exporters.poi.get());
    }
    if (exporters.trafficOn) {
        exporters.patterns->CreateIndexPass1();
        CheckExporter(exporters.patterns.get());
    }
}

// Takes over the edge table the routing export kept; null is allowed and leaves the exporter
// without one. Everything must be set before Run. m_roadNames has to survive this call, because
// the second routing index pass takes it.
void SingleExporter::WriteRoadNamesBlock(std::unique_ptr<HouseNumberExporter::EdgeTable> edges)
{
    std::unique_ptr<RoadNamesExporter> roadNames = CreateRoadNamesExporter();
    roadNames->m_file = m_file.get();
    roadNames->m_zones = m_zones;
    roadNames->SetExportConfig(m_config);
    if (edges)
        roadNames->UseEdgeTable(std::move(edges));
    roadNames->Run(m_roadNames);
    CheckExporter(roadNames.get());
}

void SingleExporter::WriteGeocodingBlock(std::unique_ptr<EdgeTargetIds::EdgeTable> edges)
{
    std::unique_ptr<GeocodingExporter> geocoding = CreateGeocodingExporter();
    geocoding->m_file = m_file.get();
    if (edges)
        geocoding->UseStreetEdges(std::move(edges));
    geocoding->m_zones = m_zones;
    // The map belongs to this class, so country records stored in it outlive the exporter and are
    // found by WriteWorldClusterBlock.
    geocoding->m_worldCountries = &m_worldCountries;
    geocoding->Run();
    CheckExporter(geocoding.get());
}

void SingleExporter::WriteTMCBlock()
{
    std::unique_ptr<TMCExporter> tmc = CreateTMCExporter();
    tmc->m_zones = m_zones;
    tmc->m_file = m_file.get();
    tmc->m_worldCountries = &m_worldCountries;
    // The pay switch of the export; France's light table as a copy of its main table.
    tmc->Run(m_config->m_tmcExportOption, 1);
    CheckExporter(tmc.get());
}

// The order matters: routing comes before road names and geocoding, which take its edge tables,
// and the world cluster block comes after the blocks that are given the country table. Every start
// is recorded even for a block that is off or skipped after a failure, because LogSizeReport
// subtracts neighbouring starts.
void SingleExporter::WriteDataBlocks(BlockExporters& exporters, OnBStorageHeaderWriter& header)
{
    const ExportConfig& config = *m_config;
    Logger* logger = GetLogger();
    RoutingGuidanceExporter* routing = exporters.routing.get();

    // Taken before m_failed is tested, since Position may itself set it. A file grown past the
    // limit then stops at the next block.
    m_blockStart[BlockRouting] = Position();
    if (exporters.routingOn && !m_failed) {
        logger->Print(
            kStepCode, "Routing block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockRouting]));
        uint32_t maxClusterSize = 0, layer0 = 0, layer7 = 0;
        // Must be said before Export, which is when the edges pass through. They are kept only if
        // a later block will take them.
        routing->KeepHouseNumberEdges(config.m_exportRoadNames);
        routing->KeepStreetEdges(exporters.geocodingHas);
        routing->Export(maxClusterSize, layer0, layer7);
        header.SetMaxRoutingClusterSize(maxClusterSize);
        header.SetNumLayer0Clusters(layer0);
        header.SetNumLayer7Clusters(layer7);
        header.SetGuidanceTextOffset(routing->GetGuidanceTextOffset());
        header.SetGuidanceTextSize(routing->GetGuidanceTextSize());
        CheckExporter(routing);
    }

    m_blockStart[BlockRoadNames] = Position();
    if (config.m_exportRoadNames && !m_failed) {
        logger->Print(
            kStepCode, "Roadname block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockRoadNames]));
        // Ownership of the table moves to the road name export. Without a routing export there is
        // none, and null is passed.
        WriteRoadNamesBlock(exporters.routingOn ? routing->TakeHouseNumberEdges() : nullptr);
    }

    m_blockStart[BlockMap] = Position();
    if (exporters.mapOn && !m_failed) {
        logger->Print(kStepCode, "Map block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockMap]));
        exporters.map->Export(config, m_formatConfig);
        CheckExporter(exporters.map.get());
    }

    m_blockStart[BlockGeocoding] = Position();
    if (exporters.geocodingHas && !m_failed) {
        logger->Print(
            kStepCode, "Geocoding block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockGeocoding]));
        WriteGeocodingBlock(exporters.routingOn ? routing->TakeStreetEdges() : nullptr);
    }

    m_blockStart[BlockTMC] = Position();
    if (config.m_exportTMC && !m_failed) {
        logger->Print(kStepCode, "TMC block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockTMC]));
        WriteTMCBlock();
    }

    m_blockStart[BlockPOI] = Position();
    // POIs go either here or into the media block at the end; m_mediaBlockForPOIs picks one of the
    // two places.
    if (!config.m_mediaBlockForPOIs && exporters.poiHas && !m_failed) {
        logger->Print(kStepCode, "POI block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockPOI]));
        exporters.poi->Export(config, m_countries);
        CheckExporter(exporters.poi.get());
    }

    m_blockStart[BlockTrafficPattern] = Position();
    if (exporters.trafficOn && !m_failed) {
        logger->Print(kStepCode, "Traffic pattern block starts at offset 0x%08X",
            static_cast<uint32_t>(m_blockStart[BlockTrafficPattern]));
        const uint32_t supplier = TrafficPatternSupplierOf(config.m_outputPath);
        // A path that names no known supplier writes nothing here, so the block's size is 0.
        if (supplier != 255) {
            exporters.patterns->Export(config, supplier);
            CheckExporter(exporters.patterns.get());
        }
    }

    m_blockStart[BlockSupraIndex] = Position();
    if (exporters.routingOn && !m_failed) {
        logger->Print(kStepCode, "Supra routing cluster index block starts at offset 0x%08X",
            static_cast<uint32_t>(m_blockStart[BlockSupraIndex]));
        routing->WriteSupraRoutingClusterIndex();
        CheckExporter(routing);
    }

    m_blockStart[BlockWorldCluster] = Position();
    logger->Print(kStepCode, "World cluster block starts at offset 0x%08X",
        static_cast<uint32_t>(m_blockStart[BlockWorldCluster]));
    // After a failure no countries are built, and the header gets the values of a default section.
    const QVXSection world = m_failed ? QVXSection() : WriteWorldClusterBlock();
    header.SetWorldClusterBlockOffset(world.m_offset);
    header.SetWorldClusterBlockSize(world.m_size);

    m_blockStart[BlockMedia] = Position();
    if (config.m_mediaBlockForPOIs && !m_failed) {
        logger->Print(
            kStepCode, "Media block for POIs starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockMedia]));
        // The call needs a reference, so a missing zone list is replaced by an empty one; it is
        // static and thus outlives the call.
        static const WkArray<DbExportZoneEntry> kNoZones;
        exporters.poi->ExportMediaBlock(
            m_formatConfig, m_zones != nullptr ? *m_zones : kNoZones, *m_file, m_metaData, config);
        CheckExporter(exporters.poi.get());
    }
}

// Serializes the metadata a second time, now with the entries added during the export. It has to
// follow the data blocks for that reason.
void SingleExporter::WriteMetaDataBlock(OnBStorageHeaderWriter& header)
{
    Logger* logger = GetLogger();
    m_blockStart[BlockMetaData] = Position();
    std::vector<uint8_t> metaData;
    bool metaDataFailed = false;
    m_metaData.Serialize(metaData, &metaDataFailed);
    if (metaDataFailed)
        Fail(ZtString("its metadata does not fit the format"));
    if (!metaData.empty() && !m_failed) {
        logger->Print(
            kStepCode, "Meta data block starts at offset 0x%08X", static_cast<uint32_t>(m_blockStart[BlockMetaData]));
        // Offset and size enter the header only after a successful write, so the header never
        // points at metadata that was not stored.
        if (WriteBytes(metaData.data(), static_cast<uint32_t>(metaData.size()))) {
            if (Position() - m_blockStart[BlockMetaData] != metaData.size())
                AssertionFailed(kSource, 877);
            header.SetMetaDataBlockOffset(static_cast<uint32_t>(m_blockStart[BlockMetaData]));
            header.SetMetaDataBlockSize(static_cast<uint32_t>(metaData.size()));
        }
    }
}

// Completes the index once the blocks are in the file. Each exporter is checked and then released
// at once to free its memory; the check must come first, or its failure would be lost with it.
void SingleExporter::CreateIndexPass2(BlockExporters& exporters)
{
    if (exporters.routingOn)
        exporters.routing->CreateIndexPass2(m_roadNames);
    CheckExporter(exporters.routing.get());
    exporters.routing.reset();
    // The routing pass above is the last user of the road names, so they can go before the
    // remaining passes run.
    m_roadNames.RemoveAll();
    if (exporters.mapOn)
        exporters.map->CreateIndexPass2();
    CheckExporter(exporters.map.get());
    exporters.map.reset();
    if (exporters.poiHas)
        exporters.poi->CreateIndexPass2();
    CheckExporter(exporters.poi.get());
    exporters.poi.reset();
    if (exporters.trafficOn)
        exporters.patterns->CreateIndexPass2();
    CheckExporter(exporters.patterns.get());
    exporters.patterns.reset();
}

// Overwrites the placeholders at the start of the file. Header and index block have the same sizes
// and order as in the first write, so the data behind them is not touched.
void SingleExporter::RewriteHeader()
{
    if (m_file->Seek(0, FILE_BEGIN) != 0)
        Fail(ZtString("cannot go back to the file header"));
    else {
        WriteBytes(m_header.get(), OnBStorageHeaderWriter::kHeaderSize);
        WriteBytes(m_indexBlock, sizeof m_indexBlock);
    }
    // Flushed here so that an error in writing buffered bytes, such as a full disk, is noticed
    // before Export commits the file.
    errno = 0;
    if (m_file->Flush() != 0)
        Fail(WriteErrorText(errno));
}

// Drives the passes over the open file. The file name is not needed, as FillHeader has already put
// it into the header buffer.
int32_t SingleExporter::WriteFile(const ZtString&)
{
    const ExportConfig& config = *m_config;
    Logger* logger = GetLogger();
    OnBStorageHeaderWriter header(m_header.get());

    logger->Print(kErrorCode, "%s", "");
    logger->Print(kErrorCode, "Creating QVX %s", PathForMessage(config.m_outputPath).c_str());

    // Reserves the space, since the header is far from complete. The index block offset set below,
    // for instance, changes only the buffer and reaches the file with RewriteHeader.
    WriteBytes(m_header.get(), OnBStorageHeaderWriter::kHeaderSize);
    const uint64_t indexStart = Position();
    header.SetIndexBlockOffset(static_cast<uint32_t>(indexStart));
    logger->Print(kStepCode, "Index block starts at offset 0x%08X", static_cast<uint32_t>(indexStart));
    WriteBytes(m_indexBlock, sizeof m_indexBlock);

    m_blockStart[BlockIndexData] = Position();
    BlockExporters exporters;
    CreateBlockExporters(exporters);
    CreateIndexPass1(exporters);
    WriteDataBlocks(exporters, header);
    WriteMetaDataBlock(header);
    // Must be read before RewriteHeader, which moves the position back to the front; afterwards it
    // would give the end of the index block instead of the file size.
    m_fileSize = Position();
    CreateIndexPass2(exporters);
    RewriteHeader();
    return m_failed ? ResultFailed : ResultOk;
}
