#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <new>

class AppConfig;
class ClusterDbLock;
class ExportController;
class GDFConnectorHandlerFI;
class PSTException;
class StatReader;
class TMCServerSQLHandler;

// Runs one compilation job described by the job configuration: in mode 0 it builds the cluster
// database from the sources and exports the QVX file, then writes the optional outputs; mode 2
// connects GDF databases at their borders, mode 3 re-brands QVX files. It catches
// the exceptions of the two database layers and ends every run with a finish line and the message
// summary. While it exists, its out-of-memory handler logs every failed allocation.
class QVXCreator {
public:
    // Result codes of the driver and its create step.
    enum {
        ResultGdfDatabase = -11,
        ResultPermanentStore = -12,
        ResultClusterDatabase = -13,
        ResultBackup = -14,
        ResultUnknownGdfFormat = -16,
        ResultGeocoding = -17,
        ResultMapDrawing = -18,
        ResultTerrain = -19,
        ResultRoutingGuidance = -20,
        // The statistics file (-s) could not be written (the export's code for a file it could not
        // write).
        ResultStatistics = -9,
        ResultExternPOIFile = -4002
    };

    QVXCreator();
    virtual ~QVXCreator();
    QVXCreator(const QVXCreator&) = delete;
    QVXCreator& operator=(const QVXCreator&) = delete;

    // The job; not owned.
    void SetAppConfig(AppConfig* job) { m_appConfig = job; }
    AppConfig* GetAppConfig() const { return m_appConfig; }
    void SetSupplier(int32_t supplier) { m_supplier = supplier; }
    // The lock of a cluster database named by the user (not owned; none for a private one): the
    // create step marks the database unfinished while it builds it and keeps the backup of an
    // unfinished one (ClusterDbLock).
    void SetClusterDbLock(ClusterDbLock* lock) { m_clusterDbLock = lock; }
    int32_t GetSupplier() const { return m_supplier; }

    // Run, reporting any exception that leaves it to the assertion handler before it passes on.
    int32_t RunGuarded();
    int32_t Run();

    // The steps of a run.
    int32_t CreateClusterDB();
    // Records in the permanent store every pair of junctions on the borders of the job's GDF
    // databases that lie on one another (within 1 unit, or exactly for supplier 4) on one level in
    // two export zones. False, before the store is touched, when the list is empty or a database
    // cannot be opened; false when the store cannot be opened. Errors of the store while it
    // records throw PSTException.
    bool ConnectGDFDatabases();
    int32_t Export();
    void StampClusterConfig();
    bool WriteTMCServerSQL();
    bool WritePhonemeXML();
    bool WriteClusterStatistics();
    bool WriteGDFStatistics();
    bool CollectBrandNames();

    // Logs the request of a failed allocation; 0: the allocation fails.
    static int OnOutOfMemory(size_t size);

    // The text a permanent store's exception is logged with.
    static ZtString StoreErrorText(const PSTException& exception);
    // Tells the user (and answers true) when the database could not be written for lack of room:
    // the database reported a full disk, or the file system of its folder has no room left.
    static bool TellWhenTheDiskIsFull(const ZtString& databasePath, bool reportedFull);

private:
    // ConnectGDFDatabases as a result code: 0, ResultGdfDatabase or ResultPermanentStore.
    int32_t ConnectBorders();
    bool WriteGDFReport(int32_t firstStep, int32_t lastStep, int32_t assertionLine, bool brandNames);
    // The create step's move of an existing cluster database out of the way of the new one.
    int32_t MoveClusterDbAside();
    // After a failed create step: removes the user's cluster database that this run began to build
    // (its backup, the last good database, stays) and says where the last good database is.
    void RemoveUnfinishedClusterDb();
    // "The unfinished cluster database ... was removed (could not be removed); the last good cluster
    // database is kept as ....bak." (or "there is no earlier cluster database.").
    ZtString UnfinishedClusterDbText(bool removed) const;
    // The create step builds the user's cluster database, or no longer does: while it does, an
    // interrupt removes it as a failed run does (InterruptCleanup).
    void SetBuildingClusterDb(bool building);
    void Finish();

    AppConfig* m_appConfig = nullptr;
    ClusterDbLock* m_clusterDbLock = nullptr;
    ExportController* m_exportController = nullptr;
    TMCServerSQLHandler* m_tmcServerSqlHandler = nullptr;
    StatReader* m_statReader = nullptr;
    GDFConnectorHandlerFI* m_borderCollector = nullptr; // the connection step's, while it runs
    // The create step is building the user's cluster database (marked unfinished in its lock).
    bool m_buildingClusterDb = false;
    // The interrupt's clean-up of that database (InterruptCleanup::AddGroup), -1 when none.
    int32_t m_unfinishedOnInterrupt = -1;
    int32_t m_supplier = 255;
    int (*m_previousOutOfMemoryHandler)(size_t) = nullptr;
};
