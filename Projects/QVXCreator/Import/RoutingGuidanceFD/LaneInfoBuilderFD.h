#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class DbGuidanceEdge;
class DbLineFeature;
class DbRelationship;
struct DbLaneConnection;
class FeatureProxyFactoryFI;
class RelationshipProxyFI;
class RelationshipsByCode;
template<class T> class dbCursor;

// A lane attribute group of a line feature: the lane text (a type letter, then one character per
// lane from lane 1, "1" where the lane belongs to the group) and where the group applies.
struct LaneElement {
    ZtString m_text;
    bool m_add = true; // TeleAtlas family: the lanes are added to the passenger-car lanes
    bool m_forward = true; // in the line feature's own direction
    bool m_backward = true; // against it

    // Bit j - 1 for each lane j whose character is "1".
    uint16_t GetMask() const;
};

// Gives the guidance edges their lane information: the lanes open in each direction (made by the
// family from the line feature's lane attributes when a guidance edge is first met) and, from the
// family's lane connectivity relationships, which lane leads to which after a junction.
//
// Lane masks: bit k is lane k + 1. Mirroring within n lanes maps bit k to bit n - 1 - k.
//
// Records are read and written through cursors of their own (dbException). Relationships that fail
// a lookup or check are logged (0x10000080) and skipped; structural faults go to the assertion
// handler and the step goes on.
class LaneInfoBuilderFD {
public:
    explicit LaneInfoBuilderFD(int32_t relationshipCode);
    virtual ~LaneInfoBuilderFD();

    // Makes sure the guidance edge that the cursor (for update) stands on has a DbLaneInfo, when its
    // one line feature's lane attributes give one; nothing when it has one already.
    virtual void CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>& guidanceEdge);
    virtual void SetRelationship(RelationshipProxyFI* relationship) = 0;
    virtual void SetPassengerCarRestriction(
        DbLaneConnection& connection, uint32_t startGuidanceEdge, uint32_t endGuidanceEdge)
        = 0;

    void SetProxyFactory(FeatureProxyFactoryFI* proxyFactory) { m_proxyFactory = proxyFactory; }
    // The whole step: every relationship of m_relationshipCode in selection order.
    void Run();

    static uint16_t Mirror(uint16_t mask, uint32_t laneCount);

    int32_t m_relationshipCode;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    RelationshipsByCode* m_relationshipsByCode = nullptr; // the stage's, not owned; null: read here

protected:
    // Called for a guidance edge without lane info before anything else; the TeleAtlas family makes
    // its passenger-car entry here.
    virtual void MeetGuidanceEdge(uint32_t guidanceEdge);
    // The line feature's lane elements and its number of lanes; false when its attributes are unusable
    // (logged by the family).
    virtual bool ReadLaneElements(const DbLineFeature& line, std::vector<LaneElement>& elements, uint32_t& laneCount)
        = 0;
    // The masks of a guidance edge that runs along its line feature (along) or against it, and
    // whether they agree with the number of lanes.
    virtual bool BuildMasks(uint32_t guidanceEdge, const std::vector<LaneElement>& elements, uint32_t laneCount,
        bool along, uint16_t& maskAB, uint16_t& maskBA)
        = 0;

private:
    void ProcessRelationship(const DbRelationship& relationship, RelationshipProxyFI& proxy);
};
