/*
 * Turns the lane groups of a line feature into lane masks for the two directions of a guidance
 * edge, and tracks which lanes passenger cars may use. ReadLaneElements produces the elements and
 * the lane count that BuildMasks combines. The passenger-car masks live in m_passengerCarLanes:
 * MeetGuidanceEdge gives an edge its default, BuildMasks updates it and SetPassengerCarRestriction
 * reads it. An edge therefore needs its entry, and its final mask, before its connections are
 * restricted.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/LaneInfoBuilderFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint16_t kAllLanes = 0xFFFF;

} // namespace

LaneInfoBuilderFDTA::LaneInfoBuilderFDTA()
    : LaneInfoBuilderFD(9860)
{
}

LaneInfoBuilderFDTA::~LaneInfoBuilderFDTA() = default;

void LaneInfoBuilderFDTA::SetRelationship(RelationshipProxyFI*)
{
}

void LaneInfoBuilderFDTA::MeetGuidanceEdge(uint32_t guidanceEdge)
{
    uint16_t lanes = 0;
    // An entry already there is kept, so meeting an edge again does not undo what BuildMasks
    // stored.
    if (!m_passengerCarLanes.Lookup(guidanceEdge, lanes))
        m_passengerCarLanes.SetAt(guidanceEdge, kAllLanes);
}

void LaneInfoBuilderFDTA::SetPassengerCarRestriction(
    DbLaneConnection& connection, uint32_t startGuidanceEdge, uint32_t endGuidanceEdge)
{
    // An edge without an entry is reported and then counts as open on all lanes, so it adds no
    // restriction.
    uint16_t startLanes = kAllLanes;
    uint16_t endLanes = kAllLanes;
    if (!m_passengerCarLanes.Lookup(startGuidanceEdge, startLanes))
        WK_ASSERTION_FAILED();
    if (!m_passengerCarLanes.Lookup(endGuidanceEdge, endLanes))
        WK_ASSERTION_FAILED();
    // Bit n stands for lane n. With startLanes 0b0110, lane 0 is not allowed for passenger cars
    // and lane 1 is. The end lane can only add the restriction, never lift it.
    connection.m_passengerCarNotAllowed = ((startLanes >> connection.m_fromLane) & 1) == 0;
    if (connection.m_toLaneValid && ((endLanes >> connection.m_toLane) & 1) == 0)
        connection.m_passengerCarNotAllowed = true;
}

bool LaneInfoBuilderFDTA::ReadLaneElements(
    const DbLineFeature& line, std::vector<LaneElement>& elements, uint32_t& laneCount)
{
    LineFeatureProxyFDTA proxy;
    proxy.Reset();
    if (proxy.m_cursor.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(line.m_combinedLineFeatureId)) != 1)
        WK_ASSERTION_FAILED();
    // A select that does not give exactly one record is reported, but reading goes on as long as
    // there is a current record.
    if (!proxy.m_cursor.hasCurrent())
        return false;
    const OptionalInt lanes = proxy.GetValueNL();
    // A lane count of zero passes here; BuildMasks then returns false, since no count is both at
    // least 1 and at most 0.
    if (!lanes.m_present || lanes.m_value < 0)
        return false;
    laneCount = static_cast<uint32_t>(lanes.m_value);
    const WkArrayExtL<Composite7FFDTA>* groups = proxy.GetItems7F();
    const int32_t groupCount = groups != nullptr ? groups->GetSize() : 0;
    for (int32_t i = 0; i < groupCount; i++) {
        const Composite7FFDTA& group = (*groups)[i];
        const int32_t vehicle = group.m_valueVT.m_value;
        LaneElement element;
        element.m_text = group.m_nameLD.GetText();
        WK_ASSERT(group.m_value7F.m_present);
        switch (group.m_value7F.m_value) {
        case 1:
            // This case sets only m_add; the direction flags keep the defaults of LaneElement.
            element.m_add = vehicle == 0 || vehicle == 11 || vehicle == 12;
            break;
        case 2:
        case 3:
        case 4:
            // One-directional and closed groups count only for all vehicles or passenger cars, at all times.
            if (group.m_valueVP.m_present || (vehicle != 0 && vehicle != 12))
                continue;
            element.m_add = vehicle == 12;
            element.m_forward = group.m_value7F.m_value == 3;
            element.m_backward = group.m_value7F.m_value == 2;
            break;
        default:
            WK_ASSERTION_FAILED();
            element.m_add = false;
            break;
        }
        elements.push_back(element);
    }
    // groupCount is the number of groups read, including those skipped above, so a road whose
    // groups were all skipped gets no default lane. Flow 1 opens the lane both ways, 2 forward
    // only and 3 backward only.
    if (groupCount == 0 && laneCount == 1) {
        LaneElement element;
        element.m_text = ZtString("R1");
        const uint8_t flow = line.m_generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow;
        element.m_forward = flow == 1 || flow == 2;
        element.m_backward = flow == 1 || flow == 3;
        elements.push_back(element);
    }
    return true;
}

bool LaneInfoBuilderFDTA::BuildMasks(uint32_t guidanceEdge, const std::vector<LaneElement>& elements,
    uint32_t laneCount, bool along, uint16_t& maskAB, uint16_t& maskBA)
{
    // Three lanes give 0b111. From 16 lanes on the mask is full, which also keeps the shift below
    // the width of the type.
    const uint16_t all = static_cast<uint16_t>(laneCount >= 16 ? 0xFFFF : (1u << laneCount) - 1);
    uint16_t passenger = kAllLanes;
    // Starts from the stored mask, so a further call for the same guidance edge builds on the
    // earlier result.
    m_passengerCarLanes.Lookup(guidanceEdge, passenger);
    maskAB = all;
    maskBA = all;
    for (const LaneElement& element : elements) {
        const uint16_t mask = element.GetMask();
        if (mask == 0 || (!element.m_forward && !element.m_backward))
            continue;
        const uint16_t x = along ? mask : Mirror(mask, laneCount);
        // c holds the road's other lanes: with 3 lanes and x 0b001, c is 0b110.
        const uint16_t c = static_cast<uint16_t>(all ^ x);
        // Against the line feature its forward direction is the guidance edge's B to A.
        uint16_t& forwardMask = along ? maskAB : maskBA;
        uint16_t& backwardMask = along ? maskBA : maskAB;
        if (element.m_forward && element.m_backward) {
            forwardMask &= x;
            backwardMask = forwardMask;
            passenger = element.m_add ? static_cast<uint16_t>(passenger | x) : static_cast<uint16_t>(passenger & c);
        } else if (!element.m_forward) {
            // A backward-only group closes its lanes to the forward direction: 0b111 & 0b110
            // leaves 0b110, while the backward mask keeps all three. With m_add set the direction
            // masks stay as they are and the lanes are taken from the passenger-car mask instead.
            if (element.m_add)
                passenger &= c;
            else
                forwardMask &= c;
        } else {
            if (element.m_add)
                passenger &= c;
            else
                backwardMask &= c;
        }
    }
    // Stored before the check below, so the passenger-car mask is kept even when the method
    // returns false.
    m_passengerCarLanes.SetAt(guidanceEdge, passenger);
    DbLaneInfo laneInfo;
    laneInfo.m_laneMaskAB = maskAB;
    laneInfo.m_laneMaskBA = maskBA;
    // Counted over both directions together; masks that leave no lane, or more than the road has,
    // are refused.
    const int32_t count = laneInfo.GetLaneCount();
    return count >= 1 && static_cast<uint32_t>(count) <= laneCount;
}
