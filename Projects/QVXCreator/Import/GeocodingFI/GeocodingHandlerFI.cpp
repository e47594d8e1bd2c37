#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/HouseNumberHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetFirstHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"
#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

const char* const kGeocodingHandlerFISource = "GeocodingHandlerFI";
const uint32_t kGeocodingHandlerFICode = 0x10000001;
const uint32_t kProgressCode = 0x10000002;
// The routing edges of the clusters that the hierarchy pass walks together at least. Neighbouring
// clusters share runs of line ids, which a boundary between two walks splits: 16384 instead of
// 8192, at 10^5 (callgrind) the line reads 1,526.6 -> 1,454.6 M instructions, the stage 8,524.3 ->
// 8,413.9 M (2048: 8,666.3 M), its peak 292.5 -> 313.5 MiB; at 10^6 eight pairs beside the build
// before, on pinned cores swapped pair by pair (the fixtures too in four), 23.9 -> 22.4 s CPU
// (means), peaks 614-649 MiB against 609-646 MiB.
const size_t kBatchEdges = 16384;

// Empties the caches that grow with the data of one country.
void ClearCountryCaches(NameWriterFI* writer)
{
    if (writer != nullptr) {
        writer->LogCacheSize();
        writer->ClearCache();
    }
    GDFLookupCaches::Instance().ClearAll();
}

} // namespace

GeocodingHandlerFI::GeocodingHandlerFI() = default;

GeocodingHandlerFI::~GeocodingHandlerFI()
{
    delete m_houseNumberHandler;
    delete m_signPostHandler;
    delete m_administrativeHandler;
    delete m_streetFirstHandler;
    delete m_streetHandler;
}

StreetFirstHandlerFI* GeocodingHandlerFI::CreateStreetFirstHandler()
{
    return new StreetFirstHandlerFI();
}

StreetHandlerFI* GeocodingHandlerFI::CreateStreetHandler()
{
    return new StreetHandlerFI();
}

void GeocodingHandlerFI::CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI&, dbCursor<DbRoutingEdge>&,
    const dbRectangle&, RoadElemGeocodingInfoFI&, dbArray<dbReference<DbSmallestUnit>>&)
{
}

const char* GeocodingHandlerFI::GetWalkedLineFields() const
{
    return nullptr;
}

void GeocodingHandlerFI::Commit()
{
    GetLogger()->Print(kGeocodingHandlerFICode, "Commiting DB!");
    ProDatabase::GetClusterDatabase().commit();
}

void GeocodingHandlerFI::BuildDB()
{
    Logger* logger = GetLogger();
    GetTimeKeeper().Start(ZtString("GeoCoder"));
    logger->Print(kGeocodingHandlerFICode, "Start Geocoding...");
    // The rows the routing stage kept of its tables are of little use here, and the stage's own
    // fill their caches on top of them (bench/region_compile at 10^7 road elements: 192 MiB at
    // this point, the stage's peak 2.67 GiB, the compile's highest).
    ProDatabase::GetGDFDatabase().dropRowCaches();
    ProDatabase::GetClusterDatabase().dropRowCaches();
    if (m_nameWriter == nullptr)
        AssertionFailed(kGeocodingHandlerFISource, 90);

    m_houseNumberHandler = CreateHouseNumberHandler();
    m_signPostHandler = CreateSignPostHandler();
    m_administrativeHandler = CreateAdministrativeHandler();
    m_streetFirstHandler = CreateStreetFirstHandler();
    m_streetHandler = CreateStreetHandler();
    m_administrativeHandler->SetPermanentStorage(m_permanentStore);
    m_administrativeHandler->SetConfig(m_config);
    m_administrativeHandler->SetNameWriter(m_nameWriter);
    m_signPostHandler->SetNameWriter(m_nameWriter);

    if (m_permanentStore == nullptr)
        AssertionFailed(kGeocodingHandlerFISource, 110);
    if (m_permanentStore != nullptr)
        m_permanentStore->Open();
    logger->Print(kGeocodingHandlerFICode, "GeocodingHandlerFI:BuildDB: OPEN MySQL connection");

    if (m_config == nullptr)
        AssertionFailed(kGeocodingHandlerFISource, 117);
    const bool importSwitch = m_config == nullptr || m_config->m_geocodeRoutingClusters;
    const bool clusteringSwitch = m_config == nullptr || m_config->m_createGeocodingHierarchy;
    const bool phonemeSwitch = m_config == nullptr || m_config->m_importPhonemes;
    const bool streetFirstSwitch = m_config == nullptr || m_config->m_createStreetFirst;

    // Without the walk the routing stage's clusters of the edges are written alone.
    if (!importSwitch)
        EdgeMemberships::WriteKept(ProDatabase::GetClusterDatabase());
    // The post-processing's street walks, the unit split and the street parts read the routing
    // edges, the nodes and the road names through one graph, each table read once when the walk has
    // written it: none of the steps from there on writes edges or nodes, and the sign posts write
    // only the sign post fields of the road names. bench/region_compile at 10^5 (callgrind): the
    // geocoding stage 5,453.9 -> 5,313.8 M instructions, the compile 17,066.1 -> 16,924.7 M (the
    // post-processing's own passes over the three tables left out).
    std::unique_ptr<StreetGraph> graph(new StreetGraph(true, true, importSwitch));
    if (importSwitch) {
        {
            struct GraphScope {
                AdministrativeHandlerFI& handler;
                ~GraphScope() { handler.SetStreetGraph(nullptr); }
            } scope { *m_administrativeHandler };
            m_administrativeHandler->SetStreetGraph(graph.get());
            CreateGeocodingHierarchy();
        }
        HandleSignPosts();
        m_lineFeatureIds.reset();
        m_administrativeHandler->SetSubPostalCodes();
        Commit();
    }
    if (clusteringSwitch) {
        m_administrativeHandler->ClusterAdministratives(*graph);
        m_streetHandler->Run(*graph);
    }
    graph.reset();
    if (clusteringSwitch) {
        logger->Print(kGeocodingHandlerFICode, "Creating Index for DBString...");
        if (!ProDatabase::GetClusterDatabase().CreateIndex(ZtString("DbString"), ZtString("m_text")))
            AssertionFailed(kGeocodingHandlerFISource, 146);
        logger->Print(kGeocodingHandlerFICode, "Creating Index for DBString completed.");
        Commit();
    }
    if (phonemeSwitch) {
        std::unique_ptr<PhonemHandlerFI> phonemes(CreatePhonemHandler());
        phonemes->SetConfig(m_config);
        phonemes->ImportPhonemes();
        phonemes.reset();
        Commit();
    }
    if (streetFirstSwitch) {
        m_streetFirstHandler->SetPermanentStorage(m_permanentStore);
        if (!m_streetFirstHandler->Run())
            m_failed = true;
        Commit();
    }

    if (m_permanentStore != nullptr)
        m_permanentStore->Close();
    logger->Print(kGeocodingHandlerFICode, "GeocodingHandlerFI:BuildDB: CLOSE MySQL connection");

    {
        dbCursor<DbString> strings;
        const int stringCount = strings.select();
        logger->Print(kGeocodingHandlerFICode, "Number of DbCompressedStrings: %i", stringCount);
    }
    logger->Print(kGeocodingHandlerFICode, "Number of Strings: %i",
        static_cast<int>(m_nameWriter != nullptr ? m_nameWriter->GetWrittenNameCount() : 0));
    logger->Print(kGeocodingHandlerFICode, "Number of Alternative Admins: %i",
        static_cast<int>(m_administrativeHandler->GetAlternativeCount()));
    Commit();

    logger->Print(kGeocodingHandlerFICode, "Creating extended Zip Codes in the database...");
    if (!BuildDbExtZipCodeTable()) {
        logger->Print(kGeocodingHandlerFICode, "Error in Function GeocodingHandler::BuildDbExtZipCodeTable");
        m_failed = true;
    }
    Commit();

    logger->Print(kGeocodingHandlerFICode, "FI Geocoding finished");
    GetTimeKeeper().Stop();
}

void GeocodingHandlerFI::CreateGeocodingHierarchy()
{
    Logger* logger = GetLogger();
    logger->Print(kGeocodingHandlerFICode, "Create Geocoding hierarchy...");
    dbCursor<DbRoutingCluster> clusters;
    const int count = clusters.select("order by m_countryCode");
    logger->Print(kGeocodingHandlerFICode, "# of RoutingClusters: %i", count);

    m_signEdges.clear();
    m_signEdgesKnown = false;
    // The walk tells the edges it wrote their clusters to itself.
    if (EdgeMemberships* kept = EdgeMemberships::OfClusterDatabase())
        kept->StopFollowing();
    int32_t lastCountry = -1;
    int32_t percentage = 0;
    int64_t threshold = 5 * static_cast<int64_t>(count);
    uint32_t index = 0;
    // Clusters of one country, walked together (ProcessRoutingClusters).
    std::vector<ClusterEdges> batch;
    size_t batchEdges = 0;
    for (const DbRoutingCluster* cluster = count > 0 ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        if (cluster->m_countryCode != lastCountry) {
            ProcessRoutingClusters(batch);
            batch.clear();
            batchEdges = 0;
            lastCountry = cluster->m_countryCode;
            logger->Print(kGeocodingHandlerFICode, "New Country: %d", lastCountry);
            WriteStreetEdges();
            WriteWalkedUnits();
            ClearCountryCaches(m_nameWriter);
            m_knownStreets.clear();
            m_unitFacts.clear();
        }
        batch.push_back(ClusterEdges { clusters.currentId(), cluster->m_routingEdges });
        batchEdges += batch.back().edges.size();
        if (batchEdges >= kBatchEdges) {
            ProcessRoutingClusters(batch);
            batch.clear();
            batchEdges = 0;
        }
        if (static_cast<int64_t>(index) > threshold / 100) {
            percentage += 5;
            threshold += 5 * static_cast<int64_t>(count);
            logger->Print(kProgressCode, "%d%% done (%u Routing Cluster)", percentage, index);
        }
        index++;
    }
    ProcessRoutingClusters(batch);
    // Those of the edges that no walked cluster holds.
    EdgeMemberships::WriteKept(ProDatabase::GetClusterDatabase());
    m_walkedEdges.reset();
    WriteStreetEdges();
    WriteWalkedUnits();
    ClearCountryCaches(m_nameWriter);
    m_knownStreets.clear();
    m_unitFacts.clear();
    logger->Print(kProgressCode, "100%% done.Committing DB.");
    ProDatabase::GetClusterDatabase().commit();

    logger->Print(kProgressCode, "Starting Postprocessing.");
    m_administrativeHandler->PostProcess();
    logger->Print(kGeocodingHandlerFICode, "Postprocessing done.");
    ProDatabase::GetClusterDatabase().commit();
    m_signEdgesKnown = true;
    m_lineProxy.reset();
    m_guidanceLines.reset();
    m_edgeGuidance.reset();

    logger->Print(kGeocodingHandlerFICode, "# of SmallestUnitPaths: %i", m_smallestUnitPathCount);
    logger->Print(kGeocodingHandlerFICode, "# of streets (~): %i", m_streetCount);
    logger->Print(kGeocodingHandlerFICode, "# of edges: %i", m_edgeCount);
    for (int32_t level = 0; level < AdministrativeHandlerFI::kLevelCount; level++)
        logger->Print(kGeocodingHandlerFICode, "# of Administratives(%i): %i", level,
            m_administrativeHandler->GetLevelCount(level));
}

void GeocodingHandlerFI::HandleSignPosts()
{
    Logger* logger = GetLogger();
    logger->Print(kGeocodingHandlerFICode, "Start signpost handling for routing edge...");
    dbCursor<DbRoutingCluster> clusters;
    const int count = clusters.select();
    logger->Print(kGeocodingHandlerFICode, "# of RoutingClusters: %i", count);
    m_signPostHandler->SetLineFeatureIds(&GetLineFeatureIds());
    // Right after the hierarchy pass only the edges it found are walked.
    const bool known = m_signEdgesKnown;
    m_signEdgesKnown = false;
    // The handlers read the edge and write its road name: the edge itself is not written back.
    dbCursor<DbRoutingEdge> routingEdge;
    dbCursor<DbGuidanceEdge> guidanceEdges;
    guidanceEdges.setFields("m_lineFeatureList");
    for (const DbRoutingCluster* cluster = count > 0 ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        m_currentRoutingCluster = clusters.currentId();
        const dbArray<dbReference<DbRoutingEdge>> edges = cluster->m_routingEdges;
        for (const dbReference<DbRoutingEdge>& edge : edges) {
            if (known && m_signEdges.count(edge.getOid()) == 0)
                continue;
            const dbArray<dbReference<DbGuidanceEdge>> guidance = routingEdge.at(edge)->m_guidanceEdges;
            bool carriesLines = false;
            for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidance)
                carriesLines = carriesLines || !guidanceEdges.at(guidanceEdge)->m_lineFeatureList.empty();
            if (carriesLines)
                m_signPostHandler->ProcessRoutingEdge(routingEdge);
        }
    }
    m_signPostHandler->SetLineFeatureIds(nullptr);
    m_signEdges.clear();
}

bool GeocodingHandlerFI::BuildDbExtZipCodeTable()
{
    if (m_config == nullptr) {
        AssertionFailed(kGeocodingHandlerFISource, 1270);
        return false;
    }
    const struct {
        int32_t country;
        bool on;
    } countries[] = { { 31, m_config->m_importZipNL }, { 44, m_config->m_importZipGB } };
    // A reader that fails fails the table: a missing or faulty postal code file must not pass as a
    // success of the stage.
    bool read = true;
    for (const auto& entry : countries) {
        if (!entry.on || !HasCountry(entry.country))
            continue;
        std::unique_ptr<ZipCodeReaderFI> reader(CreateZipCodeReader(entry.country));
        if (!reader->ReadZipCodes())
            read = false;
    }
    return read;
}

bool GeocodingHandlerFI::HasCountry(int32_t countryId)
{
    dbCursor<DbWorld> worlds;
    if (worlds.select() != 1)
        AssertionFailed(kGeocodingHandlerFISource, 1300);
    if (worlds.get() == nullptr)
        return false;
    const dbArray<dbReference<DbAdministrative>> countries = worlds->m_countries;
    dbCursor<DbAdministrative> areas;
    dbCursor<DbCountry> countryRecords;
    for (const dbReference<DbAdministrative>& country : countries) {
        const DbAdministrative* area = areas.at(country);
        if (!area->IsCountry()) {
            AssertionFailed(kGeocodingHandlerFISource, 1310);
            continue;
        }
        if (countryRecords.at(area->m_country)->m_countryCode == countryId)
            return true;
    }
    return false;
}
