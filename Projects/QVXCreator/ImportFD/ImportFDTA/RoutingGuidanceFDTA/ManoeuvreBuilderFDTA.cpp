/*
 * Answers two questions about a routing node for the manoeuvre builder. CheckRampJunction hands
 * the IsRampLine test to the base class, which applies it. CheckSpecialExplication walks the
 * node's relationships 9401, follows the first usable one from its first line feature through
 * DbRoutingEdgeMap to a routing edge, and records that edge's place among the node's meeting
 * edges.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ManoeuvreBuilderFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>

namespace {

const uint32_t kManoeuvreBuilderFDTADataErrorCode = 0x10000080;
const uint16_t kManoeuvreRelationship = 9401;
const int32_t kNoExplication = 9; // the manoeuvre attribute's value for "no special explication"
const int8_t kSlipRoad = 10;

// Either mark is enough: the slip road form of way or a plural junction of kind 2.
bool IsRampLine(const DbLineFeature& line)
{
    return line.m_generalAttributes.m_formOfWay == kSlipRoad || line.m_generalAttributes.m_pluralJunction == 2;
}

} // namespace

ManoeuvreBuilderFDTA::~ManoeuvreBuilderFDTA() = default;

bool ManoeuvreBuilderFDTA::CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference)
{
    return CheckRampJunctionWith(node, reference, IsRampLine);
}

bool ManoeuvreBuilderFDTA::CheckSpecialExplication(DbRoutingNode& node)
{
    RelationshipProxyFDTA proxy;
    for (const dbReference<DbRelationship>& reference : JunctionRelationships(node, kManoeuvreRelationship)) {
        // The proxy must be moved first, since GetValue4B reads from the relationship it stands
        // on.
        const DbRelationship* relationship = proxy.MoveTo(reference);
        const OptionalInt manoeuvre = proxy.GetValue4B();
        WK_ASSERT(manoeuvre.m_present);
        if (manoeuvre.m_value == kNoExplication)
            continue;
        // A value written here that no edge confirms gives way to the general junction of Run.
        node.m_manoeuvre = 2;
        // m_line is read only when the first part has category 2; otherwise the relationship is
        // reported and the next one is tried.
        if (relationship->m_partList.empty() || relationship->m_partList[0].m_featureCategory != 2) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const dbReference<DbLineFeature> line = relationship->m_partList[0].m_line;
        dbReference<DbRoutingEdge> edge;
        if (DbRoutingEdgeMap::Lookup(static_cast<int32_t>(line.getOid()), edge) && !edge.isNull()) {
            // The source edge is stored as an index into m_meetingEdges, so that list must keep
            // its order afterwards. An edge that is not in it is reported and leaves the index
            // unchanged, yet the answer is still true.
            const int index = dbArrayIndexOf(node.m_meetingEdges, edge);
            if (index >= 0)
                node.m_sourceEdgeIndex = SecureCast<uint8_t>(static_cast<int32_t>(index));
            else
                WK_ASSERTION_FAILED();
            return true;
        }
        // A line without a routing edge is only logged; a later relationship may still name one.
        GetLogger()->Print(kManoeuvreBuilderFDTADataErrorCode,
            "DbRoutingEdgeMap::Lookup failed with line oid=%" PRIu64 " in PartList 0",
            static_cast<uint64_t>(line.getOid()));
    }
    return false;
}
