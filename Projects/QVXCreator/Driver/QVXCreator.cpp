/*
 * Drives one job to its final summary: Run connects databases, re-brands, or builds and exports,
 * depending on the job's mode, and turns failures of the main steps into a result code. When
 * building and exporting, the steps hand data on through the cluster database file, which the
 * export and report steps each open read-only for themselves through a DatabaseGuard. The job is
 * borrowed and must outlive the run. SetBuildingClusterDb keeps the building flag and the
 * interrupt clean-up in step, so that a failed or interrupted run can take the unfinished database
 * away.
 */
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/QVXCreator/Branding/QVXBranding.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/ClusterDbLock.h"
#include "Projects/QVXCreator/Driver/DatabaseGuard.h"
#include "Projects/QVXCreator/Driver/OutOfMemory.h"
#include "Projects/QVXCreator/Driver/PrivateWorkFolder.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCServerSQL/TMCServerSQLHandler.h"
#include "Projects/QVXCreator/Statistics/PhonemXMLExporter.h"
#include "Projects/QVXCreator/Statistics/StatReader.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/MessageSummary.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"
#include "Projects/WkCommon/WkContainer/WkHashKey.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

const uint32_t kUserCode = 0x10001000;
const uint32_t kQVXCreatorGeneralCode = 0x10000001;
const uint32_t kDatabaseCode = 0x10000008;
const uint32_t kDataErrorCode = 0x10000080;

// The path as typed: a name that is no UTF-8 shows its bytes escaped, not as question marks.
void LogWithPath(uint32_t code, const char* what, const ZtString& path)
{
    // The path is put into the text first and the whole is then logged as the argument of "%s", so
    // a percent sign in a file name is never read as a format.
    ZtString text(what);
    text.Replace(ZtString("%s"), PathForWideMessage(path));
    GetLogger()->PrintW(code, u"%s", text.ToUtf16());
}

void LogCannotOpen(const ZtString& path)
{
    LogWithPath(kDatabaseCode, "ERROR: Cannot open db file %s!", path);
}

// Clears a pointer to an object of a step when the step ends, however it ends.
template<class T> class ClearOnExit {
public:
    explicit ClearOnExit(T*& pointer)
        : m_pointer(pointer)
    {
    }
    ~ClearOnExit() { m_pointer = nullptr; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    // A reference to the caller's pointer, not a copy: the destructor must reset the member
    // itself.
    T*& m_pointer;
};

// The unfinished cluster database and what SQLite may have made beside it.
const char* const kUnfinishedClusterDbSuffixes[] = { "", "-journal", "-wal", "-shm" };

// The output path the run reports: the output folder in the per-zone export mode.
ZtString ReportedOutputPath(const AppConfig& job)
{
    // A run that exports nothing has no output path, whatever the export configuration holds.
    if (!job.m_export)
        return ZtString("");
    return job.m_exportConfig.m_exportMode == ExportConfig::ExportFilePerZone ? job.m_exportConfig.m_outputFolder
                                                                              : job.m_exportConfig.m_outputPath;
}

} // namespace

QVXCreator::QVXCreator()
{
    // The replaced handler is kept so that the destructor can put it back.
    m_previousOutOfMemoryHandler = SetOutOfMemoryHandler(&QVXCreator::OnOutOfMemory);
}

QVXCreator::~QVXCreator()
{
    InterruptCleanup::RemoveGroup(m_unfinishedOnInterrupt);
    // Export and the statistics steps null their pointers through ClearOnExit, so the deletes find
    // nothing of theirs; the handler made by WriteTMCServerSQL lives on until here. The old
    // out-of-memory handler returns last, so an allocation that fails during these deletes is
    // still logged.
    delete m_tmcServerSqlHandler;
    delete m_exportController;
    delete m_statReader;
    SetOutOfMemoryHandler(m_previousOutOfMemoryHandler);
}

// Run handles the exceptions of the two database layers itself, so what arrives here is of another
// kind, such as the std::bad_alloc thrown after OnOutOfMemory has returned 0. The bare throw
// passes on the original exception with its type.
int32_t QVXCreator::RunGuarded()
{
    try {
        return Run();
    } catch (...) {
        AssertionFailed("QVXCreator", 258);
        throw;
    }
}

int32_t QVXCreator::Run()
{
    if (m_appConfig == nullptr) {
        AssertionFailed("QVXCreator", 415);
        Finish();
        return 0;
    }
    AppConfig& job = *m_appConfig;
    ClusterDbConfig& cluster = job.m_clusterDbConfig;
    ExportConfig& exportConfig = job.m_exportConfig;
    const ZtString prefix = ZtString("QVX%1").Argument(int32_t(50));
    g_mapDumpFolder = GetProgramFolder() + "mapDump";
    StatusReporter* reporter = GetStatusReporter();

    int32_t result = 0;
    try {
        // A connection or re-branding that did not do all of its work is a failed run.
        if (job.m_mode == AppConfig::ModeConnectGDF) {
            reporter->Report("QVXCreator", prefix + " --> ConnectGDFDatabases", 2, g_statusReportFlag);
            result = ConnectBorders();
        } else if (job.m_mode == AppConfig::ModeBranding) {
            reporter->Report("QVXCreator", prefix + " --> QVXBranding", 2, g_statusReportFlag);
            QVXBranding branding(exportConfig);
            result = branding.Run();
        } else {
            // These presets overwrite the job's own export settings, so they must be in place
            // before the create step and Export run. When both flags are set, the hotel preset
            // wins.
            if (cluster.m_importHotelPOIs) {
                exportConfig.GetPOIExportConfig()->m_poiMasterType = 0x37FFFF;
                exportConfig.m_majorVersion = 2007;
                exportConfig.m_minorVersion = 4;
                exportConfig.m_worldRegion = 0;
            } else if (cluster.m_importStoreBranchPOIs) {
                exportConfig.GetPOIExportConfig()->m_poiMasterType = 0x709FFFF;
                exportConfig.m_majorVersion = 2008;
                exportConfig.m_minorVersion = 4;
                exportConfig.m_worldRegion = 0;
            }
            reporter->Report("QVXCreator",
                prefix + " --> ClusterDB: " + job.m_clusterDbPath + "; QVX Path: " + ReportedOutputPath(job), 2,
                g_statusReportFlag);
            // result is still 0 when no database is to be built, so an export-only job goes
            // straight on to Export with the existing file. A failed create step skips the export.
            if (job.m_createClusterDb)
                result = CreateClusterDB();
            if (result == 0 && job.m_export)
                result = Export();
            // The optional outputs do not depend on result: they are tried after a failed create
            // step or export as well. Of their return values only that of the cluster statistics
            // can change the run's result.
            if (job.m_mode == AppConfig::ModeCreate) {
                if (job.m_writeTmcServerSql)
                    WriteTMCServerSQL();
                if (job.m_writePhonemeXml)
                    WritePhonemeXML();
                // Statistics that were asked for and not written fail a run that would end well. A
                // failed run's statistics tell of a database that is then removed: they are written
                // only where no statistics file stands, and an earlier run's are kept.
                if (job.m_writeClusterStatistics && result != 0 && FileExists(job.m_statisticsPath))
                    LogWithPath(kUserCode,
                        "The statistics file %s is left as it was: the run failed, and the file keeps the "
                        "statistics of an earlier run.",
                        job.m_statisticsPath);
                else if (job.m_writeClusterStatistics && !WriteClusterStatistics() && result == 0)
                    result = ResultStatistics;
                if (job.m_writeGdfStatistics)
                    WriteGDFStatistics();
                if (job.m_writeBrandNames)
                    CollectBrandNames();
            }
        }
    } catch (const dbException& exception) {
        const ZtString text = ZtString::FromUtf8(exception.what());
        GetLogger()->PrintW(kQVXCreatorGeneralCode, u"%s", text.ToUtf16());
        GetLogger()->Print(kUserCode, "Database Error");
        const int kSqliteFull = 13;
        // SQLite keeps the primary error in the low byte of an extended code, so the mask compares
        // just that: 778 & 0xFF is 10, an input/output error and not a full disk. The free room is
        // looked at in that case too.
        TellWhenTheDiskIsFull(job.m_clusterDbPath, (exception.getArg() & 0xFF) == kSqliteFull);
        reporter->ReportStep(0, text);
        // The step that failed wrote nothing usable: the run must not count as a success.
        if (result == 0)
            result = ResultClusterDatabase;
    } catch (const PSTException& exception) {
        const ZtString text = StoreErrorText(exception);
        GetLogger()->PrintW(kQVXCreatorGeneralCode, u"%s", text.ToUtf16());
        GetLogger()->Print(kUserCode, "Database Error");
        reporter->ReportStep(0, text);
        // A step that throws never assigns its result, so 0 here means that nothing had failed
        // before. A code that an earlier step returned is kept, so a later optional output cannot
        // hide the first failure.
        if (result == 0)
            result = ResultPermanentStore;
    }
    // After the messages above: they look at the room that the unfinished database takes.
    if (result != 0)
        RemoveUnfinishedClusterDb();
    Finish();
    return result;
}

// Looks for the backup at the moment of the call, not when the text is shown. For "/data/eu.db" it
// looks for "/data/eu.db.bak". SetBuildingClusterDb stores the text in advance, so a backup has to
// be in place before building is switched on.
ZtString QVXCreator::UnfinishedClusterDbText(bool removed) const
{
    const ZtString& database = m_appConfig->m_clusterDbPath;
    const ZtString backup = database + ".bak";
    return ZtString("The unfinished cluster database ") + PathForWideMessage(database)
        + (removed ? " was removed; " : " could not be removed; ")
        + (FileExists(backup)
                ? ZtString("the last good cluster database is kept as ") + PathForWideMessage(backup) + "."
                : ZtString("there is no earlier cluster database."));
}

// The old registration is dropped before a new one is made, so at most one group is registered for
// this object, and calling this twice with the same value does no harm. With false the slot stays
// at -1.
void QVXCreator::SetBuildingClusterDb(bool building)
{
    m_buildingClusterDb = building;
    InterruptCleanup::RemoveGroup(m_unfinishedOnInterrupt);
    m_unfinishedOnInterrupt = -1;
    if (!building)
        return;
    // An interrupt does what a failed run does: the unfinished database goes, with its lock when
    // it went whole (else the lock's mark tells the next run), and the user is told where the last
    // good one is.
    const std::string database = NativePath(m_appConfig->m_clusterDbPath);
    // For "eu.db" the list is "eu.db", "eu.db-journal", "eu.db-wal" and "eu.db-shm", then the lock
    // file. The lock has to stay last, because it may go only after the database files have gone.
    std::vector<std::string> files;
    for (const char* suffix : kUnfinishedClusterDbSuffixes)
        files.push_back(database + suffix);
    files.push_back(ClusterDbLock::LockPathOf(m_appConfig->m_clusterDbPath));
    // Both outcomes are worded now, as UTF-8, because the clean-up takes finished strings and does
    // not call back into this object.
    const auto console = [](const ZtString& text) { return Utf16ToUtf8(text.ToUtf16(), text.GetLength()); };
    m_unfinishedOnInterrupt = InterruptCleanup::AddGroup(
        files, console(UnfinishedClusterDbText(true)), console(UnfinishedClusterDbText(false)));
}

void QVXCreator::RemoveUnfinishedClusterDb()
{
    // Without a lock the database is not one the user named, and without the flag this run has not
    // begun to build it. Either way the file is left alone, so a failed export of an existing
    // database does not delete that database.
    if (m_clusterDbLock == nullptr || !m_buildingClusterDb)
        return;
    const ZtString& database = m_appConfig->m_clusterDbPath;
    const std::string native = NativePath(database);
    bool removed = true;
    for (const char* suffix : kUnfinishedClusterDbSuffixes) {
        const std::string file = native + suffix;
        struct stat status = {};
        // A side file that does not exist is no failure, since SQLite makes these only when it
        // needs them. lstat examines the name itself and does not follow a link, and only a
        // regular file is unlinked.
        if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && unlink(file.c_str()) != 0)
            removed = false;
    }
    // Its mark stays when it could not be removed: the next run replaces it and keeps the backup.
    if (removed && m_clusterDbLock->MarkFinished())
        SetBuildingClusterDb(false);
    else
        removed = false;
    // The text is composed after the attempt, so it tells the real outcome and whether a backup
    // stands now.
    GetLogger()->PrintW(kUserCode, u"%s", UnfinishedClusterDbText(removed).ToUtf16());
}

// Has to run before an unfinished database is deleted, since deleting it frees the very room that
// is measured here. It answers true as soon as either sign is there: the database's own report or
// too little free room.
bool QVXCreator::TellWhenTheDiskIsFull(const ZtString& databasePath, bool reportedFull)
{
    // A write cut off half-way through a page may also show as a malformed file: the free room
    // tells then.
    const unsigned long long kNoRoomBelow = 1024 * 1024;
    std::string folder = NativePath(databasePath);
    const std::string::size_type slash = folder.rfind('/');
    // The folder is needed, as the database file itself may not exist: "eu.db" gives ".", "/eu.db"
    // gives "/" and "/data/eu.db" gives "/data".
    folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : folder.substr(0, slash);
    struct statvfs room = {};
    // f_bavail counts blocks of f_frsize bytes that an unprivileged user may still take. With
    // blocks of 4096 bytes, 200 free ones are 819200 bytes and count as no room, while 256 are
    // exactly 1048576 and do not. The cast keeps the product from overflowing where the fields are
    // 32 bits wide. If statvfs fails, only reportedFull decides.
    const bool noRoom = statvfs(folder.c_str(), &room) == 0
        && static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < kNoRoomBelow;
    if (!noRoom && !reportedFull)
        return false;
    // A run's private work folder is gone when the user reads this: its temporary folder is meant.
    ZtString where = PathFromNative(folder);
    ZtString database = ZtString("The cluster database ") + databasePath;
    const std::string root = PrivateWorkFolder::TemporaryRoot();
    const std::string prefix = root + "/" + PrivateWorkFolder::kPrefix;
    // True for a folder directly under the temporary root, such as "/tmp/QVXCreator-ab12Cd"; with
    // a further "/sub" the search for a slash after the prefix finds one and the real folder is
    // named.
    if (folder.compare(0, prefix.size(), prefix) == 0 && folder.find('/', prefix.size()) == std::string::npos) {
        where = PathFromNative(root) + " (TMPDIR)";
        database = ZtString("The cluster database");
    }
    GetLogger()->PrintW(kUserCode, u"%s",
        (ZtString("ERROR: No space left on device: the disk of the folder ") + where + " is full. " + database
            + " could not be built; no QVX file was written.")
            .ToUtf16());
    return true;
}

ZtString QVXCreator::StoreErrorText(const PSTException& exception)
{
    return ZtString("Permanent storage error \"") + exception.GetTypeName() + "\", msg=\"" + exception.GetMessage()
        + "\", param=" + ZtString::FromNumber(exception.GetParameter());
}

// Run calls this on both of its return paths, and after the removal of an unfinished database, so
// that the closing line follows the messages of that clean-up.
void QVXCreator::Finish()
{
    GetLogger()->Print(kQVXCreatorGeneralCode, "QVX Creator finished");
    MessageSummary* summary = GetMessageSummary();
    ZtString text = summary->GetMessageLines();
    summary->PrintSummaries();
    text += summary->GetSummaryText();
    GetStatusReporter()->ReportStep(3, text);
}

// Works on the finished database file alone, so it serves a database built in this run and one
// from an earlier run alike. A file that cannot be opened gives ResultClusterDatabase; otherwise
// the exporter's own code is passed on.
int32_t QVXCreator::Export()
{
    AppConfig& job = *m_appConfig;
    GetStatusReporter()->ReportStep(16, ZtString("Exporting QVX"));
    LogWithPath(kQVXCreatorGeneralCode, "Opening cluster database: %s", job.m_clusterDbPath);
    DatabaseGuard cluster(ProDatabase::GetClusterDatabase());
    if (!cluster.Open(job.m_clusterDbPath, dbDatabase::dbReadOnly)) {
        LogCannotOpen(job.m_clusterDbPath);
        GetLogger()->Print(kUserCode, "Database Error, cannot open db file. Check rights!");
        return ResultClusterDatabase;
    }
    // Declared after the guard, so the cursor is destroyed before the guard is.
    dbCursor<DbClusterConfig> cursor;
    const int count = cursor.select();
    // One configuration record is expected. Another count is reported, and with no record the
    // controller gets a null configuration below.
    if (count != 1)
        AssertionFailed("QVXCreator", 1208);

    int32_t result = 0;
    // The terrain exporter takes the job alone; neither the controller nor the cluster
    // configuration is involved.
    if (job.m_mode == AppConfig::ModeTerrainOnly) {
        DTMExporter exporter;
        result = exporter.Run(job);
        if (result != 0)
            GetLogger()->Print(kUserCode, "DTM export failed!");
    } else {
        std::unique_ptr<ExportController> controller(new ExportController());
        m_exportController = controller.get();
        // Declared after the unique_ptr and so destroyed before it: m_exportController is null
        // again before the controller is deleted, even when Run throws. Swapping the two would
        // leave the member dangling for a moment.
        ClearOnExit<ExportController> clear(m_exportController);
        controller->SetJobConfig(&job);
        // The pointer comes from the cursor, which therefore has to outlive the controller; its
        // earlier declaration sees to that.
        controller->SetClusterConfig(count > 0 ? cursor.get() : nullptr);
        result = controller->Run();
        if (result != 0)
            GetLogger()->Print(kUserCode, "Export failed!");
    }
    return result;
}

// Gives the cluster configuration a new identifier. It opens no database itself, so the caller
// must have the cluster database open for writing.
void QVXCreator::StampClusterConfig()
{
    dbCursor<DbClusterConfig> cursor(dbCursorForUpdate);
    if (cursor.select() != 1)
        AssertionFailed("QVXCreator", 1475);
    if (cursor.get() == nullptr)
        return;
    const uint32_t names = HashKey(GetComputerName()) ^ HashKey(GetUserName());
    // The names' hash fills the upper 32 bits and the tick count goes in below: a hash of
    // 0x1234ABCD at tick 0x10 gives 0x1234ABCD00000010. The cast has to precede the shift, as
    // shifting a 32-bit value by 32 is undefined.
    cursor->m_uniqueId = (static_cast<uint64_t>(names) << 32) | GetTickCount();
    cursor.update();
}

bool QVXCreator::WriteTMCServerSQL()
{
    AppConfig& job = *m_appConfig;
    LogWithPath(kQVXCreatorGeneralCode, "Opening cluster database: %s", job.m_clusterDbPath);
    // The writer's script is complete when it returns, so the database is closed again at once.
    DatabaseGuard cluster(ProDatabase::GetClusterDatabase());
    if (!cluster.Open(job.m_clusterDbPath, dbDatabase::dbReadOnly)) {
        LogCannotOpen(job.m_clusterDbPath);
        return false;
    }
    // The handler outlives this call in its member, so one from an earlier call is deleted before
    // it is replaced; the destructor deletes the last one.
    delete m_tmcServerSqlHandler;
    m_tmcServerSqlHandler = new TMCServerSQLHandler();
    m_tmcServerSqlHandler->SetConfig(&job.m_clusterDbConfig);
    m_tmcServerSqlHandler->SetScriptFileName(job.m_tmcServerSqlPath);
    // The script is written while the guard is still alive: the return value is computed before
    // the locals are destroyed.
    return m_tmcServerSqlHandler->CreateScript();
}

bool QVXCreator::WritePhonemeXML()
{
    AppConfig& job = *m_appConfig;
    GetStatusReporter()->ReportStep(17, ZtString("Creating Phonem XML Files"));
    LogWithPath(kQVXCreatorGeneralCode, "Opening cluster database: %s", job.m_clusterDbPath);
    DatabaseGuard cluster(ProDatabase::GetClusterDatabase());
    if (!cluster.Open(job.m_clusterDbPath, dbDatabase::dbReadOnly)) {
        LogCannotOpen(job.m_clusterDbPath);
        return false;
    }
    // The exporter is handed no path or configuration, and its place after the guard keeps it
    // within the guard's lifetime.
    PhonemXMLExporter exporter;
    return exporter.Run();
}

// False means that the database could not be opened or the reader could not write. Run turns that
// into ResultStatistics, but only if nothing else had failed.
bool QVXCreator::WriteClusterStatistics()
{
    AppConfig& job = *m_appConfig;
    GetStatusReporter()->ReportStep(19, ZtString("Start Creating Statistics from Cluster DB"));
    LogWithPath(kDatabaseCode, "Opening cluster database: %s", job.m_clusterDbPath);
    DatabaseGuard cluster(ProDatabase::GetClusterDatabase());
    if (!cluster.Open(job.m_clusterDbPath, dbDatabase::dbReadOnly)) {
        LogCannotOpen(job.m_clusterDbPath);
        return false;
    }
    bool written = false;
    {
        // The inner block ends the reader's life before cluster.Close(), so no reader is left when
        // the database closes.
        std::unique_ptr<StatReader> reader(new StatReader(job.m_clusterDbPath));
        m_statReader = reader.get();
        ClearOnExit<StatReader> clear(m_statReader);
        written = reader->WriteClusterStatistics(job);
    }
    cluster.Close();
    GetStatusReporter()->ReportStep(20, ZtString("End Creating Statistics from Cluster DB"));
    return written;
}

bool QVXCreator::WriteGDFStatistics()
{
    // The arguments are the status steps for the start and the end, the number given to the
    // assertion handler, and the choice of statistics over brand names.
    return WriteGDFReport(21, 22, 1659, false);
}

bool QVXCreator::CollectBrandNames()
{
    return WriteGDFReport(23, 24, 1700, true);
}

// Shared body of the GDF statistics and the brand names: both open the same database and read the
// supplier in the same way, and differ in the reader's method and in the texts. It also returns
// true when the job names no GDF database.
bool QVXCreator::WriteGDFReport(int32_t firstStep, int32_t lastStep, int32_t assertionLine, bool brandNames)
{
    AppConfig& job = *m_appConfig;
    const ZtString& path = job.m_clusterDbConfig.m_gdfDatabasePath;
    GetStatusReporter()->ReportStep(firstStep,
        ZtString(brandNames ? "Start Collect brand names from GDF DB" : "Start Creating Statistics from GDF DB"));
    // Without a GDF database there is nothing to report on.
    if (path.IsEmpty())
        return true;
    LogWithPath(kDatabaseCode, "Opening GDF database: %s", path);
    DatabaseGuard gdf(ProDatabase::GetGDFDatabase());
    if (!gdf.Open(path, dbDatabase::dbReadOnly)) {
        LogCannotOpen(path);
        return false;
    }
    {
        std::unique_ptr<StatReader> reader(new StatReader(path));
        m_statReader = reader.get();
        ClearOnExit<StatReader> clear(m_statReader);
        // The cursor lives in the inner block like the reader, so both are gone before
        // gdf.Close().
        dbCursor<DbGDFConfig> cursor;
        if (cursor.select() != 1)
            AssertionFailed("QVXCreator", assertionLine);
        // 255 stands in when there is no configuration record, the same value that m_supplier
        // starts with.
        const int32_t supplier = cursor.get() != nullptr ? cursor->m_supplier : 255;
        if (brandNames)
            reader->WriteBrandNames(job.m_statisticsPath, supplier, ZtString("BN"));
        else
            reader->WriteGDFStatistics(job.m_statisticsPath, supplier);
    }
    gdf.Close();
    GetStatusReporter()->ReportStep(
        lastStep, ZtString(brandNames ? "End Collect brand names from GDF DB" : "End Creating Statistics from GDF DB"));
    return true;
}

// Called by the global operator new on the thread whose allocation failed. It is static because
// the handler is a plain function pointer without an object. Logging may itself allocate; such an
// allocation does not enter the handler again if it fails, because Allocate then gives up at once.
int QVXCreator::OnOutOfMemory(size_t size)
{
    const char* unit = "Bytes";
    double value = static_cast<double>(size);
    // The largest unit is tested first, so each size gets the biggest one it fills at least once:
    // 1000 stays "1000.00 Bytes", 1536 becomes "1.50 kB" and 1572864 "1.50 MB". The exact byte
    // count is logged beside it, as the rounded value loses digits.
    if (size >= (size_t(1) << 30)) {
        unit = "GB";
        value = static_cast<double>(size) / static_cast<double>(size_t(1) << 30);
    } else if (size >= (size_t(1) << 20)) {
        unit = "MB";
        value = static_cast<double>(size) / static_cast<double>(size_t(1) << 20);
    } else if (size >= (size_t(1) << 10)) {
        unit = "kB";
        value = static_cast<double>(size) / 1024.0;
    }
    LogIndentedLine(kQVXCreatorGeneralCode, u'-', 0, 50);
    GetLogger()->Print(kDataErrorCode, "The QVXCreator ran out of memory");
    GetLogger()->Print(kQVXCreatorGeneralCode, "Requested memory: %.2f %s (%zu Bytes)", value, unit, size);
    LogIndentedLine(kQVXCreatorGeneralCode, u'-', 0, 50);
    // Nothing was freed here, so a retry would have no better chance. With 0 Allocate returns
    // null, and the plain operator new throws std::bad_alloc while the nothrow form returns the
    // null.
    return 0;
}
