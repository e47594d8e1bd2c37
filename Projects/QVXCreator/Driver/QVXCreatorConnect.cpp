// The connection step of the pipeline driver: pairs the junctions on the borders of several GDF
// databases and records each pair in the permanent store.
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/DatabaseGuard.h"
#include "Projects/QVXCreator/OverallGDFConnector/GDFConnectorHandlerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"

#include <cstdlib>
#include <memory>

namespace {

const uint32_t kQVXCreatorConnectDatabaseCode = 0x10000008;
const uint32_t kSummaryCode = 0x10000002;
// The supplier whose border points must meet exactly.
const int32_t kExactSupplier = 4;

// Converts the path to Latin-1 first, and the named local keeps those bytes alive until Print has
// read them. The format needs exactly one %s, as the path is the sole argument.
void LogPath(const char* format, const ZtString& path)
{
    const ZtByteArray text = path.ToLatin1();
    GetLogger()->Print(kQVXCreatorConnectDatabaseCode, format, text.GetConstData());
}

// The border points of the step, deleted however it ends.
class BorderPointList {
public:
    // Owns the pointers put into m_points: the array itself would not delete the objects. Copying
    // is barred because two lists would delete the same points.
    BorderPointList() = default;
    ~BorderPointList()
    {
        for (int32_t i = 0; i < m_points.GetSize(); i++)
            delete m_points[i];
    }
    BorderPointList(const BorderPointList&) = delete;
    BorderPointList& operator=(const BorderPointList&) = delete;

    WkArrayExtL<GDFBorderPoint*> m_points;
};

// The permanent store of the step, connected while the pairs are recorded, and given up (closed,
// agents deleted, deleted) however the step ends.
class ConnectionStore {
public:
    explicit ConnectionStore(const ZtString& configurationFile)
        : m_store(CreatePermanentStorage(configurationFile))
    {
    }
    ~ConnectionStore()
    {
        // Close is for a store whose Open succeeded; Shutdown and DeleteAgents run even after a
        // failed Init or Open. The store object itself goes last, with m_store.
        if (m_connected)
            m_store->Close();
        m_store->Shutdown();
        m_store->DeleteAgents();
    }
    ConnectionStore(const ConnectionStore&) = delete;
    ConnectionStore& operator=(const ConnectionStore&) = delete;

    // Reads the configuration and connects; false, with the store's error logged, when either fails.
    bool Open()
    {
        // Init has to succeed before Open is tried. It reports failure by its return value, while
        // Open reports it by a PSTException, so the two are handled differently.
        if (!m_store->Init())
            return false;
        try {
            m_store->Open();
        } catch (const PSTException& exception) {
            const ZtString text = QVXCreator::StoreErrorText(exception);
            GetLogger()->PrintW(kQVXCreatorConnectDatabaseCode, u"%s", text.ToUtf16());
            return false;
        }
        // Set only once Open has returned, so that the destructor does not close a connection that
        // was never made.
        m_connected = true;
        return true;
    }
    PermanentStorage& operator*() const { return *m_store; }

private:
    std::unique_ptr<PermanentStorage> m_store;
    bool m_connected = false;
};

} // namespace

bool QVXCreator::ConnectGDFDatabases()
{
    // Reduces the result code to success or failure; a caller that needs the cause has to use
    // ConnectBorders.
    return ConnectBorders() == 0;
}

int32_t QVXCreator::ConnectBorders()
{
    GetStatusReporter()->ReportStep(18, ZtString("Connecting the GDF databases"));
    if (m_appConfig == nullptr) {
        AssertionFailed("QVXCreator", 1326);
        return ResultGdfDatabase;
    }
    const AppConfig& job = *m_appConfig;
    const ZtStringArray& databases = job.m_gdfDatabaseList;
    if (databases.GetSize() == 0)
        return ResultGdfDatabase;

    std::unique_ptr<GDFConnectorHandlerFI> collector(new GDFConnectorHandlerFI());
    m_borderCollector = collector.get();
    // Declared after collector and so destroyed before it: the member is null again by the time
    // the handler is deleted, on early returns too.
    struct ClearCollector {
        GDFConnectorHandlerFI*& m_pointer;
        ~ClearCollector() { m_pointer = nullptr; }
    } clearCollector { m_borderCollector };

    BorderPointList points;
    // These values stay in force when the first database yields no configuration record.
    int32_t worldRegion = 255;
    int32_t supplier = 255;
    int32_t tolerance = 1;
    ZtString storeConfiguration;
    for (int32_t i = 0; i < databases.GetSize(); i++) {
        const ZtString& path = databases.GetAt(i);
        LogPath("Opening GDF database: %s", path);
        // The guard lives for one pass of the loop, so each database is given up before the next
        // is opened through the same GDF database object. The collected points outlive it.
        DatabaseGuard gdf(ProDatabase::GetGDFDatabase());
        if (!gdf.Open(path, dbDatabase::dbReadOnly)) {
            LogPath("ERROR: Cannot open db file %s!", path);
            return ResultGdfDatabase;
        }
        // The first database's record sets supplier, world region, tolerance and store
        // configuration for the whole list, so the order of the list matters.
        if (i == 0) {
            dbCursor<DbGDFConfig> config;
            if (config.select() != 1)
                AssertionFailed("QVXCreator", 1375);
            if (const DbGDFConfig* record = config.get()) {
                supplier = record->m_supplier;
                worldRegion = record->m_worldRegion;
                tolerance = supplier == kExactSupplier ? 0 : 1;
            }
            storeConfiguration = job.GetBorderDbConfigPath(supplier);
        }
        // The index i is what later leads from a point's m_database back to its path in the list.
        collector->CollectBorderPoints(i, supplier, points.m_points);
    }
    // The pairing loop stops at the first point too far away in x, which is right only while the
    // points are in ascending m_x order.
    points.m_points.Sort(&GDFBorderPoint::Compare);

    // Nothing has been written yet: a store that cannot be opened ends the step here.
    ConnectionStore store(storeConfiguration);
    if (!store.Open()) {
        GetLogger()->Print(kQVXCreatorConnectDatabaseCode, "ERROR: Cannot open permanent db! Server down?");
        AssertionFailed("QVXCreator", 1398);
        return ResultPermanentStore;
    }
    PSTBorderAgent* agent = (*store).GetBorderAgent();
    if (agent == nullptr) {
        AssertionFailed("QVXCreator", 1403);
        return ResultPermanentStore;
    }

    uint32_t found = 0;
    uint32_t added = 0;
    const int32_t count = points.m_points.GetSize();
    for (int32_t a = 0; a < count; a++) {
        const GDFBorderPoint& first = *points.m_points[a];
        // Starting at a + 1 looks at each pair once and keeps the x difference from being
        // negative. With tolerance 1 and x values 100, 101 and 102, the point at 100 is compared
        // with 101 and the scan ends at 102.
        for (int32_t b = a + 1; b < count; b++) {
            const GDFBorderPoint& second = *points.m_points[b];
            // Widened to 64 bits before subtracting, since the difference of two far apart 32-bit
            // coordinates can overflow.
            if (int64_t(second.m_x) - first.m_x > tolerance)
                break;
            // A mismatch here skips just this candidate, because later points within the x range
            // may still fit. Both points may come from one database; it is the export zones that
            // must differ.
            if (std::llabs(int64_t(second.m_y) - first.m_y) > tolerance || second.m_level != first.m_level
                || second.m_exportZone == first.m_exportZone)
                continue;
            // Names the source of the pair: one path when both points share a database, else both
            // paths with a blank between them.
            ZtString name = databases.GetAt(first.m_database);
            if (second.m_database != first.m_database)
                name += ZtString(" ") + databases.GetAt(second.m_database);
            bool created = false;
            // The returned object is owned here and deleted at the end of each pass.
            std::unique_ptr<PSTBorderPoint> recorded(agent->CreateBorderPoint(first.m_x, tolerance, second.m_y,
                tolerance, first.m_level, worldRegion, static_cast<uint32_t>(first.m_exportZone),
                static_cast<uint32_t>(second.m_exportZone), first.m_names, second.m_names, name, &created));
            // Counts every matching pair, whereas added counts those for which the agent set
            // created, so added never exceeds found.
            found++;
            if (created)
                added++;
        }
    }
    GetLogger()->Print(kSummaryCode, "ConnectGDFDatabases: %u border points found.\n", found);
    GetLogger()->Print(kSummaryCode, "ConnectGDFDatabases: %u border points added to permanent DB.", added);
    return 0;
}
