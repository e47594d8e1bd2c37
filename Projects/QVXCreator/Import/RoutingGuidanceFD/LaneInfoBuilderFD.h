#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbGuidanceEdge;
struct DbLaneConnection;
class FeatureProxyFactoryFI;
class RelationshipProxyFI;
template<class T> class dbCursor;

// Gives the guidance edges their lane information: the lanes open in each direction and, from the
// supplier's lane connectivity relationships, which lane leads to which after a junction.
//
// For now Run writes nothing.
class LaneInfoBuilderFD {
public:
    explicit LaneInfoBuilderFD(int32_t relationshipCode);
    virtual ~LaneInfoBuilderFD();

    // Makes sure the guidance edge has a DbLaneInfo.
    virtual void CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>& guidanceEdge) = 0;
    virtual void SetRelationship(RelationshipProxyFI* relationship) = 0;
    virtual void SetPassengerCarRestriction(DbLaneConnection& connection, uint32_t startGuidanceEdge,
        uint32_t endGuidanceEdge) = 0;

    void SetProxyFactory(FeatureProxyFactoryFI* proxyFactory) { m_proxyFactory = proxyFactory; }
    // The whole step.
    void Run();

    int32_t m_relationshipCode;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
};
