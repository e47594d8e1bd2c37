/*
 * Decides which relationships feed a junction's turn matrix and then removes turns by supplier
 * rules. AcceptRelationship filters by relationship code and, for gates, by gate type and the
 * through traffic of both roads. ApplySupplierRules collects the divided edges of a node, lets
 * DividedJunctionFDNT work out which turns sweep across them, and finally forbids U-turns on short
 * edges for one supplier. Turns are addressed by index into the node's meeting edges throughout.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ConnectionMatrixBuilderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingSettings.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/DividedJunctionFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>

namespace {

const uint32_t kStepCode = 0x10000002;
const uint32_t kCycleCode = 0x10000010;

} // namespace

ConnectionMatrixBuilderFDNT::ConnectionMatrixBuilderFDNT() = default;

ConnectionMatrixBuilderFDNT::~ConnectionMatrixBuilderFDNT() = default;

int32_t ConnectionMatrixBuilderFDNT::GetSupplierCode()
{
    // A separate flag marks the value as read, so the database is asked once whatever code it
    // returns.
    if (!m_supplierCodeKnown) {
        m_supplierCode = DbGDFConfig::GetSupplier();
        m_supplierCodeKnown = true;
    }
    return m_supplierCode;
}

bool ConnectionMatrixBuilderFDNT::AcceptRelationship(
    uint16_t relationshipCode, dbReference<DbRelationship> relationship)
{
    if (relationshipCode == 2103)
        return true;
    if (relationshipCode != 9904)
        return false;
    const DbRelationship* record = m_gates.MoveTo(relationship);
    // The record is copied, so its use below does not depend on the proxy's pointer staying valid
    // across the next call on m_gates.
    const DbRelationship gate = *record;
    const OptionalInt type = m_gates.GetValueHash3();
    if (!type.m_present) {
        GetLogger()->Print(kStepCode, "Gate type missing using rel id=%" PRIu64, gate.m_combinedRelationshipId);
        WK_ASSERTION_FAILED();
    }
    // Type 3 is accepted without looking at the roads. Types 1 and 2 count only if GateApplies
    // finds through traffic on both sides, and other types are refused.
    if (type.m_value == 3)
        return true;
    if (type.m_value == 1 || type.m_value == 2)
        return GateApplies(gate);
    return false;
}

bool ConnectionMatrixBuilderFDNT::GateApplies(const DbRelationship& relationship)
{
    const dbArray<DbFeaturePart>& parts = relationship.m_partList;
    if (parts.size() < 3) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbLineFeature> lines;
    dbCursor<DbRoutingEdge> edges;
    // Only parts 0 and 2 are roads to test; part 1 is not read. One road without a line, without a
    // routing edge or without through traffic is enough to refuse the gate.
    for (size_t i : { size_t(0), size_t(2) }) {
        WK_ASSERT(parts[i].m_featureCategory == 2);
        if (parts[i].m_line.isNull())
            return false;
        const dbReference<DbRoutingEdge> edge = DbRoutingEdge::FindByLineFeature(*lines.at(parts[i].m_line));
        if (edge.isNull() || !edges.at(edge)->m_throughTraffic)
            return false;
    }
    return true;
}

void ConnectionMatrixBuilderFDNT::ApplySupplierRules(
    DbRoutingNode& node, dbReference<DbRoutingNode> nodeReference, const DbPointFeature& junction)
{
    WkArrayExtL<int32_t> divided;
    bool leftHand = false;
    dbCursor<DbLineFeature> lines;
    for (const DbRelationshipUsage& usage : junction.m_usedInRelationship) {
        if (usage.m_relationshipCode != 1030)
            continue;
        const DbRelationship* relationship = LoadRelationship(usage.m_relationship);
        const dbArray<DbFeaturePart> parts = relationship->m_partList;
        WK_ASSERT(parts.size() == 2);
        if (parts.size() < 2)
            continue;
        WK_ASSERT(parts[0].m_featureCategory == 1);
        WK_ASSERT(parts[1].m_featureCategory == 2);
        if (parts[1].m_line.isNull())
            continue;
        const DbLineFeature* line = lines.at(parts[1].m_line);
        // The line is translated to its position among the node's meeting edges, the index that
        // AddEdge, IsAllowed and ProhibitTurn share.
        const int32_t index = node.FindMeetingEdgeWithLineFeature(line->m_combinedLineFeatureId);
        if (index < 0) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // The side of traffic is taken once, from the country of the first divided line found. A
        // country without settings counts as driving on the right.
        if (divided.GetSize() == 0) {
            const RegionalSettingsFI* settings = GetRoutingSettingsByISO3(DbTextToZt(line->m_isoCountryCode));
            leftHand = settings != nullptr && settings->m_drivingSideLeft;
        }
        divided.Add(index);
    }
    const int32_t count = static_cast<int32_t>(node.m_meetingEdges.size());
    if (divided.GetSize() > 0) {
        // A number other than two is only logged; the table is still computed with the edges
        // found.
        if (divided.GetSize() != 2)
            GetLogger()->Print(kCycleCode, "Warning: Divided junction %" PRIu64 " has %d divided edges",
                junction.m_combinedPointFeatureId, static_cast<int>(divided.GetSize()));
        DividedJunctionFDNT table;
        dbCursor<DbRoutingEdge> edges;
        // All meeting edges go into the table, not just the divided ones, because a turn may start
        // or end at any of them.
        for (int32_t i = 0; i < count; i++) {
            const DbRoutingEdge* edge = edges.at(node.m_meetingEdges[static_cast<size_t>(i)]);
            const double bearing = edge->GetAngleAtNode(edge->m_nodeA == nodeReference, 0);
            table.AddEdge(i, bearing, divided.Find(i) >= 0);
        }
        table.Compute(leftHand);
        for (int32_t from = 0; from < count; from++) {
            // The pairs with from equal to to are included, so U-turns can be forbidden too. With
            // two divided edges every U-turn meets at least one of them on its way round; with a
            // single one, only that edge keeps its U-turn.
            for (int32_t to = 0; to < count; to++) {
                if (!table.IsAllowed(from, to))
                    node.ProhibitTurn(from, to);
            }
        }
    }
    // With a single meeting edge the rule is left out, so a dead end keeps its only way back.
    // Otherwise an edge of length 50 loses its U-turn and one of 51 keeps it.
    if (GetSupplierCode() == 4 && count >= 2) {
        dbCursor<DbRoutingEdge> edges;
        for (int32_t i = 0; i < count; i++) {
            if (edges.at(node.m_meetingEdges[static_cast<size_t>(i)])->m_length <= 50)
                node.ProhibitTurn(i, i);
        }
    }
}
