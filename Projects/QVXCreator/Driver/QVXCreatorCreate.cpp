// The create step of the pipeline driver: builds the cluster database through the import stages.
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/ClusterDbLock.h"
#include "Projects/QVXCreator/Driver/DatabaseGuard.h"
#include "Projects/QVXCreator/Driver/GlobalHandler.h"
#include "Projects/QVXCreator/Driver/HandlerFactoryFDNT.h"
#include "Projects/QVXCreator/Driver/HandlerFactoryFDTA.h"
#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingEdgeProxyFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternBuilder.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/TmcFDNT/TrafficPatternHandlerFDNT.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"

#include <cstdio>
#include <memory>

namespace {

const uint32_t kQVXCreatorCreateUserCode = 0x10001000;
const uint32_t kQVXCreatorCreateGeneralCode = 0x10000001;
const uint32_t kQVXCreatorCreateDatabaseCode = 0x10000008;
const uint32_t kQVXCreatorCreateDataErrorCode = 0x10000080;
const uint32_t kWarningCode = 0x10000100;

// Stops the stage timer's "Import" stage on every way out of the step.
class ImportStage {
public:
    ImportStage() { GetTimeKeeper().Start(ZtString("Import")); }
    ~ImportStage() { GetTimeKeeper().Stop(); }
    ImportStage(const ImportStage&) = delete;
    ImportStage& operator=(const ImportStage&) = delete;
};

// The permanent store of the step: given up on every way out.
struct PermanentStoreDeleter {
    void operator()(PermanentStorage* store) const
    {
        store->Shutdown();
        store->DeleteAgents();
        delete store;
    }
};
typedef std::unique_ptr<PermanentStorage, PermanentStoreDeleter> PermanentStorePointer;

// Hands a stage object back to its factory on every way out.
template<class T, class RELEASE> class StageObject {
public:
    StageObject(T* object, RELEASE release)
        : m_object(object)
        , m_release(release)
    {
    }
    ~StageObject()
    {
        if (m_object != nullptr)
            m_release(m_object);
    }
    StageObject(const StageObject&) = delete;
    StageObject& operator=(const StageObject&) = delete;
    T* operator->() const { return m_object; }
    T* Get() const { return m_object; }

private:
    T* m_object;
    RELEASE m_release;
};

template<class T, class RELEASE> StageObject<T, RELEASE> MakeStageObject(T* object, RELEASE release)
{
    return StageObject<T, RELEASE>(object, release);
}

// The path as typed: a name that is no UTF-8 shows its bytes escaped, not as question marks.
void LogPath(uint32_t code, const char* format, const ZtString& path)
{
    ZtString text(format);
    text.Replace(ZtString("%s"), PathForWideMessage(path));
    GetLogger()->PrintW(code, u"%s", text.ToUtf16());
}

void AddDefaultZones(dbArray<DbExportZoneEntry>& zones, int32_t mode)
{
    const uint32_t ids[] = { 1, 2, 3, 4 };
    if (mode == AppConfig::ModeMapOnly) {
        const DbExportZone zone(1500);
        zones.append(DbExportZoneEntry { zone.m_id, zone.m_name });
        return;
    }
    for (uint32_t id : ids) {
        const DbExportZone zone(id);
        zones.append(DbExportZoneEntry { zone.m_id, zone.m_name });
    }
}

// The input files of the POI stage for an extern POI file: the file itself, or the files that its
// wildcard name matches in its folder.
WkArray<FilePathEntry> ExternPOIFiles(const ZtString& externFile)
{
    WkArray<FilePathEntry> files;
    if (!externFile.Contains(ZtChar('*')) && !externFile.Contains(ZtChar('?'))) {
        files.Add(FilePathEntry(externFile, 0, 0));
        return files;
    }
    int32_t separator = externFile.GetLength() - 1;
    while (separator >= 0 && !IsPathSeparator(externFile.GetAt(separator).Unicode()))
        separator--;
    const ZtString folder = externFile.Left(separator + 1);
    const ZtString pattern = externFile.Mid(separator + 1);
    Directory directory;
    if (!directory.SetPath(folder.IsEmpty() ? ZtString("./") : folder))
        return files;
    for (FileSystemEntry* entry = directory.FindFirst(pattern); entry != nullptr; entry = directory.FindNext()) {
        if (!entry->IsDirectory())
            files.Add(FilePathEntry(directory.GetPath() + entry->GetName(), 0, 0));
        delete entry;
    }
    directory.FindClose();
    return files;
}

// The configuration record of a new cluster database: from the GDF database's configuration when
// one is used (its supplier becomes the driver's, supplier), else from the mode and the job.
void FillClusterConfig(DbClusterConfig& record, const AppConfig& job, bool useGdf, const DbGDFConfig* gdfConfig,
    const dbArray<DbExportZoneEntry>& defaultZones, int32_t& supplier)
{
    const ClusterDbConfig& config = job.m_clusterDbConfig;
    const int32_t mode = job.m_mode;
    const ZtString gdfPath = config.m_gdfDatabasePath;
    if (useGdf) {
        record.m_gdfDbFile = gdfPath.ToUtf16();
        record.m_numRoutingLayers = config.m_numRoutingLayers;
        if (const DbGDFConfig* source = gdfConfig) {
            record.m_coveredArea = source->m_coveredArea;
            record.m_exportZoneList = source->m_exportZoneList;
            record.m_worldRegion = source->m_worldRegion;
            record.m_longHaul = source->m_longHaul;
            if (source->m_supplier == 3)
                record.m_numRoutingLayers++;
            record.m_supplier = source->m_supplier;
            supplier = source->m_supplier;
            record.m_majorContentVersion = source->m_majorSupplierVersion;
            record.m_minorContentVersion = source->m_minorSupplierVersion;
        }
    } else if (mode == AppConfig::ModeTerrainOnly) {
        record.m_gdfDbFile = u"";
        record.m_supplier = supplier;
    } else if (mode == AppConfig::ModeMapOnly) {
        record.m_gdfDbFile = u"";
        record.m_exportZoneList = defaultZones;
        record.m_supplier = supplier;
    } else {
        record.m_gdfDbFile = u"";
        record.m_numRoutingLayers = 5;
        record.m_exportZoneList = defaultZones;
        record.m_worldRegion = job.m_exportConfig.m_worldRegion;
        record.m_supplier = supplier;
        record.m_majorContentVersion = SecureCast<uint16_t>(job.m_exportConfig.m_majorVersion);
        record.m_minorContentVersion = SecureCast<uint16_t>(job.m_exportConfig.m_minorVersion);
    }
}

// The handler factory of the GDF database's format (format: its m_format, -1 without a record),
// or of the mode when no GDF database is used; null, logged, for an unknown format.
HandlerFactoryFI* NewHandlerFactory(bool useGdf, int32_t mode, int32_t format)
{
    if (useGdf) {
        if (format == 0)
            return new HandlerFactoryFDNT();
        if (format == 1)
            return new HandlerFactoryFDTA();
        GetLogger()->Print(
            kQVXCreatorCreateDatabaseCode, "ERROR: Unknown GDF format, only Navteq and TeleAtlas are supported.");
        return nullptr;
    }
    if (mode == AppConfig::ModeMapOnly)
        return new HandlerFactoryFDTA();
    return new HandlerFactoryFDNT();
}

// The import stages, one function each: 0, or the result code of the stage that failed. Every
// stage object goes back to its factory on every way out.
int32_t RunRoutingGuidanceStage(HandlerFactoryFI* stages, bool edgeClustersWrittenLater)
{
    auto handler = MakeStageObject(stages->CreateRoutingGuidanceHandler(),
        [stages](RoutingGuidanceHandlerFI* h) { stages->DestroyRoutingGuidanceHandler(h); });
    handler->SetEdgeClustersWrittenLater(edgeClustersWrittenLater);
    try {
        handler->Start();
    } catch (const RoutingDataError& error) {
        GetLogger()->Print(kQVXCreatorCreateDataErrorCode, "%s", error.what());
        GetLogger()->Print(kQVXCreatorCreateDataErrorCode, "ERROR: The routing and guidance stage failed.");
        return QVXCreator::ResultRoutingGuidance;
    }
    return 0;
}

int32_t RunGeocodingStage(HandlerFactoryFI* stages)
{
    auto writer
        = MakeStageObject(stages->CreateNameWriter(), [stages](NameWriterFI* w) { stages->DestroyNameWriter(w); });
    auto handler = MakeStageObject(stages->CreateGeocodingHandler(), [](GeocodingHandlerFI* h) { delete h; });
    handler->SetNameWriter(writer.Get());
    handler->BuildDB();
    if (handler->HasFailed()) {
        GetLogger()->Print(kQVXCreatorCreateDataErrorCode, "ERROR: The geocoding stage failed.");
        return QVXCreator::ResultGeocoding;
    }
    return 0;
}

// The input files of the POI stage: the extern POI file when one is set, else the job's.
WkArray<FilePathEntry> POIStageFiles(const ClusterDbConfig& config)
{
    const ZtString externFile = config.m_externPOIFile.Trimmed();
    return externFile.IsEmpty() ? config.m_inputFiles : ExternPOIFiles(externFile);
}

// What the POI stage would refuse without any work: an extern POI file that does not exist, a file
// whose name's ending names no layout. 0, or the stage's result code, told.
int32_t CheckPOIStageFiles(const ClusterDbConfig& config)
{
    const ZtString externFile = config.m_externPOIFile.Trimmed();
    const bool wildcard = externFile.Contains(ZtChar('*')) || externFile.Contains(ZtChar('?'));
    if (!externFile.IsEmpty() && !wildcard && !FileExists(externFile)) {
        const ZtByteArray name = externFile.ToLatin1();
        GetLogger()->Print(kQVXCreatorCreateUserCode, "Error: extern POI file not found - %s", name.GetConstData());
        return QVXCreator::ResultExternPOIFile;
    }
    return POIHandlerFI::CheckFileLayouts(POIStageFiles(config));
}

int32_t RunPOIStage(HandlerFactoryFI* stages, ClusterDbConfig& config)
{
    auto writer
        = MakeStageObject(stages->CreateNameWriter(), [stages](NameWriterFI* w) { stages->DestroyNameWriter(w); });
    auto handler
        = MakeStageObject(stages->CreatePOIHandler(), [stages](POIHandlerFI* h) { stages->DestroyPOIHandler(h); });
    handler->SetConfig(&config);
    handler->SetNameWriter(writer.Get());
    // The files were checked before the step began (CheckPOIStageFiles).
    handler->SetInputFiles(POIStageFiles(config));
    return handler->Run();
}

int32_t RunMapDrawingStage(HandlerFactoryFI* stages)
{
    auto writer
        = MakeStageObject(stages->CreateNameWriter(), [stages](NameWriterFI* w) { stages->DestroyNameWriter(w); });
    auto handler = MakeStageObject(
        stages->CreateMapDrawingHandler(), [stages](MapDrawingHandlerFI* h) { stages->DestroyMapDrawingHandler(h); });
    handler->SetNameWriter(writer.Get());
    handler->Run();
    if (handler->HasFailed()) {
        GetLogger()->Print(kQVXCreatorCreateDataErrorCode, "ERROR: The map drawing stage failed.");
        return QVXCreator::ResultMapDrawing;
    }
    return 0;
}

void RunTMCStage(HandlerFactoryFI* stages)
{
    auto handler
        = MakeStageObject(stages->CreateTMCHandler(), [stages](TMCHandlerFI* h) { stages->DestroyTMCHandler(h); });
    handler->Run();
}

void RunTrafficPatternStage(const AppConfig& job, ClusterDbConfig& config)
{
    TrafficPatternBuilder builder;
    builder.SetConfig(&config);
    // Every pattern source is read by the one handler class, whatever the map data's supplier.
    builder.SetHandlerCreator([] { return new TrafficPatternHandlerFDNT(); });
    builder.Run();
    if (!job.m_trafficPatternStatisticsPath.IsEmpty())
        builder.WriteStatistics(job.m_trafficPatternStatisticsPath);
}

// The import stages in their order, each when its switch is on and announced to the status
// reporter first; in the map-only mode only the map drawing. 0, or the result code of the stage
// that failed (the later ones do not run).
int32_t RunImportStages(HandlerFactoryFI* stages, AppConfig& job, bool useGdf, StatusReporter* reporter)
{
    ClusterDbConfig& config = job.m_clusterDbConfig;
    const int32_t mode = job.m_mode;
    const bool allStages = mode != AppConfig::ModeMapOnly;
    // The routing stage reads the road network of the GDF database: without one it has nothing to build.
    if (config.m_createRoutingGuidance && allStages && useGdf) {
        reporter->ReportStep(10, ZtString("Creating Routing Guidance"));
        // The geocoding walk rewrites the routing edges: it writes their clusters with them.
        const bool walked = config.m_createGeocoding && config.m_geocodeRoutingClusters;
        if (const int32_t result = RunRoutingGuidanceStage(stages, walked))
            return result;
    }
    if (config.m_createGeocoding && allStages) {
        reporter->ReportStep(11, ZtString("Creating GeoCoding"));
        if (const int32_t result = RunGeocodingStage(stages))
            return result;
    }
    if (config.m_createPOIs && allStages) {
        reporter->ReportStep(12, ZtString("Creating POIs"));
        if (const int32_t result = RunPOIStage(stages, config))
            return result;
    }
    if (config.m_createMap || config.m_createMap2 || mode == AppConfig::ModeMapOnly) {
        reporter->ReportStep(13, ZtString("Creating Map"));
        if (const int32_t result = RunMapDrawingStage(stages))
            return result;
    }
    if (config.m_createTMC && allStages) {
        reporter->ReportStep(14, ZtString("Creating TMC"));
        RunTMCStage(stages);
    }
    if (config.m_createTrafficPatterns && allStages) {
        reporter->ReportStep(15, ZtString("Creating Traffic Pattern"));
        RunTrafficPatternStage(job, config);
    }
    return 0;
}

} // namespace

// Moves the cluster database out of the way of a new one: to its backup, or, when an earlier run
// left it unfinished, away (its backup holds the last good database). 0, or ResultBackup.
int32_t QVXCreator::MoveClusterDbAside()
{
    const AppConfig& job = *m_appConfig;
    if (m_clusterDbLock != nullptr && m_clusterDbLock->WasLeftUnfinished() && FileExists(job.m_clusterDbPath)) {
        // Its backup holds the database from before that run: that is the one to keep.
        const ZtString backup = job.m_clusterDbPath + ".bak";
        LogPath(kQVXCreatorCreateUserCode,
            FileExists(backup) ? "The cluster database %s was left unfinished by an earlier run that ended "
                                 "abnormally: it is replaced, its backup %s.bak is kept."
                               : "The cluster database %s was left unfinished by an earlier run that ended "
                                 "abnormally: it is replaced (there is no backup of an earlier database).",
            job.m_clusterDbPath);
        if (std::remove(NativePath(job.m_clusterDbPath).c_str()) != 0) {
            LogPath(kQVXCreatorCreateDataErrorCode, "Could not remove the unfinished cluster database \"%s\"",
                job.m_clusterDbPath);
            return ResultBackup;
        }
    } else if (FileExists(job.m_clusterDbPath)) {
        const ZtString backup = job.m_clusterDbPath + ".bak";
        // Both are shown: the user named the database with -db and may not expect either.
        if (FileExists(backup))
            LogPath(kQVXCreatorCreateUserCode, "Backup of cluster database (%s) already exists and will be deleted.",
                backup);
        Directory directory;
        if (!directory.MoveFile(job.m_clusterDbPath, backup, true)) {
            GetLogger()->PrintW(kQVXCreatorCreateDataErrorCode,
                u"Could not move existing cluster database \"%s\" to \"%s\"", job.m_clusterDbPath.ToUtf16(),
                backup.ToUtf16());
            return ResultBackup;
        }
        LogPath(kQVXCreatorCreateUserCode, "Moved existing cluster database %s to *.bak", job.m_clusterDbPath);
    }
    return 0;
}

int32_t QVXCreator::CreateClusterDB()
{
    ImportStage importStage;
    AppConfig& job = *m_appConfig;
    ClusterDbConfig& config = job.m_clusterDbConfig;
    const int32_t mode = job.m_mode;
    StatusReporter* reporter = GetStatusReporter();
    config.m_compilationType = mode;

    if (config.m_createPOIs && !config.m_createMap) {
        LogIndentedLine(kQVXCreatorCreateGeneralCode, u'-', 0, 50);
        GetLogger()->Print(kWarningCode, "WARNING: A rebuild of the POI block requires a rebuild of the MAP block.");
        GetLogger()->Print(kWarningCode, "Continue on your own risk!");
        LogIndentedLine(kQVXCreatorCreateGeneralCode, u'-', 0, 50);
        AssertionFailed("QVXCreator", 577);
    }

    // What fails without any work fails before the last cluster database is moved aside.
    if (config.m_createPOIs && mode != AppConfig::ModeMapOnly && mode != AppConfig::ModeTerrainOnly)
        if (const int32_t result = CheckPOIStageFiles(config))
            return result;

    // Both databases and the permanent store are closed on every way out of the step.
    DatabaseGuard gdf(ProDatabase::GetGDFDatabase());
    const bool useGdf
        = !config.m_gdfDatabasePath.IsEmpty() && mode != AppConfig::ModeTerrainOnly && mode != AppConfig::ModeMapOnly;
    if (useGdf) {
        LogPath(kQVXCreatorCreateGeneralCode, "Opening GDF database: %s", config.m_gdfDatabasePath);
        if (!gdf.Open(config.m_gdfDatabasePath, dbDatabase::dbReadOnly)) {
            LogPath(kQVXCreatorCreateDatabaseCode, "ERROR: Cannot open db file %s!", config.m_gdfDatabasePath);
            return ResultGdfDatabase;
        }
    }

    LogPath(kQVXCreatorCreateDatabaseCode, "Creating cluster database: %s", job.m_clusterDbPath);
    const bool createNew = config.m_createNewClusterDb || mode == AppConfig::ModeTerrainOnly;
    int fileFlags = 0;
    // Marks a user's cluster database as finished when the step has built it. A step that fails
    // (a full disk, a stage's error, a database exception) leaves it marked unfinished: the driver
    // then removes it (RemoveUnfinishedClusterDb), and a run that ends before (a signal, a crash)
    // leaves the mark, so that the next run keeps the backup, which holds the last good database.
    struct FinishMark {
        QVXCreator* creator = nullptr;
        bool built = false;
        ~FinishMark()
        {
            if (creator != nullptr && built && creator->m_clusterDbLock->MarkFinished())
                creator->SetBuildingClusterDb(false);
        }
    } finishMark;
    if (createNew) {
        fileFlags = dbFileTruncate;
        if (const int32_t result = MoveClusterDbAside())
            return result;
        if (m_clusterDbLock != nullptr) {
            m_clusterDbLock->MarkUnfinished();
            SetBuildingClusterDb(true);
            finishMark.creator = this;
        }
    }
    size_t pool = DatabaseGuard::kPoolPages;
    if (config.m_largeCache) {
        fileFlags |= dbFileNoBuffering;
        pool = DatabaseGuard::kLargePoolPages;
    }
    GetLogger()->Print(
        kQVXCreatorCreateGeneralCode, "Opening cluster database... may include conversion to new format...");
    DatabaseGuard cluster(ProDatabase::GetClusterDatabase());
    const size_t pageBytes = useGdf ? DatabaseGuard::kRoadNetworkPageBytes : dbDatabase::kPoolPageBytes;
    if (!cluster.Open(job.m_clusterDbPath, dbDatabase::dbAllAccess, pool, fileFlags, pageBytes)) {
        LogPath(kQVXCreatorCreateDatabaseCode, "ERROR: Cannot open db file %s!", job.m_clusterDbPath);
        if (!job.m_clusterDbPath.IsEmpty())
            TellWhenTheDiskIsFull(job.m_clusterDbPath, false);
        return ResultClusterDatabase;
    }
    GetLogger()->Print(kQVXCreatorCreateGeneralCode, "... cluster database now open.");

    dbCursor<DbGDFConfig> gdfConfig;
    dbArray<DbExportZoneEntry> defaultZones;
    if (useGdf) {
        if (gdfConfig.select() != 1)
            AssertionFailed("QVXCreator", 704);
    } else {
        AddDefaultZones(defaultZones, mode);
    }

    if (createNew) {
        DbClusterConfig record;
        FillClusterConfig(record, job, useGdf, gdfConfig.get(), defaultZones, m_supplier);
        insert(record);
    }
    ProDatabase::GetClusterDatabase().commit();

    PermanentStorePointer store;
    if (useGdf) {
        store.reset(CreatePermanentStorage(job.GetBorderDbConfigPath(m_supplier)));
        if (!store->Init()) {
            GetLogger()->Print(kQVXCreatorCreateDatabaseCode, "ERROR: Cannot open permanent db! Server down?");
            return ResultPermanentStore;
        }
    }

    if (mode == AppConfig::ModeTerrainOnly) {
        // A terrain model that could not be compiled ends the run before its export.
        DTMHandlerFI terrain;
        if (!terrain.Run(config.m_dtmSourcePath))
            return ResultTerrain;
        cluster.Close();
        finishMark.built = true;
        return 0;
    }
    if (mode != AppConfig::ModeCreate && mode != AppConfig::ModeMapOnly)
        AssertionFailed("QVXCreator", 1155);

    std::unique_ptr<HandlerFactoryFI> factory(
        NewHandlerFactory(useGdf, mode, gdfConfig.get() != nullptr ? gdfConfig->m_format : -1));
    if (!factory)
        return ResultUnknownGdfFormat;
    factory->m_config = &config;
    factory->m_permanentStore = store.get();
    HandlerFactoryFI* stages = factory.get();

    if (config.m_createCountryTable) {
        GlobalHandler countryTable(&config);
        countryTable.Start();
    }

    if (const int32_t result = RunImportStages(stages, job, useGdf, reporter))
        return result;

    if (config.m_setUniqueId)
        StampClusterConfig();
    factory.reset();
    store.reset();
    gdf.Close();
    cluster.Close();
    finishMark.built = true;
    return 0;
}
