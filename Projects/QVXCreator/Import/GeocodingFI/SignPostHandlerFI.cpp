/*
 * Collects the signposts along a routing edge and stores them in the edge's road name record.
 * WalkRoutingEdge visits the line features of the edge's guidance edges in order and passes each
 * to HandleLineFeature together with one Collected, which carries the country id and the growing
 * list of infos. AppendSignpost turns the texts of one sign into an entry of that list. The record
 * is written once, after the last line feature. ProcessRoutingEdge does nothing here, so it does
 * not start the walk.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const char* const kSignPostHandlerFISource = "SignPostHandlerFI";
const uint32_t kSignPostHandlerFICode = 0x10000001;
const uint32_t kSignPostHandlerFIWarningCode = 0x10000100;

} // namespace

SignPostHandlerFI::~SignPostHandlerFI() = default;

void SignPostHandlerFI::ProcessRoutingEdge(dbCursor<DbRoutingEdge>&)
{
}

bool SignPostHandlerFI::MayHoldSigns(const DbLineFeature&) const
{
    return true;
}

// True only when exactly one map record names the line feature and its edge reference is not null.
// With no record or several, edge keeps the value the caller gave it.
bool SignPostHandlerFI::GetRoutingEdge(int32_t lineFeatureOid, dbReference<DbRoutingEdge>& edge)
{
    dbCursor<DbRoutingEdgeMap> maps;
    const int count = maps.selectByKey("m_lineFeatureOID", lineFeatureOid);
    if (count == 0) {
        GetLogger()->Print(kSignPostHandlerFICode, "Routing edge not found for line feature (OID=%ld)",
            static_cast<long>(lineFeatureOid));
        return false;
    }
    if (count > 1) {
        GetLogger()->Print(kSignPostHandlerFICode, "More routing edges found for line feature (OID=%ld)",
            static_cast<long>(lineFeatureOid));
        return false;
    }
    edge = maps->m_routingEdge;
    return !edge.isNull();
}

// The result tells WalkRoutingEdge whether the record must be written even without signs; false
// leaves that to the sign lists.
bool SignPostHandlerFI::FinishRoadName(DbRoadName&, dbReference<DbRoutingEdge>, const Collected&)
{
    return false;
}

bool SignPostHandlerFI::IsClosedBothWays(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge)
{
    // One direction with a speed other than 0 is enough to count as open: 0 and 50 give false, 0
    // and 0 give true.
    if (edge.m_avgSpeedAtoB != 0 || edge.m_avgSpeedBtoA != 0)
        return false;
    GetLogger()->Print(0x10000080, "WARNING: AvgSpeed 0 in both directions, but has signposts. Routing edge: id(%i)",
        static_cast<int>(edgeRef.getOid()));
    return true;
}

void SignPostHandlerFI::AppendSignpost(const WkArrayExtL<GDFName>& texts,
    const dbArray<DbSignpostAttribute>& attributes, const dbArray<dbReference<DbRoutingEdge>>& fromEdges,
    uint64_t relationshipId, Collected& collected)
{
    const unsigned long long id = relationshipId;
    // All checks come before WriteNameList, so a sign that is turned down writes no names and
    // leaves the collected list as it was.
    if (texts.GetSize() == 0) {
        GetLogger()->Print(kSignPostHandlerFIWarningCode, "Empty signpost for relationship (%llu)", id);
        return;
    }
    if (fromEdges.empty()) {
        GetLogger()->Print(kSignPostHandlerFIWarningCode, "Null-referenced from edge for relationship (%llu)", id);
        return;
    }
    if (m_nameWriter == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    DbSignpostInfo info;
    info.m_signpostStrings = m_nameWriter->WriteNameList(texts, collected.countryId);
    info.m_signpostAttributes = attributes;
    info.m_fromEdges = fromEdges;
    collected.infos.append(info);
}

void SignPostHandlerFI::WalkRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge)
{
    const DbRoutingEdge edge = *routingEdge;
    const dbReference<DbRoutingEdge> edgeRef = routingEdge.currentId();
    // The signs are kept in the road name record, so an edge without one is reported and left
    // before any line feature is looked up.
    if (edge.m_roadName.isNull()) {
        AssertionFailed(kSignPostHandlerFISource, 120);
        return;
    }
    Collected collected;
    // Must be set before the walk: AppendSignpost passes it on with the names of each sign.
    collected.countryId = DbCountryCode::GetIdByISO3Code(routingEdge->m_isoCountryCode);
    dbCursor<DbGuidanceEdge> guidanceEdges;
    guidanceEdges.setFields("m_lineFeatureList");
    dbCursor<DbLineFeature> lines;
    lines.setFields("");
    const size_t n = edge.m_guidanceEdges.length();
    for (size_t i = 0; i < n; i++) {
        const dbArray<DbGuidanceLineFeature> features = guidanceEdges.at(edge.m_guidanceEdges[i])->m_lineFeatureList;
        const size_t m = features.length();
        for (size_t j = 0; j < m; j++) {
            oid_t first = 0;
            // The id table is asked first; a miss, or no table, falls back to a search by key in
            // the database.
            int count = m_lineFeatureIds != nullptr ? m_lineFeatureIds->Find(features[j].m_combinedID, first) : 0;
            if (count == 0) {
                count = lines.selectByKey("m_combinedLineFeatureId", features[j].m_combinedID);
                first = lines.currentOid();
            }
            // Several matches are reported and the first is used; none is reported too, but that
            // line feature is skipped.
            if (count != 1)
                AssertionFailed(kSignPostHandlerFISource, 140);
            if (count == 0)
                continue;
            // The indices place the line feature within the whole edge: with guidance edges of 3
            // and 2 line features, the last one has i = 1, n = 2, j = 1, m = 2.
            HandleLineFeature(edgeRef, edge, dbReference<DbLineFeature>(first), features[j].m_fromToEqualsAB,
                IsInnerLineFeature(i, n, j, m), collected);
        }
    }
    // Most edges have no sign, and their road names none yet: those stay as they are.
    dbCursor<DbRoadName> roadNames(dbCursorForUpdate);
    DbRoadName* roadName = roadNames.at(edge.m_roadName);
    const bool finished = FinishRoadName(*roadName, edgeRef, collected);
    // An edge that no longer yields signs but whose record still holds some goes on to the update,
    // which empties the stored list.
    if (!finished && collected.infos.empty() && roadName->m_signpostInfos.empty())
        return;
    // The stored list is replaced, not extended, so walking an edge again does not double its
    // signs.
    roadName->m_signpostInfos = collected.infos;
    roadNames.update();
}
