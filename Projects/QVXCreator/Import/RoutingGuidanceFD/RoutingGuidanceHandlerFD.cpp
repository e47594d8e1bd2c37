/*
 * Carries out the steps of the routing and guidance stage that are shared by the supplier
 * families: splitting nodes with too many edges, checking ferry edges, and driving the connection
 * matrix builder through its two steps. The guidance steps with empty bodies do nothing until a
 * derived class overrides them. SplitNodes and CheckFerryRoutes work on lists that must be filled
 * beforehand, and SplitNodes empties its list when done. CreateConnectionMatrices has to run
 * before FinishConnectionMatrices, because the latter deletes the builder that both use.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ConnectionMatrixBuilderFD.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kRoutingGuidanceHandlerFDStepCode = 0x10000002;

} // namespace

RoutingGuidanceHandlerFD::RoutingGuidanceHandlerFD()
    : m_overfullNodes(nullptr, 10, 311)
{
}

RoutingGuidanceHandlerFD::~RoutingGuidanceHandlerFD()
{
    // Null after FinishConnectionMatrices, in which case delete does nothing. The builder goes
    // before the members are destroyed, so the address of m_relationshipsByCode it was given stays
    // valid for its whole life.
    delete m_connectionMatrixBuilder;
    for (int32_t i = 0; i < m_borderNodes.GetSize(); i++)
        delete m_borderNodes[i];
}

void RoutingGuidanceHandlerFD::CreateJunctionViews()
{
}

void RoutingGuidanceHandlerFD::CreateThroughRouteInfo()
{
}

void RoutingGuidanceHandlerFD::CreateSignInfo()
{
}

void RoutingGuidanceHandlerFD::CreateStraightOnInfo()
{
}

void RoutingGuidanceHandlerFD::CreateConnectionMatrices()
{
    WK_ASSERT(m_connectionMatrixBuilder != nullptr);
    if (m_connectionMatrixBuilder == nullptr)
        return;
    m_connectionMatrixBuilder->SetProxyFactory(m_proxyFactory);
    m_connectionMatrixBuilder->SetRelationshipsByCode(&m_relationshipsByCode);
    m_connectionMatrixBuilder->CreateComplexManoeuvres();
}

void RoutingGuidanceHandlerFD::FinishConnectionMatrices(const NodeMemberships* memberships)
{
    WK_ASSERT(m_connectionMatrixBuilder != nullptr);
    if (m_connectionMatrixBuilder != nullptr)
        m_connectionMatrixBuilder->BuildNodeMatrices(memberships);
    // The builder serves one run only: with the pointer cleared, a second call of this method or a
    // later CreateConnectionMatrices ends in the assertion instead of using freed memory.
    delete m_connectionMatrixBuilder;
    m_connectionMatrixBuilder = nullptr;
}

// Turns each overfull node into a chain of nodes at one place. A node of 40 edges keeps its first
// 14 plus a link. The next node starts with that link and the other 26, keeps 14 of these 27 plus
// a second link, and the last node gets that link and the remaining 13. The chain then holds 15,
// 15 and 14 edges.
void RoutingGuidanceHandlerFD::SplitNodes()
{
    const uint32_t overfull = static_cast<uint32_t>(m_overfullNodes.GetCount());
    uint32_t created = 0;
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    auto position = m_overfullNodes.GetStartPosition();
    while (position != nullptr) {
        uint32_t first = 0;
        uint8_t unused = 0;
        m_overfullNodes.GetNextAssoc(position, first, unused);
        const dbReference<DbRoutingNode> original(first);
        const DbRoutingNode* originalRecord = nodes.at(original);
        // Copied because the nodes cursor moves to other records in the loop below.
        const DbCoord place = originalRecord->m_coord;
        // The connectors take the attributes of the edge on the lowest layer (the first of equals).
        dbReference<DbRoutingEdge> reference;
        {
            dbCursor<DbRoutingEdge> meeting;
            // One above the largest uint8_t value, so the first edge is taken even on layer 255.
            int32_t lowest = 256;
            for (const dbReference<DbRoutingEdge>& edge : originalRecord->m_meetingEdges) {
                const uint8_t layer = meeting.at(edge)->m_layer;
                if (layer < lowest) {
                    lowest = layer;
                    reference = edge;
                }
            }
        }
        DbRoutingEdge connector;
        // A node without meeting edges leaves the reference null and the connector at its default
        // values; the splitting loop is then not entered.
        if (!reference.isNull())
            connector = *edges.at(reference);
        const std::u16string isoCountryCode = DbTextOf(connector.m_isoCountryCode);

        dbReference<DbRoutingNode> current = original;
        // The node at the end of the chain has 13 edges fewer after each pass, since 14 stay
        // behind and the link is added, so the loop ends.
        while (nodes.at(current)->m_meetingEdges.size() > static_cast<size_t>(kMaxMeetingEdges)) {
            DbRoutingNode added;
            added.m_coord = place;
            const dbReference<DbRoutingNode> next = insert(added);
            created++;

            DbRoutingEdge link;
            link.m_nodeA = current;
            link.m_nodeB = next;
            link.m_length = 0;
            link.m_avgSpeedAtoB = 2;
            link.m_avgSpeedBtoA = 2;
            link.m_layer = connector.m_layer;
            link.m_exportZone = connector.m_exportZone;
            link.m_isoCountryCode = isoCountryCode.c_str();
            link.m_octantA = connector.m_octantA;
            link.m_octantB = connector.m_octantB;
            link.m_ferry = connector.m_ferry;
            link.m_train = connector.m_train;
            link.m_tollRoad = connector.m_tollRoad;
            link.m_specialCharge = connector.m_specialCharge;
            link.m_tunnel = connector.m_tunnel;
            link.m_uTurnPossible = connector.m_uTurnPossible;
            link.m_throughTraffic = connector.m_throughTraffic;
            link.m_motorway = connector.m_motorway;
            link.m_pedestrians = connector.m_pedestrians;
            link.m_timeRestricted = connector.m_timeRestricted;
            link.m_paved = connector.m_paved;
            link.m_fullyDigitized = connector.m_fullyDigitized;
            link.m_urban = connector.m_urban;
            DbGuidanceEdge guidance;
            guidance.m_coordList.append(place);
            guidance.m_coordList.append(place);
            guidance.m_intersectionInternal = true;
            // The guidance edge is stored first because the link needs its reference.
            link.AddGuidanceEdge(guidance, insert(guidance));
            const dbReference<DbRoutingEdge> linkReference = insert(link);

            DbRoutingNode* node = nodes.at(current);
            dbArray<dbReference<DbRoutingEdge>> moved;
            for (size_t i = static_cast<size_t>(kMaxMeetingEdges - 1); i < node->m_meetingEdges.size(); i++)
                moved.append(node->m_meetingEdges[i]);
            node->m_meetingEdges.resize(static_cast<size_t>(kMaxMeetingEdges - 1));
            node->m_meetingEdges.append(linkReference);
            // Has to come before nodes.at(next), as update writes the record the cursor stands on.
            nodes.update();

            for (const dbReference<DbRoutingEdge>& edge : moved) {
                DbRoutingEdge* record = edges.at(edge);
                const bool atA = record->m_nodeA == current;
                const bool atB = record->m_nodeB == current;
                WK_ASSERT(atA || atB);
                if (atA)
                    record->m_nodeA = next;
                // Not an else branch: an edge that begins and ends at this node has both ends
                // moved.
                if (atB)
                    record->m_nodeB = next;
                edges.update();
            }
            DbRoutingNode* nextNode = nodes.at(next);
            nextNode->m_meetingEdges.append(linkReference);
            for (const dbReference<DbRoutingEdge>& edge : moved)
                nextNode->m_meetingEdges.append(edge);
            nodes.update();
            current = next;
        }
    }
    m_overfullNodes.RemoveAll();
    GetLogger()->Print(kRoutingGuidanceHandlerFDStepCode, "%u nodes split, %u nodes created.", overfull, created);
}

void RoutingGuidanceHandlerFD::CheckFerryRoutes()
{
    ResetRouteCalculationCount();
    for (int32_t i = 0; i < m_ferryEdges.GetSize(); i++) {
        const dbReference<DbRoutingEdge> ferry(m_ferryEdges[i]);
        // A ferry edge without a route is only reported, and the loop goes on with the next.
        if (!ConnectFerry(ferry))
            GetLogger()->Print(kRoutingGuidanceHandlerFDStepCode,
                "WARNING: can't find a route to layer 0 with ferry edge %d !\n", static_cast<int>(ferry.getOid()));
    }
    GetLogger()->Print(kRoutingGuidanceHandlerFDStepCode,
        "Pantelleria like Bugs finished, made %d route calculations.\n", static_cast<int>(GetRouteCalculationCount()));
}
