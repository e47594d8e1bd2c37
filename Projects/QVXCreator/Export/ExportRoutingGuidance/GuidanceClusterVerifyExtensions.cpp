// The read-back of the extension records of a sub-edge: each check walks on from the last record
// compared and compares one kind of record with the guidance edge's data, in the order written.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceAttributes.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceJunctionView.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceLaneConnectivity.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSpeedLimit.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdgeExtension.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSuccessorList.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceTrafficSignInfo.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

namespace {

// Names the reporting component in the assertions raised by this code.
const char* const kSource = "GuidanceClusterConverter";
const uint32_t kConversionCode = 0x10000080;
// Has to equal the limit used for writing; with a different value, longer lists would be reported
// as wrong although they were stored as intended.
const uint32_t kMostSuccessors = 15;

// Repeats the conversion used for writing, so that equal source texts give equal bytes.
std::string Utf8(const std::u16string& text)
{
    const ZtByteArray bytes = ZtString::FromUtf16(text.c_str(), static_cast<int32_t>(text.size())).ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// Through route info and straight on: the counts (cut to 15 as written) and every id.
template<class Successors>
bool VerifySuccessorList(ConversionCheck& check, const uint8_t* record, const Successors& successors,
    RoutingTargetIds& ids, const char* atoBLabel, const char* btoALabel, const char* idLabel)
{
    // Results are gathered with &=, which does not short-circuit: every comparison is carried out
    // and reported even after an earlier one has failed. The other checks work the same way.
    bool ok = true;
    // A database list of 20 successors is expected as 15, while one of 3 stays 3.
    const size_t atoB = std::min<size_t>(successors.m_successorsAB.size(), kMostSuccessors);
    const size_t btoA = std::min<size_t>(successors.m_successorsBA.size(), kMostSuccessors);
    ok &= check.Expect(OnBGuidanceSuccessorList::GetCountAtoB(record) == atoB, atoBLabel, __LINE__);
    ok &= check.Expect(OnBGuidanceSuccessorList::GetCountBtoA(record) == btoA, btoALabel, __LINE__);
    // Bounded by both counts, so a wrong stored count is reported above but does not lead to
    // reading past the record's ids or the database list.
    for (size_t i = 0; i < atoB && i < OnBGuidanceSuccessorList::GetCountAtoB(record); i++)
        ok &= check.Expect(OnBGuidanceSuccessorList::GetSuccessorAtoB(record, static_cast<uint32_t>(i))
                == ids.OfEdge(successors.m_successorsAB[i]),
            idLabel, __LINE__);
    for (size_t j = 0; j < btoA && j < OnBGuidanceSuccessorList::GetCountBtoA(record); j++)
        ok &= check.Expect(OnBGuidanceSuccessorList::GetSuccessorBtoA(record, static_cast<uint32_t>(j))
                == ids.OfEdge(successors.m_successorsBA[j]),
            idLabel, __LINE__);
    return ok;
}

} // namespace

// Moves one step along the chain; a null position means that no record has been taken yet, so the
// walk starts at the sub-edge's first extension. At the end of the chain it reports a failure
// under the caller's label and line, and leaves the position alone. Later checks that expect a
// record then run into the same end and report their own labels.
const uint8_t* GuidanceClusterConverter::NextRecord(ConversionCheck& check, const uint8_t* subEdge, bool wide,
    bool last, const uint8_t*& position, const char* typeLabel, int32_t line)
{
    const uint8_t* record = position == nullptr ? OnBGuidanceSubEdge::GetFirstExtension(subEdge, Guidance(), wide, last)
                                                : OnBGuidanceSubEdge::GetNextExtension(position, Guidance());
    if (record == nullptr) {
        // The chain has ended where the database expects a record.
        check.Expect(false, typeLabel, line);
        return nullptr;
    }
    // The position advances before the caller has looked at the type. A record of the wrong type
    // is thus used up, and one surplus or missing record shifts the comparisons after it.
    position = record;
    return record;
}

// Runs all checks over one chain, with the position as the state they share. The calls must follow
// the order in which the records were written, because no check searches for its type; it takes
// whatever comes next. Their return values are not used here: failures are reported through the
// check object, and a failed check does not stop the later ones.
void GuidanceClusterConverter::VerifyExtensions(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const DbRoutingEdge& edge)
{
    // Null makes the first check that expects a record start at the beginning of the chain. Checks
    // without data leave it untouched.
    const uint8_t* position = nullptr;
    VerifySpeedLimits(check, g, subEdge, wide, last, position);
    VerifyLaneConnectivity(check, g, subEdge, wide, last, position, edge);
    VerifyJunctionViews(check, g, subEdge, wide, last, position);
    VerifyThroughRouteInfo(check, g, subEdge, wide, last, position);
    VerifyTrafficSignInfos(check, g, subEdge, wide, last, position);
    VerifyGradeCategory(check, g, subEdge, wide, last, position);
    VerifyStraightOn(check, g, subEdge, wide, last, position);
    VerifyAttributesEx1(check, g, subEdge, wide, last, position);
    // No further record of a known kind may follow the last one compared.
    const uint8_t* stray = position == nullptr ? OnBGuidanceSubEdge::GetFirstExtension(subEdge, Guidance(), wide, last)
                                               : OnBGuidanceSubEdge::GetNextExtension(position, Guidance());
    // Zero stands for the end of the chain. This relies on 0 lying outside the range of known
    // types tested next.
    const uint32_t type = stray == nullptr ? 0 : OnBGuidanceSubEdgeExtension::GetType(stray);
    // Catches a surplus at the end of the chain: if the database has two speed limits and nothing
    // else, a third speed limit record is found here. A type outside the known range is accepted.
    // Only the first record after the last compared one is examined.
    check.Expect(type < GuidanceExtensionSimpleSpeedLimit || type > GuidanceExtensionAttributesEx1,
        "Edge: number of extensions", __LINE__);
}

// Expects one record per limit. When the chain ends early it gives up at once, since the remaining
// limits would have no records either.
bool GuidanceClusterConverter::VerifySpeedLimits(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    bool ok = true;
    for (const DbGuidanceSpeedLimit& limit : g.m_edge.m_speedLimits) {
        const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Edge: speed limit type", __LINE__);
        if (record == nullptr)
            return false;
        const uint32_t type = OnBGuidanceSubEdgeExtension::GetType(record);
        // The same test as on writing decides which of the two record forms has to be there.
        if (limit.m_type == 0 && limit.m_direction == 0) {
            ok &= check.Expect(type == GuidanceExtensionSimpleSpeedLimit, "Edge: speed limit type", __LINE__);
            ok &= check.Expect(
                OnBGuidanceSimpleSpeedLimit::GetLimit(record) == limit.m_limit, "Edge: speed limit value", __LINE__);
            continue;
        }
        ok &= check.Expect(type == GuidanceExtensionExtendedSpeedLimit, "Edge: speed limit type", __LINE__);
        uint32_t kind = limit.m_type;
        // Mirrors the writer's fallback: an unknown type was stored as kind 0, so 0 is what must
        // be found.
        if (kind > OnBGuidanceExtendedSpeedLimit::kTimedKind) {
            AssertionFailed(kSource, __LINE__);
            kind = 0;
        }
        ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::GetKind(record) == kind, "Edge: speed limit type", __LINE__);
        // Untimed records are only 4 bytes long and have no day mask or periods to read.
        if (kind == OnBGuidanceExtendedSpeedLimit::kTimedKind) {
            ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::GetDayMask(record) == limit.m_daymask,
                "Edge: speed limit day mask", __LINE__);
            const uint32_t periods = static_cast<uint32_t>(limit.m_validityPeriods.size());
            ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::GetPeriodCount(record) == periods,
                "Edge: speed limit validity periods", __LINE__);
            // Stops at the smaller of the two counts; a difference between them has already been
            // reported.
            for (uint32_t p = 0; p < periods && p < OnBGuidanceExtendedSpeedLimit::GetPeriodCount(record); p++) {
                const DbValidityPeriod& period = limit.m_validityPeriods[p];
                // The database time passes through the same conversion as on writing, so the
                // comparison is made in quarter hours.
                ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::GetPeriodStart(record, p)
                        == OnBGuidanceExtendedSpeedLimit::QuarterHours(period.m_startHour, period.m_startMinute),
                    "Edge: speed limit start time", __LINE__);
                ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::GetPeriodEnd(record, p)
                        == OnBGuidanceExtendedSpeedLimit::QuarterHours(period.m_endHour, period.m_endMinute),
                    "Edge: speed limit end time", __LINE__);
            }
        }
        // Derives both flags from the code: 0 expects both set, 1 gives A to B true and B to A
        // false, 2 the reverse. A code above 2 has no defined flags, so they are not compared and
        // only an assertion is raised.
        if (limit.m_direction <= 2) {
            ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::AppliesAtoB(record) == (limit.m_direction != 2),
                "Ext. speed limit: dir AB", __LINE__);
            ok &= check.Expect(OnBGuidanceExtendedSpeedLimit::AppliesBtoA(record) == (limit.m_direction != 1),
                "Ext. speed limit: dir BA", __LINE__);
        } else {
            AssertionFailed(kSource, __LINE__);
        }
        ok &= check.Expect(
            OnBGuidanceExtendedSpeedLimit::GetLimit(record) == limit.m_limit, "Ext. speed limit: limit", __LINE__);
    }
    return ok;
}

// Compares connection by connection in database order and follows the form each stored connection
// declares, instead of working out again which form the writer should have chosen.
bool GuidanceClusterConverter::VerifyLaneConnectivity(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position, const DbRoutingEdge& edge)
{
    if (!g.m_hasLaneInfo)
        return true;
    const OnBFormatConfigGuidance& guidance = Guidance();
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Lanes: Type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(
        OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionLaneConnectivity, "Lanes: Type", __LINE__);
    const DbLaneInfo& lanes = g.m_laneInfo;
    ok &= check.Expect(
        OnBGuidanceLaneConnectivity::GetMaskAtoB(record) == lanes.m_laneMaskAB, "Lanes: mask AB", __LINE__);
    ok &= check.Expect(
        OnBGuidanceLaneConnectivity::GetMaskBtoA(record) == lanes.m_laneMaskBA, "Lanes: mask BA", __LINE__);
    const uint32_t count = OnBGuidanceLaneConnectivity::GetConnectionCount(record);
    ok &= check.Expect(count == lanes.m_connections.size(), "Lanes: number of connections", __LINE__);
    dbCursor<DbRoutingNode> nodes;
    // The limit from both sides keeps the indexing valid when the number of connections differs.
    for (uint32_t c = 0; c < count && c < lanes.m_connections.size(); c++) {
        const DbLaneConnection& connection = lanes.m_connections[c];
        const OnBGuidanceLaneConnectivity::Connection stored
            = OnBGuidanceLaneConnectivity::GetConnection(record, guidance, c);
        // Turns the stored bit back into a node of this edge and compares that with the database
        // target.
        ok &= check.Expect(
            (stored.m_toNodeB ? edge.m_nodeB : edge.m_nodeA) == connection.m_targetNode, "Lanes: direction", __LINE__);
        if (stored.m_group) {
            // A group number outside the record counts as a group of length 0. It then shows up as
            // a wrong successor length, and no group is read with an invalid number.
            const uint32_t successors = stored.m_index < OnBGuidanceLaneConnectivity::GetGroupCount(record)
                ? OnBGuidanceLaneConnectivity::GetSuccessorCount(record, guidance, stored.m_index)
                : 0;
            ok &= check.Expect(successors == connection.m_successors.size(), "Lanes: successor length", __LINE__);
            // The ids must match in order as well; the same successors in another sequence are
            // reported.
            for (uint32_t k = 0; k < successors && k < connection.m_successors.size(); k++)
                ok &= check.Expect(OnBGuidanceLaneConnectivity::GetSuccessor(record, guidance, stored.m_index, k)
                        == m_ids->OfEdge(connection.m_successors[k]),
                    "Lanes: successor", __LINE__);
        } else {
            // The short form can name only one edge, so it is wrong for a connection with several
            // successors.
            ok &= check.Expect(
                connection.m_successors.size() == 1, "Lanes: near edge has more than one successors", __LINE__);
            const DbRoutingNode& target = *nodes.at(connection.m_targetNode);
            // The order of the conditions matters: the list must be non-empty and the index within
            // the meeting edges before either is accessed. If one of them fails, a mismatch is
            // reported.
            ok &= check.Expect(!connection.m_successors.empty() && stored.m_index < target.m_meetingEdges.size()
                    && target.m_meetingEdges[stored.m_index] == connection.m_successors[0],
                "Lanes: successor", __LINE__);
        }
        ok &= check.Expect(stored.m_fromLane == connection.m_fromLane, "Lanes: from lane", __LINE__);
        ok &= check.Expect(stored.m_toLaneInvalid == !connection.m_toLaneValid, "Lanes: to lane valid", __LINE__);
        // The field holds a lane or a turn direction depending on validity, so the database flag
        // selects what it is compared with.
        if (connection.m_toLaneValid)
            ok &= check.Expect(stored.m_toLane == connection.m_toLane, "Lanes: to lane", __LINE__);
        else
            ok &= check.Expect(stored.m_toLane == connection.m_turnDirection, "Lanes: turn direction", __LINE__);
    }
    return ok;
}

// Takes one record per view in database order and stops when the chain runs out.
bool GuidanceClusterConverter::VerifyJunctionViews(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    bool ok = true;
    for (const GuidanceEdgeRecords::JunctionView& view : g.m_junctionViews) {
        const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "JunctionView: Type", __LINE__);
        if (record == nullptr)
            return false;
        ok &= check.Expect(OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionJunctionView,
            "JunctionView: Type", __LINE__);
        const uint32_t attachments = OnBGuidanceJunctionView::GetAttachmentCount(record);
        const uint32_t successors = OnBGuidanceJunctionView::GetSuccessorCount(record);
        ok &= check.Expect(attachments == view.m_names.size(), "JunctionView: number of attachments", __LINE__);
        ok &= check.Expect(
            successors == view.m_record.m_successors.size(), "JunctionView: number of successors", __LINE__);
        // Successors are compared by target id, up to the shorter of the two lists.
        for (uint32_t s = 0; s < successors && s < view.m_record.m_successors.size(); s++)
            ok &= check.Expect(OnBGuidanceJunctionView::GetSuccessor(record, guidance, s)
                    == m_ids->OfEdge(view.m_record.m_successors[s]),
                "JunctionViews: successor", __LINE__);
        for (uint32_t t = 0; t < attachments && t < view.m_names.size(); t++) {
            // Uses find so that a name which was not registered during writing is reported as a
            // mismatch; a lookup that adds missing names would hide it.
            const auto name = m_junctionViewNames.find(view.m_names[t]);
            ok &= check.Expect(name != m_junctionViewNames.end()
                    && OnBGuidanceJunctionView::GetAttachmentName(record, guidance, t) == name->second,
                "JunctionViews: name", __LINE__);
            // As on writing, attachment t of the database record belongs to name t.
            ok &= check.Expect(OnBGuidanceJunctionView::GetAttachmentDescription(record, guidance, t)
                    == view.m_record.m_mmAttachments[t].m_attachmentDescription,
                "JunctionViews: description", __LINE__);
        }
    }
    return ok;
}

bool GuidanceClusterConverter::VerifyThroughRouteInfo(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    // Without data no record is taken, so the position stays where the next check needs it.
    if (!g.m_hasThroughRouteInfo)
        return true;
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Through Route: Type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionThroughRouteInfo,
        "Through Route: Type", __LINE__);
    ok &= VerifySuccessorList(check, record, g.m_throughRouteInfo, *m_ids, "Through Route : num edges AB",
        "Through Route: num edges BA", "Through Route: edge ID");
    return ok;
}

// Compares the one record that holds all signs. Fewer signs than in the database are accepted,
// because the writer stops at its size limit; they are logged and do not make the check fail.
bool GuidanceClusterConverter::VerifyTrafficSignInfos(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    if (g.m_trafficSignInfos.empty())
        return true;
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "TrafficSignInfo: Type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionTrafficSignInfos,
        "TrafficSignInfo: Type", __LINE__);
    const uint32_t written = OnBGuidanceTrafficSignInfo::GetSignCount(record);
    const uint32_t expected = static_cast<uint32_t>(g.m_trafficSignInfos.size());
    // With 6 signs in the database and 4 in the record, the message gives 4 from 6 and the first 4
    // are still compared. More signs than the database has cannot come from the size limit, so
    // that case raises an assertion.
    if (written < expected)
        GetLogger()->Print(kConversionCode,
            "ERROR: Only %d from %d TrafficSignInfos written, max extension size reached!", written, expected);
    else if (written > expected)
        AssertionFailed(kSource, __LINE__);
    for (uint32_t k = 0; k < written && k < expected; k++) {
        const GuidanceEdgeRecords::TrafficSign& source = g.m_trafficSignInfos[k];
        OnBGuidanceTrafficSignInfo::Sign sign;
        // An unreadable sign is reported under the sign type label and ends the loop, so the signs
        // behind it are not compared.
        if (!OnBGuidanceTrafficSignInfo::ReadSign(record, k, sign)) {
            ok &= check.Expect(false, "TrafficSignInfo: sign type", __LINE__);
            break;
        }
        ok &= check.Expect(sign.m_type == source.m_record.m_signType, "TrafficSignInfo: sign type", __LINE__);
        ok &= check.Expect(
            sign.m_category == source.m_record.m_signCategory, "TrafficSignInfo: sign category", __LINE__);
        ok &= check.Expect(sign.m_duration == Utf8(source.m_duration), "TrafficSignInfo: sign duration", __LINE__);
        ok &= check.Expect(
            sign.m_preWarning == Utf8(source.m_preWarning), "TrafficSignInfo: sign prewarning", __LINE__);
        ok &= check.Expect(
            sign.m_validityTime == Utf8(source.m_validityTime), "TrafficSignInfo: validity time", __LINE__);
        ok &= check.Expect(sign.m_vehicles == source.m_record.m_signApplicableVehicles,
            "TrafficSignInfo: applicable vehicles", __LINE__);
        // Widened to a signed type so that a negative database distance cannot match. Compared as
        // unsigned 32-bit values, -5 and 4294967291 would be equal.
        ok &= check.Expect(static_cast<int64_t>(sign.m_distance) == source.m_record.m_signDistance,
            "TrafficSignInfo: sign distance", __LINE__);
        // The database flag is reduced to true or false first, so any nonzero value counts as set.
        ok &= check.Expect(sign.m_directionAB == static_cast<bool>(source.m_record.m_signDirectionAB),
            "TrafficSignInfo: sign directionAB", __LINE__);
    }
    return ok;
}

bool GuidanceClusterConverter::VerifyGradeCategory(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    // Category 0 has no record, by the same test as on writing; taking one here would use up the
    // record meant for the next check.
    if (g.m_edge.m_gradeCategory == 0)
        return true;
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Edge: grade category type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionGradeCategory,
        "Edge: grade category type", __LINE__);
    ok &= check.Expect(OnBGuidanceGradeCategory::GetCategory(record) == g.m_edge.m_gradeCategory,
        "Edge: grade category value", __LINE__);
    return ok;
}

// Shares the list comparison with through route info; the labels passed in tell the two apart in
// the reports. It must run after the grade category check, where this record is expected in the
// chain.
bool GuidanceClusterConverter::VerifyStraightOn(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    if (!g.m_hasStraightOn)
        return true;
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Straight on: Type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(
        OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionStraightOn, "Straight on: Type", __LINE__);
    ok &= VerifySuccessorList(check, record, g.m_straightOn, *m_ids, "Straight on: num edges AB",
        "Straight on: num edges BA", "Straight on: edge ID");
    return ok;
}

bool GuidanceClusterConverter::VerifyAttributesEx1(ConversionCheck& check, const GuidanceEdgeRecords& g,
    const uint8_t* subEdge, bool wide, bool last, const uint8_t*& position)
{
    const DbGuidanceEdge& e = g.m_edge;
    // With all three flags false no record is expected. If one exists all the same, the final
    // check for surplus records finds it, as this is the last kind in the chain.
    if (!e.m_dynamicSpeedLimitAB && !e.m_dynamicSpeedLimitBA && !e.m_controlledAccess)
        return true;
    const uint8_t* record = NextRecord(check, subEdge, wide, last, position, "Attributes Ex1: Type", __LINE__);
    if (record == nullptr)
        return false;
    bool ok = check.Expect(OnBGuidanceSubEdgeExtension::GetType(record) == GuidanceExtensionAttributesEx1,
        "Attributes Ex1: Type", __LINE__);
    // All three flags are compared, including false ones, because a single set flag is enough for
    // the record to exist.
    ok &= check.Expect(OnBGuidanceAttributeEx1::HasDynamicSpeedLimitAtoB(record) == e.m_dynamicSpeedLimitAB,
        "Attributes Ex1: Dyn Speed AB", __LINE__);
    ok &= check.Expect(OnBGuidanceAttributeEx1::HasDynamicSpeedLimitBtoA(record) == e.m_dynamicSpeedLimitBA,
        "Attributes Ex1: Dyn Speed BA", __LINE__);
    ok &= check.Expect(OnBGuidanceAttributeEx1::HasControlledAccess(record) == e.m_controlledAccess,
        "Attributes Ex1: Controlled Access", __LINE__);
    return ok;
}
