/*
 * Runs the routing stage of an import as one fixed chain in which each step reads what earlier
 * ones left in the cluster database. Road import, node splitting and the guidance builders come
 * first, then border connection and the clustering. The clusterer can hand its routing graph facts
 * and the clusters of the nodes on in memory, and the matrices, manoeuvres, edge order and supra
 * layer run while those facts are kept. Fixed corrections and a commit end the chain, so an
 * exception in any step leaves before that commit. ConnectOppositeLanes and PostProcess hold their
 * own logic, while most other steps are calls to the supplier handler or to helper objects.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/DivideAndConquerClusterer.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeOrder.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidancePostProcessorFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerHandler.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

const uint32_t kRoutingGuidanceHandlerFIGeneralCode = 0x10000001;
const uint32_t kRoutingGuidanceHandlerFIStepCode = 0x10000002;

// The stage timer, stopped on every way out (an exception that ends the stage must not leave it
// running inside the driver's timer).
class StageTimer {
public:
    StageTimer() { GetTimeKeeper().Start(ZtString("RoutingGuidance")); }
    ~StageTimer() { GetTimeKeeper().Stop(); }
    // A copy would call Stop a second time for a single Start.
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;
};

} // namespace

// Frees none of the objects handed in through the setters, because they belong to others and may
// be used after the handler is gone.
RoutingGuidanceHandlerFI::~RoutingGuidanceHandlerFI()
{
}

bool RoutingGuidanceHandlerFI::Start()
{
    // If the assertion handler returns, the stage goes on: the null tests below skip the steps of
    // a missing supplier handler or manoeuvre builder, and BuildClusters returns early without a
    // store.
    WK_ASSERT(m_settings != nullptr);
    WK_ASSERT(m_permanentStorage != nullptr);
    WK_ASSERT(m_handler != nullptr);
    WK_ASSERT(m_manoeuvreBuilder != nullptr);
    StageTimer timer;
    Logger& log = *GetLogger();

    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Start importing GDF...");
    if (m_handler != nullptr)
        m_handler->ImportRoads();
    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "... splitting nodes");
    if (m_handler != nullptr)
        m_handler->SplitNodes();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "... connecting opposite lanes");
    // Needs the imported edges and the edge lists of the nodes, so it follows the import and the
    // splitting, which settle which edges meet at a node.
    ConnectOppositeLanes();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating lane info...");
    if (m_handler != nullptr)
        m_handler->CreateLaneInfo();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating junction view...");
    if (m_handler != nullptr)
        m_handler->CreateJunctionViews();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating through route info...");
    if (m_handler != nullptr)
        m_handler->CreateThroughRouteInfo();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating sign info...");
    if (m_handler != nullptr)
        m_handler->CreateSignInfo();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating straight on info...");
    if (m_handler != nullptr)
        m_handler->CreateStraightOnInfo();
    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Creating index for DbRoutingEdge...");
    DbRoutingEdge::CreateIndexes();
    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Creating index for DbGuidanceEdge...");
    DbGuidanceEdge::CreateIndexes();

    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Creating border nodes...");
    BorderConnector borderConnector;
    // The border nodes are passed by address and stay the handler's, so the handler must keep them
    // in place until the connector's Start has returned.
    if (m_handler != nullptr)
        borderConnector.SetBorderNodes(&m_handler->GetBorderNodes());
    borderConnector.SetPermanentStorage(m_permanentStorage);
    if (m_settings != nullptr)
        borderConnector.SetSourceFileName(m_settings->m_gdfDatabasePath);
    borderConnector.Start();

    log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating connection matrices step 1 ...");
    // First half of the matrices, made before any cluster exists; the second half follows the
    // clustering and is told which node clusters are still unwritten.
    if (m_handler != nullptr)
        m_handler->CreateConnectionMatrices();
    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Creating clusters...");
    // The clusterer reads both edge tables whole: it gathers the facts of the steps after it, and
    // nothing else writes the tables before they are kept.
    std::unique_ptr<RoutingGraphFacts> gathered;
    // The nodes' clusters are written by the manoeuvres, which write every node: one rewrite of each
    // node's row instead of two. The routing stage at 10^5 under callgrind 7.96 -> 7.82 G
    // instructions (the clusterer 1.30 -> 1.14 G, the manoeuvres 0.26 -> 0.28 G); at 10^6, six pairs
    // beside the build before, the stage's CPU time moved within the machine's swing (faster in four).
    NodeMemberships memberships;
    BuildClusters(&gathered, &memberships);
    // Null means that no node cluster is waiting, for instance when BuildClusters returned early,
    // and the two steps that take the pointer then have nothing to write for it.
    NodeMemberships* pending = memberships.Count() > 0 ? &memberships : nullptr;
    log.Print(kRoutingGuidanceHandlerFIGeneralCode, "Creating index for DbRoutingCluster...");
    DbRoutingCluster::CreateIndexes();
    {
        // The steps that walk the nodes read the routing edges' ends from memory.
        RoutingGraphFacts::Scope facts(ProDatabase::GetClusterDatabase(), std::move(gathered));
        // From here to the end of the block the facts are kept. If the clusterer gathered none,
        // the scope reads both edge tables itself, so the steps work either way.
        log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating connection matrices step 2 ...");
        if (m_handler != nullptr)
            m_handler->FinishConnectionMatrices(pending);
        log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating manoeuvres...");
        if (m_manoeuvreBuilder != nullptr)
            m_manoeuvreBuilder->Run(pending);
        // Those that the manoeuvres did not write: every one without them.
        if (memberships.Count() > 0)
            memberships.Write(tableOf<DbRoutingNode>());
        // By now every node cluster still pending has been written, so this step and the supra
        // layer can rely on the node records.
        log.Print(kRoutingGuidanceHandlerFIStepCode, "Correct edge order...");
        EdgeOrder edgeOrder;
        edgeOrder.Run();
        log.Print(kRoutingGuidanceHandlerFIStepCode, "Creating supra layer...");
        SupraLayerHandler supraLayer;
        supraLayer.SetProxyFactory(m_proxyFactory);
        supraLayer.SetPermanentStorage(m_permanentStorage);
        supraLayer.Start();
    }
    // Kept by the road import for the connection matrices and the manoeuvres.
    JunctionsByCombinedId::Drop();
    log.Print(kRoutingGuidanceHandlerFIStepCode, "Solving Pantelleria like Bugs..");
    // Runs after the facts scope has ended, so it can't count on facts kept in memory.
    if (m_handler != nullptr)
        m_handler->CheckFerryRoutes();
    log.PrintW(kRoutingGuidanceHandlerFIStepCode, u"Routing Guidance Post Processing...");
    // Has to follow the manoeuvres and the clustering: the corrections find nodes through the
    // clusters' rectangles and reset manoeuvres that must already have been set.
    PostProcess();
    ProDatabase::GetClusterDatabase().commit();
    return true;
}

void RoutingGuidanceHandlerFI::BuildClusters()
{
    // The single argument selects the private overload with memberships left at null. The
    // clusterer is then told to keep nothing for later steps, so the clusters of the nodes and
    // edges are written during this call.
    BuildClusters(nullptr);
}

// The two pointers serve both as switches and as outputs: a null one tells the clusterer not to
// keep that data, a non-null one receives it after CreateClusters.
void RoutingGuidanceHandlerFI::BuildClusters(std::unique_ptr<RoutingGraphFacts>* gathered, NodeMemberships* memberships)
{
    WK_ASSERT(m_permanentStorage != nullptr);
    // Returns with both outputs untouched. Start then holds null facts and empty memberships,
    // which its later steps accept.
    if (m_permanentStorage == nullptr)
        return;
    m_permanentStorage->Open();
    GetLogger()->Print(
        kRoutingGuidanceHandlerFIGeneralCode, "RoutingGuidanceHandlerFI::BuildClusters: OPEN MySQL connection");
    {
        DivideAndConquerClusterer clusterer(m_permanentStorage->GetClusterAgent());
        clusterer.SetGatherGraphFacts(gathered != nullptr);
        clusterer.SetKeepNodeMemberships(memberships != nullptr);
        // Both conditions are needed: a later stage must be going to write the edge clusters, and
        // the call must come from the full stage. With the flag on, the public BuildClusters still
        // passes false here, because gathered is null.
        clusterer.SetKeepEdgeMemberships(m_edgeClustersWrittenLater && gathered != nullptr);
        clusterer.CreateClusters();
        // The result is null when no edge memberships were kept. Otherwise they are attached to
        // the cluster database, since their writer runs after this stage and the clusterer ends
        // with this block.
        if (std::unique_ptr<EdgeMemberships> edges = clusterer.TakeEdgeMemberships())
            EdgeMemberships::Keep(ProDatabase::GetClusterDatabase(), std::move(edges));
        if (gathered != nullptr)
            *gathered = clusterer.TakeGraphFacts();
        if (memberships != nullptr)
            *memberships = clusterer.TakeNodeMemberships();
        m_permanentStorage->Close();
        GetLogger()->Print(
            kRoutingGuidanceHandlerFIGeneralCode, "RoutingGuidanceHandlerFI::BuildClusters : CLOSE MySQL connection");
    }
}

void RoutingGuidanceHandlerFI::PostProcess()
{
    // Counts the corrections that returned true, so 4 means that each one applied. A lower number
    // is only logged and does not end the stage.
    uint32_t applied = 0;
    // The arguments are left, top, right and bottom with y growing upwards: this box is 199 units
    // wide and 171 high (6261181 - 6261010).
    if (RoutingGuidancePostProcessorFI::RemoveManoeuvres(1270089, 6261181, 1270288, 6261010))
        applied++;
    if (RoutingGuidancePostProcessorFI::RemoveManoeuvres(1268240, 6233127, 1268290, 6233088))
        applied++;
    if (RoutingGuidancePostProcessorFI::AddStraightOn(13043683, 3742082, 0, 13043706, 3742095))
        applied++;
    // Counterpart of the call above for travel towards falling y: it starts at y 3742105 and its
    // successor is sought at the other call's start point, 23 units lower.
    if (RoutingGuidancePostProcessorFI::AddStraightOn(13043691, 3742105, 1, 13043683, 3742082))
        applied++;
    GetLogger()->Print(kRoutingGuidanceHandlerFIStepCode, "%u post processing steps successfully performed.", applied);
}

void RoutingGuidanceHandlerFI::ConnectOppositeLanes()
{
    dbCursor<DbComplexFeature> complexRoads;
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    // An empty selection gives null at once, so a database without such roads passes through with
    // no change.
    for (DbComplexFeature* road = complexRoads.select("m_featureClassCode=4140") ? complexRoads.get() : nullptr;
         road != nullptr; road = complexRoads.next()) {
        const uint64_t roadId = road->m_combinedComplexFeatureId;
        std::vector<dbReference<DbRoutingEdge>> roadEdges;
        for (const DbFeaturePart& part : road->m_partList) {
            dbReference<DbRoutingEdge> edge;
            if (part.m_featureCategory == 2
                && DbRoutingEdgeMap::Lookup(static_cast<int32_t>(part.m_line.getOid()), edge) && !edge.isNull()) {
                // Several parts can lead to the same edge. Listed twice, a lone edge would give
                // both of its end nodes a count of 2 and look like a joint of two edges.
                bool listed = false;
                for (const dbReference<DbRoutingEdge>& known : roadEdges)
                    listed = listed || known == edge;
                if (!listed)
                    roadEdges.push_back(edge);
            }
        }
        // How many of the road's edges end at each node, in the order the nodes are met.
        std::vector<std::pair<dbReference<DbRoutingNode>, int>> ends;
        // Adds one to the node's entry or appends a new one. Edges A-B and B-C give A 1, B 2, C 1,
        // so only B is looked at further.
        auto count = [&ends](dbReference<DbRoutingNode> node) {
            for (auto& entry : ends) {
                if (entry.first == node) {
                    entry.second++;
                    return;
                }
            }
            ends.emplace_back(node, 1);
        };
        for (const dbReference<DbRoutingEdge>& edge : roadEdges) {
            const DbRoutingEdge* record = edges.at(edge);
            count(record->m_nodeA);
            count(record->m_nodeB);
        }
        for (const auto& entry : ends) {
            // Such a node is only logged; the next test skips it, along with road ends (count 1)
            // and null nodes.
            if (entry.second > 2)
                GetLogger()->Print(kRoutingGuidanceHandlerFIStepCode,
                    "Strange complex road %" PRIu64 ". >2 LFs at one routing node", roadId);
            if (entry.second != 2 || entry.first.isNull())
                continue;
            const dbArray<dbReference<DbRoutingEdge>> meeting = nodes.at(entry.first)->m_meetingEdges;
            // With two or fewer edges no third one joins here, so the road merely continues and
            // its edges are not opposite lanes.
            if (meeting.size() <= 2)
                continue;
            dbReference<DbRoutingEdge> x;
            dbReference<DbRoutingEdge> y;
            int found = 0;
            for (const dbReference<DbRoutingEdge>& edge : meeting) {
                bool member = false;
                for (const dbReference<DbRoutingEdge>& known : roadEdges)
                    member = member || known == edge;
                if (!member)
                    continue;
                found++;
                // Keeps the first of the road's edges in x and the last in y, in the order of the
                // node's list.
                if (x.isNull())
                    x = edge;
                y = edge;
            }
            WK_ASSERT(found <= 2);
            // An edge that starts and ends at this node counts twice by itself; x and y are then
            // the same edge, which must not be linked to itself.
            if (x.isNull() || x == y)
                continue;
            const dbReference<DbRoutingEdge> xOpposite = edges.at(x)->m_oppositeLane;
            const dbReference<DbRoutingEdge> yOpposite = edges.at(y)->m_oppositeLane;
            // One link in either direction is enough. The same pair can meet again at its other
            // end, and this test keeps that from using up the second edge's field.
            if (xOpposite == y || yOpposite == x)
                continue;
            if (xOpposite.isNull()) {
                // Reading y moved the shared cursor, so x is fetched again: update writes the
                // record the cursor stands on.
                edges.at(x)->m_oppositeLane = y;
                edges.update();
            } else if (yOpposite.isNull()) {
                // The field of x already names another edge, so the link goes into y. An existing
                // link is never overwritten; with both fields taken the pair is only logged.
                edges.at(y)->m_oppositeLane = x;
                edges.update();
            } else {
                GetLogger()->Print(kRoutingGuidanceHandlerFIGeneralCode,
                    "Warning: Complex road %" PRIu64 " not used. Routing edges full!", roadId);
            }
        }
    }
}
