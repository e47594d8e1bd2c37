// The extension records that the guidance cluster converter appends to every sub-edge of a
// guidance edge, in their fixed order.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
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

#include "ZtString/ZtString.h"

#include <algorithm>
#include <cstring>

namespace {

// A traffic sign record ends before the sign that would take it beyond this size.
const uint32_t kLargestSignRecord = 127;
// The bound holds for each direction separately, so the longest list takes 2 + 4 * (15 + 15) = 122
// bytes. The read-back has its own constant with the same value, and the two must change together.
const uint32_t kMostSuccessors = 15;

// The result is built from a pointer and a byte count, so it does not depend on a terminator. The
// read-back converts source texts by the same steps, which lets it compare them with the stored
// ones byte for byte.
std::string Utf8(const std::u16string& text)
{
    const ZtByteArray bytes = ZtString::FromUtf16(text.c_str(), static_cast<int32_t>(text.size())).ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

// Adds one record to the sub-edge's chain and moves the caller's extension pointer on to it, so
// that the next call continues from there. The size is in bytes and must be worked out before the
// call, because it is what gets reserved. Only the type is filled in here; the payload is left to
// the caller.
uint8_t* GuidanceClusterConverter::Append(
    Frame& frame, uint8_t* subEdge, bool last, uint8_t*& extension, uint32_t type, uint64_t size)
{
    // The read-back locates the first extension from the same configuration, wide flag and last
    // flag, so writer and reader must agree on all three.
    uint8_t* record = OnBGuidanceSubEdgeWriter::AppendExtension(subEdge, Guidance(), frame.wide, last, extension);
    // The room is claimed before the type and the caller's payload are stored in it.
    Reserve(frame, record, size);
    OnBGuidanceSubEdgeExtension::SetType(record, type);
    extension = record;
    return record;
}

// Writes one record for each limit, in database order. The read-back pairs limits and records by
// position, so neither the order nor the number may change on one side alone.
void GuidanceClusterConverter::WriteSpeedLimits(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    for (const DbGuidanceSpeedLimit& limit : records.m_edge.m_speedLimits) {
        // The simple record has no place for a kind or a direction, so it serves only limits where
        // both are 0. A limit of type 0 and direction 1 takes the extended form below, with kind
        // 0.
        if (limit.m_type == 0 && limit.m_direction == 0) {
            uint8_t* record = Append(
                frame, subEdge, last, extension, GuidanceExtensionSimpleSpeedLimit, Guidance().m_simpleSpeedLimitSize);
            OnBGuidanceSimpleSpeedLimit::SetLimit(record, limit.m_limit);
            continue;
        }
        uint32_t kind = limit.m_type;
        // A type above the timed kind is reported and then written as kind 0, which also makes it
        // untimed: it gets neither day mask nor periods. The read-back applies the same
        // replacement, so such a limit still compares equal.
        if (kind > OnBGuidanceExtendedSpeedLimit::kTimedKind) {
            WK_ASSERTION_FAILED();
            kind = 0;
        }
        const size_t periods = limit.m_validityPeriods.size();
        const bool timed = kind == OnBGuidanceExtendedSpeedLimit::kTimedKind;
        // An untimed record takes 4 bytes. A timed one takes 5 plus 2 for each validity period, so
        // two periods give 5 + 2 * 2 = 9 bytes.
        uint8_t* record
            = Append(frame, subEdge, last, extension, GuidanceExtensionExtendedSpeedLimit, timed ? 5 + 2 * periods : 4);
        OnBGuidanceExtendedSpeedLimitWriter::SetKind(record, kind);
        if (timed) {
            OnBGuidanceExtendedSpeedLimitWriter::SetDayMask(record, limit.m_daymask);
            WK_ASSERT(periods < 8);
            OnBGuidanceExtendedSpeedLimitWriter::SetPeriodCount(record, periods);
            for (size_t p = 0; p < periods && p < 8; p++) {
                const DbValidityPeriod& period = limit.m_validityPeriods[p];
                // Start and end are stored in quarter hours, not as hour and minute.
                OnBGuidanceExtendedSpeedLimitWriter::SetPeriod(record, p,
                    OnBGuidanceExtendedSpeedLimit::QuarterHours(period.m_startHour, period.m_startMinute),
                    OnBGuidanceExtendedSpeedLimit::QuarterHours(period.m_endHour, period.m_endMinute));
            }
        }
        // The database's single direction code becomes two flags, A to B first: 0 sets both, 1
        // only A to B, 2 only B to A. For another code the flags are not set and the assertion
        // reports it.
        switch (limit.m_direction) {
        case 0:
            OnBGuidanceExtendedSpeedLimitWriter::SetDirections(record, true, true);
            break;
        case 1:
            OnBGuidanceExtendedSpeedLimitWriter::SetDirections(record, true, false);
            break;
        case 2:
            OnBGuidanceExtendedSpeedLimitWriter::SetDirections(record, false, true);
            break;
        default:
            WK_ASSERTION_FAILED();
            break;
        }
        OnBGuidanceExtendedSpeedLimitWriter::SetLimit(record, limit.m_limit);
    }
}

// Works in two passes. The first collects connections and successor groups in memory, because the
// record's size depends on how many groups arise and how long they are; the second reserves the
// record and copies them in.
void GuidanceClusterConverter::WriteLaneConnectivity(Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge,
    bool last, uint8_t*& extension, const DbRoutingEdge& edge)
{
    if (!records.m_hasLaneInfo)
        return;
    const OnBFormatConfigGuidance& guidance = Guidance();
    const DbLaneInfo& lanes = records.m_laneInfo;
    // A connection to a single successor among its target node's meeting edges names it by that
    // position; every other one gets a successor group.
    std::vector<OnBGuidanceLaneConnectivity::Connection> items;
    std::vector<std::vector<uint32_t>> groups;
    dbCursor<DbRoutingNode> nodes;
    for (const DbLaneConnection& connection : lanes.m_connections) {
        OnBGuidanceLaneConnectivity::Connection item;
        const DbRoutingNode& target = *nodes.at(connection.m_targetNode);
        // The short form needs exactly one successor that is also found among the target node's
        // meeting edges. With two successors, or one that is not found, the position is negative
        // and a group is used.
        const int position = connection.m_successors.size() == 1
            ? dbArrayIndexOf(target.m_meetingEdges, connection.m_successors[0])
            : -1;
        if (position >= 0) {
            item.m_index = static_cast<uint32_t>(position);
        } else {
            WK_ASSERT(!connection.m_successors.empty());
            // From here on the index means a group number, not an edge position; the flag tells a
            // reader which of the two it is.
            item.m_group = true;
            // Taken before the push below, so it is the place this group is about to get: the
            // first group is 0, the next 1.
            item.m_index = static_cast<uint32_t>(groups.size());
            std::vector<uint32_t> ids;
            // Groups hold the ids that the target format uses for edges, not database references.
            for (const dbReference<DbRoutingEdge>& successor : connection.m_successors)
                ids.push_back(m_ids->OfEdge(successor));
            groups.push_back(ids);
        }
        // The record keeps one bit for the target, which is enough because a connection must end
        // at one of this edge's two nodes. Anything but node B reads back as node A.
        if (connection.m_targetNode == edge.m_nodeB)
            item.m_toNodeB = true;
        else
            WK_ASSERT(connection.m_targetNode == edge.m_nodeA);
        item.m_fromLane = connection.m_fromLane;
        item.m_toLaneInvalid = !connection.m_toLaneValid;
        item.m_passengerCarNotAllowed = connection.m_passengerCarNotAllowed;
        // One field serves two purposes: without a valid target lane it carries the turn
        // direction, and the invalid flag set above tells a reader how to take it.
        item.m_toLane = connection.m_toLaneValid ? connection.m_toLane : connection.m_turnDirection;
        items.push_back(item);
    }
    uint64_t successors = 0;
    for (const std::vector<uint32_t>& group : groups)
        successors += group.size();
    // The size is the header, one byte per group, four bytes per successor id and a fixed part per
    // connection. Three connections with groups of 2 and 3 successors need the header + 2 + 4 * 5
    // + three connection parts.
    const uint64_t size = guidance.m_laneConnectivityHeaderSize + groups.size() + 4 * successors
        + guidance.m_laneConnectionSize * static_cast<uint64_t>(items.size());
    uint8_t* record = Append(frame, subEdge, last, extension, GuidanceExtensionLaneConnectivity, size);
    OnBGuidanceLaneConnectivityWriter::SetMasks(record, lanes.m_laneMaskAB, lanes.m_laneMaskBA);
    OnBGuidanceLaneConnectivityWriter::SetConnectionCount(record, items.size());
    OnBGuidanceLaneConnectivityWriter::SetGroupCount(record, guidance, groups.size());
    // Groups go in by the order they were collected, which keeps the group numbers stored in the
    // connections valid.
    for (size_t g = 0; g < groups.size() && g < 256; g++) {
        OnBGuidanceLaneConnectivityWriter::SetSuccessorCount(record, guidance, g, groups[g].size());
        for (size_t k = 0; k < groups[g].size(); k++)
            OnBGuidanceLaneConnectivityWriter::SetSuccessor(record, guidance, g, k, groups[g][k]);
    }
    for (size_t c = 0; c < items.size() && c < 256; c++)
        OnBGuidanceLaneConnectivityWriter::SetConnection(record, guidance, c, items[c]);
}

// Writes one record per junction view, so an edge without views gets none. The read-back expects
// them in the same order.
void GuidanceClusterConverter::WriteJunctionViews(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    for (const GuidanceEdgeRecords::JunctionView& view : records.m_junctionViews) {
        const size_t successors = view.m_record.m_successors.size();
        const size_t attachments = view.m_names.size();
        // Four bytes for each successor id and a configured size for each attachment follow the
        // header. With 2 successors and 3 attachments that is the header + 8 + three attachment
        // parts.
        const uint64_t size = guidance.m_junctionViewHeaderSize + 4 * successors
            + guidance.m_junctionViewAttachmentSize * static_cast<uint64_t>(attachments);
        uint8_t* record = Append(frame, subEdge, last, extension, GuidanceExtensionJunctionView, size);
        OnBGuidanceJunctionViewWriter::SetSuccessorCount(record, guidance, successors);
        OnBGuidanceJunctionViewWriter::SetAttachmentCount(record, guidance, attachments);
        for (size_t s = 0; s < successors && s < 256; s++)
            OnBGuidanceJunctionViewWriter::SetSuccessor(
                record, guidance, s, m_ids->OfEdge(view.m_record.m_successors[s]));
        // The names and the database attachments are parallel lists: entry t of one belongs to
        // entry t of the other. The record holds an index for the name, not its text.
        for (size_t t = 0; t < attachments && t < 256; t++)
            OnBGuidanceJunctionViewWriter::SetAttachment(record, guidance, t,
                view.m_record.m_mmAttachments[t].m_attachmentDescription, JunctionViewNameIndex(view.m_names[t]));
    }
}

namespace {

// Through route info and straight on: the successors from A to B, then from B to A.
template<class Successors, class Ids> void WriteSuccessorList(uint8_t* record, const Successors& successors, Ids& ids)
{
    const size_t atoB = successors.m_successorsAB.size();
    const size_t btoA = successors.m_successorsBA.size();
    // The full counts are handed over, while the loops below write at most 15 ids per direction.
    // The read-back expects the stored counts to be cut to 15 as well.
    OnBGuidanceSuccessorList::SetCounts(record, atoB, btoA);
    for (size_t i = 0; i < atoB && i < kMostSuccessors; i++)
        OnBGuidanceSuccessorList::SetSuccessorAtoB(record, i, ids.OfEdge(successors.m_successorsAB[i]));
    for (size_t j = 0; j < btoA && j < kMostSuccessors; j++)
        OnBGuidanceSuccessorList::SetSuccessorBtoA(record, j, ids.OfEdge(successors.m_successorsBA[j]));
}

template<class Successors> uint64_t SuccessorListSize(const Successors& successors)
{
    // Must apply the same cut as the writing loops, or the reserved size would not match the ids
    // written. With 3 successors from A to B and 20 back, this gives 2 + 4 * (3 + 15) = 74 bytes.
    return 2
        + 4
        * (std::min<size_t>(successors.m_successorsAB.size(), kMostSuccessors)
            + std::min<size_t>(successors.m_successorsBA.size(), kMostSuccessors));
}

} // namespace

void GuidanceClusterConverter::WriteThroughRouteInfo(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    // A missing record stands for missing data, and the read-back skips its check on the same
    // flag.
    if (!records.m_hasThroughRouteInfo)
        return;
    uint8_t* record = Append(frame, subEdge, last, extension, GuidanceExtensionThroughRouteInfo,
        SuccessorListSize(records.m_throughRouteInfo));
    WriteSuccessorList(record, records.m_throughRouteInfo, *m_ids);
}

// Uses the same layout as through route info and differs only in type and source. Its place in the
// chain is not next to that record: the read-back looks for it after the grade category.
void GuidanceClusterConverter::WriteStraightOn(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    if (!records.m_hasStraightOn)
        return;
    uint8_t* record
        = Append(frame, subEdge, last, extension, GuidanceExtensionStraightOn, SuccessorListSize(records.m_straightOn));
    WriteSuccessorList(record, records.m_straightOn, *m_ids);
}

// Puts all signs into one record, which grows sign by sign until the list ends or the size limit
// is hit.
void GuidanceClusterConverter::WriteTrafficSignInfos(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    if (records.m_trafficSignInfos.empty())
        return;
    // Only the 2 leading bytes are reserved at first; each sign reserves its own room when its
    // size is known.
    uint8_t* record = Append(frame, subEdge, last, extension, GuidanceExtensionTrafficSignInfos, 2);
    for (size_t k = 0; k < records.m_trafficSignInfos.size() && k < 255; k++) {
        const GuidanceEdgeRecords::TrafficSign& source = records.m_trafficSignInfos[k];
        OnBGuidanceTrafficSignInfo::Sign sign;
        sign.m_type = source.m_record.m_signType;
        sign.m_category = source.m_record.m_signCategory;
        sign.m_vehicles = source.m_record.m_signApplicableVehicles;
        sign.m_directionAB = source.m_record.m_signDirectionAB;
        WK_ASSERT(source.m_record.m_signDistance >= 0);
        sign.m_distance = static_cast<uint32_t>(source.m_record.m_signDistance);
        sign.m_duration = Utf8(source.m_duration);
        sign.m_preWarning = Utf8(source.m_preWarning);
        sign.m_validityTime = Utf8(source.m_validityTime);
        // The offset is asked for while the count still covers only the signs before this one, so
        // it gives the place right behind them.
        const uint32_t offset = OnBGuidanceTrafficSignInfo::GetSignOffset(record, static_cast<uint32_t>(k));
        const uint32_t size = OnBGuidanceTrafficSignInfo::SignSize(sign);
        Reserve(frame, record + offset, size);
        // The count is raised first so that the size check below includes the new sign.
        OnBGuidanceTrafficSignInfo::SetSignCount(record, k + 1);
        OnBGuidanceTrafficSignInfo::WriteSign(record, k, sign);
        // Tested after writing, since the total is then known. A total of exactly 127 is kept; if
        // the fourth sign brings it to 140, the record falls back to three signs.
        if (OnBGuidanceTrafficSignInfo::GetSize(record) > kLargestSignRecord) {
            // The sign does not fit the record: it and every later one stay out.
            WK_ASSERT(offset < 255);
            OnBGuidanceTrafficSignInfo::SetSignCount(record, k);
            // Clears the bytes of the rejected sign, so that nothing of it stays behind the last
            // counted one.
            memset(record + offset, 0, size);
            break;
        }
    }
}

void GuidanceClusterConverter::WriteGradeCategory(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    // Category 0 means that there is nothing to store. The read-back uses the same test, so both
    // must change together.
    if (records.m_edge.m_gradeCategory == 0)
        return;
    uint8_t* record
        = Append(frame, subEdge, last, extension, GuidanceExtensionGradeCategory, Guidance().m_gradeCategorySize);
    OnBGuidanceGradeCategory::SetCategory(record, records.m_edge.m_gradeCategory);
}

void GuidanceClusterConverter::WriteAttributesEx1(
    Frame& frame, const GuidanceEdgeRecords& records, uint8_t* subEdge, bool last, uint8_t*& extension)
{
    const DbGuidanceEdge& g = records.m_edge;
    // The record is written as soon as one of the three flags is set, and then carries all three.
    // Its absence therefore means that all are false.
    if (!g.m_dynamicSpeedLimitAB && !g.m_dynamicSpeedLimitBA && !g.m_controlledAccess)
        return;
    uint8_t* record
        = Append(frame, subEdge, last, extension, GuidanceExtensionAttributesEx1, Guidance().m_attributesEx1Size);
    OnBGuidanceAttributeEx1::SetBits(record, g.m_dynamicSpeedLimitAB, g.m_dynamicSpeedLimitBA, g.m_controlledAccess);
}
