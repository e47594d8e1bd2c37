#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/QVXCreator/Export/Common/QVXSection.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageHeaderWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

#include <memory>

class ExportConfig;
class GeocodingExporter;
class MapDrawingExporter;
class POIExporter;
class RoadNamesExporter;
class RoutingGuidanceExporter;
class TMCExporter;
class TrafficPatternExporter;
class WorldCountryExporter;

// Writes one QVX output file from the cluster database: the file header and the index block, the
// blocks of the block exporters in a fixed order, the world cluster block and the metadata block,
// then header and index block again. An add-on sub-file without content is skipped.
//
// The file is written under a temporary name next to its path and moved into place only when every
// block was written: a file that fails (a block that does not encode or read back, a write error,
// a format range overflow) is removed, logged with its name, and never passes as written.
class SingleExporter {
public:
    // Export results.
    enum { ResultOk = 0, ResultCannotCreate = -8, ResultFailed = -9 };

    explicit SingleExporter(const ZtString& clusterDbFileName);
    virtual ~SingleExporter();
    SingleExporter(const SingleExporter&) = delete;
    SingleExporter& operator=(const SingleExporter&) = delete;

    // Set by the controller before Export; not owned.
    void SetExportZones(const WkArray<DbExportZoneEntry>* zones) { m_zones = zones; }
    void SetSubIds(uint32_t subId, uint32_t parentSubId)
    {
        m_subId = subId;
        m_parentSubId = parentSubId;
    }
    void SetClusterConfig(const DbClusterConfig* record) { m_clusterConfig = record; }

    // Writes the file at the configuration's output path; fileName goes into the header at 162.
    // 0 when the file was written or skipped, -8 when it cannot be created, -9 when writing it
    // failed (the message names the file and the cause).
    int32_t Export(const ExportConfig& config, const ZtString& fileName);

    // The traffic-pattern supplier named by an output path: 0, 11, 12, or 255 when none.
    static uint32_t TrafficPatternSupplierOf(const ZtString& path);

protected:
    // The block exporters and helpers, one per file; tests hand in their own.
    virtual std::unique_ptr<RoutingGuidanceExporter> CreateRoutingGuidanceExporter();
    virtual std::unique_ptr<MapDrawingExporter> CreateMapDrawingExporter();
    virtual std::unique_ptr<POIExporter> CreatePOIExporter();
    virtual std::unique_ptr<TrafficPatternExporter> CreateTrafficPatternExporter();
    virtual std::unique_ptr<RoadNamesExporter> CreateRoadNamesExporter();
    virtual std::unique_ptr<GeocodingExporter> CreateGeocodingExporter();
    virtual std::unique_ptr<TMCExporter> CreateTMCExporter();
    virtual std::unique_ptr<WorldCountryExporter> CreateWorldCountryExporter();

    // The content tests of a sub-file against the cluster database, each restricted to the file's
    // zones.
    virtual bool HasTrafficPatternsOf(uint32_t supplier);
    virtual bool HasPOIClusters();
    virtual bool HasStreetAdministratives();
    // A country record with that code.
    virtual bool HasCountry(uint8_t countryCode);
    // A country with code 44 and a zone list that is empty or names zone 24, 25, 124 or 125.
    bool HasExtendedPostalCodesUK();

    const ExportConfig* m_config = nullptr;
    const DbClusterConfig* m_clusterConfig = nullptr;
    const WkArray<DbExportZoneEntry>* m_zones = nullptr;
    CountryMap m_countries;
    WorldCountryMap m_worldCountries; // the geocoding and TMC exports' country records, by country area

private:
    enum Block {
        BlockIndexData,
        BlockRouting,
        BlockRoadNames,
        BlockMap,
        BlockGeocoding,
        BlockTMC,
        BlockPOI,
        BlockTrafficPattern,
        BlockSupraIndex,
        BlockWorldCluster,
        BlockMedia,
        BlockMetaData,
        BlockCount
    };

    bool HasSubFileContent();
    // Writes the generators' keys, serialises, parses the block back into the set and checks it.
    // False when the metadata cannot be serialised.
    bool PrepareMetaData();
    void FillHeader(const ZtString& fileName);
    bool WriteBytes(const uint8_t* data, uint32_t size);
    uint64_t Position();
    // The world cluster block; the empty section when there is no country.
    QVXSection WriteWorldClusterBlock();
    void MergeRect(const BoundingRect& rect);
    // Records the first failure of this file.
    // "write error", with the system's reason when there is one ("No space left on device").
    static ZtString WriteErrorText(int error);
    void Fail(const ZtString& what);
    void CheckExporter(const BlockExporterBase* exporter);
    void LogSizeReport() const;
    // Writes the header and index block as placeholders, the blocks, and then the completed header
    // and index block over the placeholders.
    int32_t WriteFile(const ZtString& fileName);
    // The four block exporters that take part in both index passes, and which of their blocks the
    // configuration enables.
    struct BlockExporters;
    // Creates them, each whether or not its block is enabled, and lends them this file's state.
    void CreateBlockExporters(BlockExporters& exporters);
    // The first index pass of the enabled ones; the map's zoom level roots go into the metadata.
    void CreateIndexPass1(BlockExporters& exporters);
    // The data blocks in the file's order, from the routing block to the media block, each
    // skipped after the first failure; their start offsets are kept and the header is filled in.
    void WriteDataBlocks(BlockExporters& exporters, OnBStorageHeaderWriter& header);
    // The blocks whose exporters live for their block only. edges: the routing block's read of
    // the block's edge table, null when the block reads its edges itself.
    void WriteRoadNamesBlock(std::unique_ptr<HouseNumberExporter::EdgeTable> edges);
    void WriteGeocodingBlock(std::unique_ptr<EdgeTargetIds::EdgeTable> edges);
    void WriteTMCBlock();
    void WriteMetaDataBlock(OnBStorageHeaderWriter& header);
    // The second index pass; each exporter is released after its own.
    void CreateIndexPass2(BlockExporters& exporters);
    // The completed header and index block over their placeholders, and the flush of the file.
    void RewriteHeader();

    ZtString m_clusterDbFileName;
    uint32_t m_subId = 0;
    uint32_t m_parentSubId = 0;
    std::unique_ptr<File> m_file;
    std::unique_ptr<uint8_t[]> m_header;
    uint8_t m_indexBlock[OnBStorageHeaderWriter::kIndexBlockSize] = {};
    RoadNameReferenceMap m_roadNames;
    OnBStorageMetaDataController m_metaData;
    OnBFormatConfigSet m_formatConfig;
    uint64_t m_blockStart[BlockCount] = {};
    uint64_t m_fileSize = 0;
    bool m_failed = false;
    ZtString m_failure;
};
