#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"

// The lane info builder of NAVTEQ-family data (lane connectivity relationships 2110): the number of
// lanes is "44"; each segmented attribute of "LD" lane texts ("R" replaces the collected text, "C"
// continues it) and a "7F" direction (1 both, 2 forward, 3 backward, 4 neither) is a lane group.
// A connection is not for passenger cars when its relationship names a special vehicle type.
class LaneInfoBuilderFDNT : public LaneInfoBuilderFD {
public:
    LaneInfoBuilderFDNT();
    ~LaneInfoBuilderFDNT() override;

    void SetRelationship(RelationshipProxyFI* relationship) override { m_relationship = relationship; }
    void SetPassengerCarRestriction(
        DbLaneConnection& connection, uint32_t startGuidanceEdge, uint32_t endGuidanceEdge) override;

    RelationshipProxyFI* m_relationship = nullptr; // not owned: the relationship being processed

protected:
    bool ReadLaneElements(const DbLineFeature& line, std::vector<LaneElement>& elements, uint32_t& laneCount) override;
    bool BuildMasks(uint32_t guidanceEdge, const std::vector<LaneElement>& elements, uint32_t laneCount, bool along,
        uint16_t& maskAB, uint16_t& maskBA) override;
};
