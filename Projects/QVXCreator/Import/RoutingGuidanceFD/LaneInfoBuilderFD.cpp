/*
 * Stores lane guidance from relationships that connect a lane of one edge with a lane of a later
 * one. Run walks the relationships of one code with a single proxy and hands each to
 * ProcessRelationship, which resolves the parts to routing and guidance edges, finds the node
 * where the start edge is left and appends connections to the start edge's lane info.
 * CreateBasicLaneInfo makes that lane info when an edge has none yet, so it comes before the
 * connections. Lanes are numbered from 0 in the running direction of the guidance edge, whereas
 * the source counts from 1 along the line feature.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const uint32_t kDataErrorCode = 0x10000080;
const uint32_t kLaneErrorCode = 0x10000040;
// Lanes go from 0 to 15, as many as a 16-bit lane mask has bits.
const uint32_t kMaxLane = 15;

// The line feature of the part, its routing edge; false (logged) when the map has none or 0.
bool RoutingEdgeOfPart(const DbFeaturePart& part, int32_t index, dbReference<DbRoutingEdge>& edge)
{
    // A wrong category is only reported; the lookup below still decides whether the part can be
    // used.
    if (part.m_featureCategory != 2)
        WK_ASSERTION_FAILED();
    if (RelationshipParts::LineEdge(part, edge) == RelationshipParts::kFound)
        return true;
    if (index == 0)
        GetLogger()->Print(kDataErrorCode, "DbRoutingEdgeMap::Lookup failed with line oid=%" PRIu64 " in PartList 0",
            static_cast<uint64_t>(part.m_line.getOid()));
    else
        GetLogger()->Print(kDataErrorCode, "DbRoutingEdgeMap::Lookup failed with line oid=%" PRIu64 " in PartList %d",
            static_cast<uint64_t>(part.m_line.getOid()), index);
    return false;
}

// Whether the guidance edge runs against its first line feature.
bool RunsAgainst(const DbGuidanceEdge& guidance)
{
    // An edge without line features counts as running along, so its lane numbers are not turned.
    return !guidance.m_lineFeatureList.empty() && !guidance.m_lineFeatureList[0].m_fromToEqualsAB;
}

} // namespace

uint16_t LaneElement::GetMask() const
{
    uint16_t mask = 0;
    // The character at index 0 is no lane. The one at index j sets bit j - 1, so a text that goes
    // on with 1, 0, 1 after its first character gives 5. Characters past index 16 have no bit and
    // are ignored.
    for (int32_t j = 1; j < m_text.GetLength() && j <= 16; j++) {
        if (m_text.GetAt(j).Unicode() == u'1')
            mask = static_cast<uint16_t>(mask | (1u << (j - 1)));
    }
    return mask;
}

LaneInfoBuilderFD::LaneInfoBuilderFD(int32_t relationshipCode)
    : m_relationshipCode(relationshipCode)
{
}

LaneInfoBuilderFD::~LaneInfoBuilderFD() = default;

uint16_t LaneInfoBuilderFD::Mirror(uint16_t mask, uint32_t laneCount)
{
    uint16_t mirrored = 0;
    // Bit k comes from bit laneCount - 1 - k: with 4 lanes the mask 3 becomes 12. Bits at or above
    // the lane count are lost.
    for (uint32_t k = 0; k < laneCount && k < 16; k++) {
        if ((mask >> (laneCount - 1 - k)) & 1)
            mirrored = static_cast<uint16_t>(mirrored | (1u << k));
    }
    return mirrored;
}

// Does nothing here. CreateBasicLaneInfo calls it with the oid of the guidance edge before it
// checks for existing lane info, so an edge used by several relationships is met several times.
void LaneInfoBuilderFD::MeetGuidanceEdge(uint32_t)
{
}

void LaneInfoBuilderFD::Run()
{
    WK_ASSERT(m_proxyFactory != nullptr);
    if (m_proxyFactory == nullptr)
        return;
    std::unique_ptr<RelationshipProxyFI> proxy(m_proxyFactory->CreateRelationshipProxy());
    FeatureProxyFD<DbRelationship>* holder = AsFeatureProxy<DbRelationship>(proxy.get());
    if (holder == nullptr)
        return;
    // This cursor belongs to the proxy, so moving it to a relationship also sets the record behind
    // the proxy that ProcessRelationship reads the turn and lane texts from.
    dbCursor<DbRelationship>& cursor = holder->m_cursor;
    for (const oid_t oid : RelationshipsByCode::Of(m_relationshipsByCode, { m_relationshipCode })) {
        holder->Reset();
        const DbRelationship* relationship = cursor.at(dbReference<DbRelationship>(oid));
        SetRelationship(proxy.get());
        ProcessRelationship(*relationship, *proxy);
    }
}

void LaneInfoBuilderFD::ProcessRelationship(const DbRelationship& relationship, RelationshipProxyFI& proxy)
{
    const dbArray<DbFeaturePart>& parts = relationship.m_partList;
    const int32_t k = static_cast<int32_t>(parts.size());
    if (k < 3) {
        // Without a successor there is nothing to connect.
        WK_ASSERTION_FAILED();
        return;
    }
    dbReference<DbRoutingEdge> start;
    if (!RoutingEdgeOfPart(parts[0], 0, start))
        return;
    dbArray<dbReference<DbRoutingEdge>> successors;
    // Part 0 is the start, part 1 is not read, and the last part is the end. With 5 parts the
    // successors are parts 2, 3 and 4; with 3 parts this loop does not run and the end is the only
    // one.
    for (int32_t i = 2; i < k - 1; i++) {
        dbReference<DbRoutingEdge> edge;
        if (!RoutingEdgeOfPart(parts[i], i, edge))
            return;
        successors.append(edge);
    }
    dbReference<DbRoutingEdge> end;
    if (!RoutingEdgeOfPart(parts[k - 1], k - 1, end))
        return;
    successors.append(end);
    const dbReference<DbRoutingEdge> firstSuccessor = successors[0];

    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    // The guidance edge of the part's line with its lane info (made now when needed); null, logged, when
    // it has none.
    auto withLanes = [&](dbReference<DbRoutingEdge> edge, const DbFeaturePart& part, const char* which) {
        const dbReference<DbGuidanceEdge> reference = RelationshipParts::GuidanceEdge(edge, part.m_line);
        if (!reference.isNull()) {
            guidance.at(reference);
            CreateBasicLaneInfo(guidance);
            // CreateBasicLaneInfo returns nothing, so reading the record again is how a failure is
            // noticed.
            if (!guidance.at(reference)->m_laneInfo.isNull())
                return reference;
        }
        GetLogger()->Print(kDataErrorCode, "CreateBasicLaneInfo failed for CombinedLineFeatureId=%" PRIu64 " %s edge",
            RelationshipParts::CombinedLineId(part.m_line), which);
        return dbReference<DbGuidanceEdge>();
    };
    const dbReference<DbGuidanceEdge> startGuidance = withLanes(start, parts[0], "start");
    if (startGuidance.isNull())
        return;
    // Lane info already made for the start edge stays stored even if the relationship is given up
    // here or later.
    const dbReference<DbGuidanceEdge> endGuidance = withLanes(end, parts[k - 1], "end");
    if (endGuidance.isNull())
        return;

    // The node at which the connection leaves the start edge.
    dbReference<DbRoutingNode> target;
    dbCursor<DbRoutingEdge> edges;
    // Copied, because the same cursor moves on to the first successor below.
    const DbRoutingEdge startEdge = *edges.at(start);
    if (firstSuccessor == start) {
        // The connection stays on the start edge: its end lies beyond whichever guidance edge comes last.
        for (const dbReference<DbGuidanceEdge>& reference : startEdge.m_guidanceEdges) {
            // Whichever is found first decides. If the list holds g1, g2, g3, a connection from g1
            // to g3 leaves at node B, and one from g3 to g1 at node A.
            if (reference == startGuidance) {
                target = startEdge.m_nodeB;
                break;
            }
            if (reference == endGuidance) {
                target = startEdge.m_nodeA;
                break;
            }
        }
    } else {
        const DbRoutingEdge* next = edges.at(firstSuccessor);
        // The target is the node both edges share. If they share both, node A of the start edge
        // wins.
        if (next->m_nodeA == startEdge.m_nodeA || next->m_nodeB == startEdge.m_nodeA)
            target = startEdge.m_nodeA;
        else if (next->m_nodeA == startEdge.m_nodeB || next->m_nodeB == startEdge.m_nodeB)
            target = startEdge.m_nodeB;
    }
    if (target.isNull()) {
        GetLogger()->Print(kDataErrorCode, "Lane Connection rel combined ID %" PRIu64 ": LFs are not connected!",
            relationship.m_combinedRelationshipId);
        return;
    }

    dbCursor<DbLaneInfo> laneInfos(dbCursorForUpdate);
    // The end edge is read first on purpose: laneInfos must finish on the start edge's record,
    // because laneInfo points into it and the update at the end writes the cursor's current
    // record. The guidance records are copied since they share one cursor.
    const DbGuidanceEdge endRecord = *guidance.at(endGuidance);
    const int32_t endLanes = laneInfos.at(endRecord.m_laneInfo)->GetLaneCount();
    const DbGuidanceEdge startRecord = *guidance.at(startGuidance);
    DbLaneInfo* laneInfo = laneInfos.at(startRecord.m_laneInfo);
    const int32_t startLanes = laneInfo->GetLaneCount();
    const bool startAgainst = RunsAgainst(startRecord);
    const bool endAgainst = RunsAgainst(endRecord);

    dbArray<dbReference<DbRoutingEdge>> connectionSuccessors;
    for (const dbReference<DbRoutingEdge>& successor : successors) {
        // Neighbouring parts on the same routing edge count once: e5, e5, e7 becomes e5, e7. A
        // repeat further apart is kept.
        if (connectionSuccessors.empty() || connectionSuccessors[connectionSuccessors.size() - 1] != successor)
            connectionSuccessors.append(successor);
    }
    const OptionalInt turn = proxy.GetOptionalValue();
    const ZtStringArray texts = proxy.GetTexts7C();
    for (int32_t i = 0; i < texts.GetSize(); i++) {
        const ZtByteArray bytes = texts[i].ToLatin1();
        unsigned from = 0;
        unsigned to = 0;
        const int read = std::sscanf(bytes.GetConstData(), "%u/%u", &from, &to);
        // A text that cannot be read leaves from at 0 and is rejected here too. A lone number such
        // as 2 is valid and gives a connection without a target lane.
        if (from == 0 || (read == 2 && to == 0)) {
            GetLogger()->Print(kDataErrorCode, "Error: Connectivity relation=%" PRIu64 " has invalid attribute!",
                relationship.m_combinedRelationshipId);
            continue;
        }
        // On a start edge with 4 lanes, source lane 1 becomes 0 when it runs along and 3 when it
        // runs against. The signed 64-bit type lets a lane beyond the count go negative and be
        // caught below instead of wrapping round.
        const int64_t fromLane = startAgainst ? int64_t(startLanes) - from : int64_t(from) - 1;
        if (fromLane < 0 || fromLane > kMaxLane) {
            GetLogger()->Print(kDataErrorCode,
                "Error: From Lane of Connectivity relation=%" PRIu64 " is out of valid range!",
                relationship.m_combinedRelationshipId);
            continue;
        }
        // Stays 0 when the text names no target lane; m_toLaneValid tells that apart from a real
        // lane 0.
        int64_t toLane = 0;
        if (read == 2) {
            toLane = endAgainst ? int64_t(endLanes) - to : int64_t(to) - 1;
            if (toLane < 0 || toLane > kMaxLane) {
                GetLogger()->Print(kDataErrorCode,
                    "Error: To Lane of Connectivity relation=%" PRIu64 " is out of valid range!",
                    relationship.m_combinedRelationshipId);
                continue;
            }
        }
        DbLaneConnection connection;
        connection.m_targetNode = target;
        connection.m_successors = connectionSuccessors;
        connection.m_fromLane = static_cast<uint8_t>(fromLane);
        connection.m_toLane = static_cast<uint8_t>(toLane);
        connection.m_toLaneValid = read == 2;
        SetPassengerCarRestriction(connection, startGuidance.getOid(), endGuidance.getOid());
        if (turn.m_present) {
            WK_ASSERT(turn.m_value >= 1 && turn.m_value <= 12);
            connection.m_turnDirection = SecureCast<uint8_t>(turn.m_value);
        }
        laneInfo->m_connections.append(connection);
    }
    // This also counts connections from earlier relationships with the same start edge, so it
    // fails only if the lane info has none at all.
    WK_ASSERT(!laneInfo->m_connections.empty());
    laneInfos.update();
}

void LaneInfoBuilderFD::CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>& guidanceEdge)
{
    DbGuidanceEdge& record = *guidanceEdge;
    const uint32_t reference = guidanceEdge.currentOid();
    MeetGuidanceEdge(reference);
    // Existing lane info is left as it is, which keeps the connections already added to it.
    if (!record.m_laneInfo.isNull())
        return;
    WK_ASSERT(record.m_lineFeatureList.size() == 1);
    if (record.m_lineFeatureList.empty())
        return;
    dbCursor<DbLineFeature> lines;
    if (lines.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(record.m_lineFeatureList[0].m_combinedID))
        != 1)
        WK_ASSERTION_FAILED();
    const DbLineFeature* line = lines.get();
    // No matching line feature leaves the edge without lane info, which withLanes then logs.
    if (line == nullptr)
        return;
    std::vector<LaneElement> elements;
    uint32_t laneCount = 0;
    if (!ReadLaneElements(*line, elements, laneCount) || laneCount == 0 || elements.empty())
        return;
    DbLaneInfo laneInfo;
    if (!BuildMasks(
            reference, elements, laneCount, !RunsAgainst(record), laneInfo.m_laneMaskAB, laneInfo.m_laneMaskBA)) {
        GetLogger()->Print(kLaneErrorCode, "ERROR: LF %" PRIu64 " lane guidance: number of lanes does not match mask!",
            line->m_combinedLineFeatureId);
        return;
    }
    // The lane info is inserted first because the guidance edge stores its reference; the cursor
    // must be open for update and still be at this record.
    record.m_laneInfo = insert(laneInfo);
    guidanceEdge.update();
}
