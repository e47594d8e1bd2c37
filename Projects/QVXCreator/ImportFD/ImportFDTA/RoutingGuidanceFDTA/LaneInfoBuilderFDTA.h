#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

// The lane info builder of TeleAtlas-family data (lane connectivity relationships 9860), with the
// lanes that passenger cars may use per guidance edge. For now it writes nothing.
class LaneInfoBuilderFDTA : public LaneInfoBuilderFD {
public:
    LaneInfoBuilderFDTA();
    ~LaneInfoBuilderFDTA() override;

    void CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>& guidanceEdge) override;
    void SetRelationship(RelationshipProxyFI* relationship) override;
    void SetPassengerCarRestriction(DbLaneConnection& connection, uint32_t startGuidanceEdge,
        uint32_t endGuidanceEdge) override;

    WkMapExtL<uint32_t, uint32_t, uint16_t, uint16_t> m_passengerCarLanes; // by guidance edge
};
