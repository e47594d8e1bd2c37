#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"

// The lane info builder of NAVTEQ-family data (lane connectivity relationships 2110). For now it
// writes nothing.
class LaneInfoBuilderFDNT : public LaneInfoBuilderFD {
public:
    LaneInfoBuilderFDNT();
    ~LaneInfoBuilderFDNT() override;

    void CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>& guidanceEdge) override;
    void SetRelationship(RelationshipProxyFI* relationship) override { m_relationship = relationship; }
    void SetPassengerCarRestriction(DbLaneConnection& connection, uint32_t startGuidanceEdge,
        uint32_t endGuidanceEdge) override;

    RelationshipProxyFI* m_relationship = nullptr; // not owned: the relationship being processed
};
