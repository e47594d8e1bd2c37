#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

// The lane info builder of TeleAtlas-family data (lane connectivity relationships 9860): the number
// of lanes is "NL"; the lane groups ("7F" direction, vehicle type, validity period, "LD" text)
// close lanes for one direction or mark the lanes that passenger cars may use. A single-lane road
// without groups takes its lane from the passenger-car flow.
class LaneInfoBuilderFDTA : public LaneInfoBuilderFD {
public:
    LaneInfoBuilderFDTA();
    ~LaneInfoBuilderFDTA() override;

    // Nothing: the family reads no relationship attribute per connection.
    void SetRelationship(RelationshipProxyFI* relationship) override;
    // Not for passenger cars when the start lane, or the end lane when there is one, is not a
    // passenger-car lane of its guidance edge.
    void SetPassengerCarRestriction(
        DbLaneConnection& connection, uint32_t startGuidanceEdge, uint32_t endGuidanceEdge) override;

    WkMapExtL<uint32_t, uint32_t, uint16_t, uint16_t> m_passengerCarLanes; // by guidance edge

protected:
    void MeetGuidanceEdge(uint32_t guidanceEdge) override;
    bool ReadLaneElements(const DbLineFeature& line, std::vector<LaneElement>& elements, uint32_t& laneCount) override;
    bool BuildMasks(uint32_t guidanceEdge, const std::vector<LaneElement>& elements, uint32_t laneCount, bool along,
        uint16_t& maskAB, uint16_t& maskBA) override;
};
