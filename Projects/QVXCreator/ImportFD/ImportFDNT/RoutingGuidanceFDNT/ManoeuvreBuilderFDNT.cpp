/*
 * Answers two questions about a routing node: whether a ramp is involved at its junction, and
 * whether a relationship with code 9905 names one of its edges as the source of the manoeuvre. For
 * the first it only supplies a predicate on a line feature and leaves the rest to
 * CheckRampJunctionWith. The second walks the junction's relationships itself and writes its
 * result into the node.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>

namespace {

const uint32_t kManoeuvreBuilderFDNTDataErrorCode = 0x10000080;
const uint16_t kSpecialExplication = 9905;

// A plural junction of kind 2 counts as a ramp even where the ramp flag is not set.
bool IsRampLine(const DbLineFeature& line)
{
    return line.m_generalAttributes.m_ramp || line.m_generalAttributes.m_pluralJunction == 2;
}

} // namespace

ManoeuvreBuilderFDNT::~ManoeuvreBuilderFDNT() = default;

bool ManoeuvreBuilderFDNT::CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference)
{
    return CheckRampJunctionWith(node, reference, IsRampLine);
}

bool ManoeuvreBuilderFDNT::CheckSpecialExplication(DbRoutingNode& node)
{
    dbCursor<DbRelationship> relationships;
    for (const dbReference<DbRelationship>& reference : JunctionRelationships(node, kSpecialExplication)) {
        const DbRelationship* relationship = relationships.at(reference);
        if (relationship->m_partList.empty() || relationship->m_partList[0].m_featureCategory != 2) {
            WK_ASSERTION_FAILED();
            // Gives up this relationship only; a later one of the same junction can still decide
            // the node.
            continue;
        }
        dbReference<DbRoutingEdge> edge;
        if (!DbRoutingEdgeMap::Lookup(static_cast<int32_t>(relationship->m_partList[0].m_line.getOid()), edge)
            || edge.isNull())
            continue;
        const int index = dbArrayIndexOf(node.m_meetingEdges, edge);
        if (index >= 0) {
            // The first relationship whose line is a meeting edge wins. What is stored is a
            // position in m_meetingEdges, so it holds only while that array keeps its order.
            node.m_sourceEdgeIndex = SecureCast<uint8_t>(static_cast<int32_t>(index));
            node.m_manoeuvre = 2;
            return true;
        }
        GetLogger()->Print(kManoeuvreBuilderFDNTDataErrorCode,
            "Special explication %" PRIu64 " uses not connected LFs!", relationship->m_combinedRelationshipId);
    }
    return false;
}
