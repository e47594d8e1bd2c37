/*
 * Runs the TMC stage from clearing the old TMC records to the final commit. The location-code
 * transform comes first, because it creates the locations and fills the table list that the import
 * loop then walks; the route sorter and the exit and supra handlers work on the finished result.
 * Within a table, names are read before areas, areas before linear locations, and points last,
 * since each step looks up what the earlier ones stored. The readers and builders are members
 * shared by all tables, so SetCurrentTable has to run before a table's files are read. A step that
 * returns false is logged and the next one still runs.
 */
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/TmcFI/ExitEntranceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"
#include "Projects/QVXCreator/Import/TmcFI/RouteSorter.h"
#include "Projects/QVXCreator/Import/TmcFI/SupraTMCHandler.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <new>

namespace {

constexpr uint32_t kTMCHandlerFICode = 0x10000001;
constexpr uint32_t kErrorCode = 0x10000080;
constexpr uint32_t kCleanCode = 0x10000200;
// France: its second table (30, "CA_LIGHT") is registered beside the imported one.
constexpr int32_t kFrance = 33;
constexpr uint8_t kFrenchLightTable = 30;

// Without a query, select() takes the whole table and returns its number of records.
template<class T> int CountRecords()
{
    dbCursor<T> cursor;
    cursor.setFields("");
    return cursor.select();
}

// The count is taken for the message before removeAll runs, so the log shows how many records are
// about to go.
template<class T> void DropTable(const char* name)
{
    GetLogger()->Print(kCleanCode, "  dropping table %s (%d records)", name, CountRecords<T>());
    dbCursor<T> cursor(dbCursorForUpdate);
    cursor.removeAll();
}

} // namespace

TMCHandlerFI::TMCHandlerFI()
    : m_offsetFileName("POFFSETS.DAT")
    , m_nameFileName("NAMES.DAT")
    , m_pointFileName("POINTS.DAT")
    , m_versionFileName("LOCATIONDATASETS.DAT")
    , m_exitEntranceHandler(new (std::nothrow) ExitEntranceHandlerFI())
{
    // Codes that a supplier release gives with Switzerland's country code and table in Italy.
    for (int32_t code : { 26807, 26806 }) {
        // Both entries change the country code from 5 to 4 and leave the table number at 9: under
        // country 39, location 26807 given as 5/9 becomes 4/9. RepairLocationReference applies
        // them during the transform.
        TmcRepairEntry entry;
        entry.m_locationCode = code;
        entry.m_oldCountryCode = 5;
        entry.m_oldTableNumber = 9;
        entry.m_nlCountryCode = 39;
        entry.m_newCountryCode = 4;
        entry.m_newTableNumber = 9;
        m_repairTable.Add(entry);
    }
}

TMCHandlerFI::~TMCHandlerFI() = default;

void TMCHandlerFI::SetProxyFactory(FeatureProxyFactoryFI* factory)
{
    m_proxyFactory = factory;
    // The constructor allocates this handler with nothrow, so it can be null. The factory is
    // stored in either case, and Run leaves out the exit and entrance step when there is no
    // handler.
    if (m_exitEntranceHandler == nullptr) {
        AssertionFailed("TMCHandlerFI", 126);
        return;
    }
    m_exitEntranceHandler->SetProxyFactory(factory);
}

void TMCHandlerFI::CreateRdsTmcFilter(int32_t supplier, uint16_t majorVersion, uint16_t minorVersion)
{
    // Replaces the filter of an earlier call, so a pointer taken from GetRdsTmcFilter before that
    // is no longer valid. The configuration is handed over as it is now, so SetConfig has to come
    // first.
    m_rdsTmcFilter.reset(new RdsTmcFilter(m_config, supplier, majorVersion, minorVersion));
}

// SetConfig of this class stores the pointer and nothing more; the readers and builders receive it
// here. Call this after SetConfig, and again for each table.
void TMCHandlerFI::SetCurrentTable(const CountryCodeElement& table)
{
    for (DATReader* reader :
        std::initializer_list<DATReader*> { &m_offsetReader, &m_versionReader, &m_nameReader, &m_pointReader }) {
        reader->SetTable(table);
        reader->SetConfig(m_config);
    }
    m_areaBuilder.SetTable(table);
    m_areaBuilder.SetConfig(m_config);
    m_linearBuilder.SetTable(table);
    m_linearBuilder.SetConfig(m_config);
}

void TMCHandlerFI::CleanTables()
{
    Logger* log = GetLogger();
    const int total
        = CountRecords<DbLocationId>() + CountRecords<DbAreaReference>() + CountRecords<DbLinearReference>();
    if (total == 0) {
        log->Print(kCleanCode, "Cleaning of TMC contents not required.");
        return;
    }
    log->Print(kCleanCode, "Cleaning TMC contents of cluster database ...");
    // Locations go first because they hold references to area and linear records: in this order no
    // remaining location points to a removed record.
    DropTable<DbLocationId>("DbLocationId");
    DropTable<DbAreaReference>("DbAreaReference");
    DropTable<DbLinearReference>("DbLinearReference");
    log->Print(kCleanCode, " ... finished.");
}

void TMCHandlerFI::Run()
{
    Logger* log = GetLogger();
    GetTimeKeeper().Start(ZtString("TMC"));
    log->Print(kTMCHandlerFICode, "Start TMC...");
    CleanTables();
    if (m_proxyFactory == nullptr)
        WK_ASSERTION_FAILED();
    if (m_config == nullptr)
        WK_ASSERTION_FAILED();
    SetCurrentTable(CountryCodeElement());
    log->Print(kTMCHandlerFICode, "Creating DbLocationId-Elements in the database...");
    // The names are looked up by text for every location, area and road.
    DbString::CreateIndexes();

    CountryCodeElement release;
    {
        dbCursor<DbGDFConfig> gdf;
        // Exactly one configuration record is expected. If the assertion handler returns, the
        // first record found is used, and with none the release keeps its default values.
        if (gdf.select() != 1)
            WK_ASSERTION_FAILED();
        if (const DbGDFConfig* config = gdf.get()) {
            release.m_supplier = config->m_supplier;
            release.m_majorRelease = config->m_majorSupplierVersion;
            release.m_minorRelease = config->m_minorSupplierVersion;
        }
    }
    CreateRdsTmcFilter(release.m_supplier, release.m_majorRelease, release.m_minorRelease);
    // Needs the filter made just above, and has to come after CleanTables, which would otherwise
    // remove the locations created here. It also leaves in m_sortedLocations the locations that
    // the route sorter can pass over.
    TransformLocationCodes(release.m_supplier, release.m_majorRelease, release.m_minorRelease);

    if (m_config == nullptr) {
        log->Print(kTMCHandlerFICode, "Error: no clusterDbConfig found");
        WK_ASSERTION_FAILED();
    } else {
        // The element is passed by reference and ImportTable stores the access type in it, so
        // GetTableList shows that type after the run.
        for (int32_t i = 0; i < m_tableList.GetSize(); i++)
            ImportTable(m_tableList[i]);

        {
            RouteSorter sorter;
            sorter.SortRoutingEdges(m_sortedLocations);
        }
        if (m_exitEntranceHandler != nullptr) {
            m_exitEntranceHandler->SetSupplierRelease(release);
            m_exitEntranceHandler->SetConfig(m_config);
            m_exitEntranceHandler->SetRdsTmcFilter(m_rdsTmcFilter.get());
            m_exitEntranceHandler->AddExitEntrance();
        }
        {
            SupraTMCHandler supra;
            supra.InsertSupraLayerValues();
        }
    }
    // Reached also when tables or steps have failed, because those failures are logged and not
    // thrown; what the other steps wrote is committed.
    ProDatabase::GetClusterDatabase().commit();
    log->Print(kTMCHandlerFICode, "TMC finished");
    GetTimeKeeper().Stop();
}

void TMCHandlerFI::ImportTable(CountryCodeElement& table)
{
    Logger* log = GetLogger();
    // Set before SetCurrentTable, so that the readers and builders get the element with its access
    // type.
    table.m_access = m_config->GetTMCAccessType(table);
    SetCurrentTable(table);
    // These count per table: after Run the getters give the numbers of the last table in the list,
    // not a sum.
    m_unmatchedMainOffsets = m_unmatchedPositiveOffsets = m_unmatchedNegativeOffsets = 0;
    m_unmatchedPoints = m_unmatchedAreaReferences = 0;

    ZtString folder;
    // Without a folder the table is left before any of its files is read, and it is not registered
    // in DbCountryCode. Run goes on with the next table.
    if (!m_config->FindCountryCodeElement(table, folder)) {
        log->Print(kErrorCode,
            "Error TMC Import: can't find path for NLCountryCode %d ,TMCCountryCode %d with LocationTableNumber %d "
            "(Supplier: %d; MajorNumber: %d; MinorNumber: %d) ",
            table.m_nlCountryCode, table.m_countryCode, table.m_locationTable, table.m_supplier, table.m_majorRelease,
            table.m_minorRelease);
        return;
    }
    log->PrintW(kTMCHandlerFICode, u"*** Start reading DAT files from path %s", folder.ToUtf16());
    ZtString version;
    // The result is not used: when there is no version to read, the text stays empty and the table
    // is registered below with an empty version.
    ReadTableVersion(folder, version);

    log->Print(kTMCHandlerFICode, "... adding the LocationId-Offsets to the DbLocationId-Elements in the database ...");
    // Each index made once for the passes below, at its first lookup: the locations are all in
    // (TransformLocationCodes), the areas once InsertAreaReferences has read both files.
    TmcRecordIndexOnDemand<DbLocationId> locations;
    TmcRecordIndexOnDemand<DbAreaReference> areas;
    if (!AddLocationIdOffsets(folder, locations))
        log->Print(kTMCHandlerFICode, "Error in adding the LocationId-Offsets!");
    if (m_unmatchedMainOffsets != 0)
        log->Print(kTMCHandlerFICode, "Warning: %d main LocationIds couldn't be added", m_unmatchedMainOffsets);
    if (m_unmatchedPositiveOffsets != 0)
        log->Print(kTMCHandlerFICode, "Warning: %d positive LocationIds couldn't be added", m_unmatchedPositiveOffsets);
    if (m_unmatchedNegativeOffsets != 0)
        log->Print(kTMCHandlerFICode, "Warning: %d negative LocationIds couldn't be added", m_unmatchedNegativeOffsets);

    // The area, linear and point steps all resolve their name ids through m_nameReader, so the
    // names have to be in before them.
    if (!BuildNameTable(folder))
        log->Print(kTMCHandlerFICode, "Error in build the HashTable with Names!");

    TmcNameStatistics statistics;
    // Has to be complete before the linear step looks up its administrative areas: the index
    // behind areas is made at the first lookup, and an area inserted later would not be in it.
    if (!m_areaBuilder.InsertAreaReferences(table.m_nlCountryCode, folder, statistics, m_nameReader, areas))
        log->Print(kTMCHandlerFICode, "Error in inserting the DbAreaReferences!");
    if (!m_linearBuilder.InsertLinearReferences(table.m_nlCountryCode, folder, statistics, m_nameReader, areas))
        log->Print(kTMCHandlerFICode, "Error in inserting the DbLinearReferences!");

    log->Print(kTMCHandlerFICode, "... adding the LinearReferences to the DbLocationId-Elements in the database...");
    if (!UpdateLocationsFromPoints(table.m_nlCountryCode, folder, statistics, locations, areas))
        log->Print(kTMCHandlerFICode, "Error in adding the LinearReferences!");
    if (m_unmatchedPoints != 0)
        log->Print(kTMCHandlerFICode, "Warning: %d LinearReferences couldn't be added to the DbLocationId-Elements",
            m_unmatchedPoints);
    if (m_unmatchedAreaReferences != 0)
        log->Print(kTMCHandlerFICode, "Warning: %d AreaReferences couldn't be added to the DbLocationId-Elements",
            m_unmatchedAreaReferences);
    PrintNameStatistics(statistics);

    const char* const registrationError
        = "Error in setting the start-flag for TMC-Exporter in DbCountryCode with code %d and table %d";
    // Runs whatever the steps above returned, so a table with a failed step is registered too.
    if (!AddCountryLocationTable(
            table.m_nlCountryCode, table.m_countryCode, table.m_locationTable, version, table.m_access))
        log->Print(kTMCHandlerFICode, registrationError, table.m_countryCode, table.m_locationTable);
    // The second entry shares country code and version with the imported table but has table
    // number 30 and light access, whatever access type the imported table has.
    if (table.m_nlCountryCode == kFrance
        && !AddCountryLocationTable(
            table.m_nlCountryCode, table.m_countryCode, kFrenchLightTable, version, CountryCodeElement::AccessLight))
        log->Print(kTMCHandlerFICode, registrationError, table.m_countryCode, kFrenchLightTable);
    // Name ids belong to one table's file. Names left here could answer an id of the next table
    // with the wrong text if that table's names fail to load.
    m_nameReader.ClearNames();
}

int32_t TMCHandlerFI::CountryIdOf(const char16_t* isoCountryCode)
{
    const std::u16string code = isoCountryCode != nullptr ? std::u16string(isoCountryCode) : std::u16string();
    // No code means id 0, without a database lookup and without an entry in the cache.
    if (code.empty())
        return 0;
    auto known = m_countryIds.find(code);
    // Whatever id the lookup returns is kept, so a repeated code costs no second query. The key is
    // a copy of the text and does not depend on the caller's pointer staying valid.
    if (known == m_countryIds.end())
        known = m_countryIds.emplace(code, DbCountryCode::GetIdByISO3Code(code.c_str())).first;
    return known->second;
}
