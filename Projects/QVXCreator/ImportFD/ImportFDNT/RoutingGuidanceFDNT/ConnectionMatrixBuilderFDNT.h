#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ConnectionMatrixBuilderFD.h"

#include <cstdint>

// The connection matrix builder of NAVTEQ-family data: relationships 2103 (prohibited manoeuvres)
// always, 9904 (gates) by their gate type, never 2101; divided junctions (relationships 1030) forbid
// the turns that sweep across a divided edge; with Nav2 data (supplier 4) edges of 50 m or less at
// a junction allow no U-turn.
class ConnectionMatrixBuilderFDNT : public ConnectionMatrixBuilderFD {
public:
    ConnectionMatrixBuilderFDNT();
    ~ConnectionMatrixBuilderFDNT() override;

    void ApplySupplierRules(
        DbRoutingNode& node, dbReference<DbRoutingNode> nodeReference, const DbPointFeature& junction) override;
    bool AcceptRelationship(uint16_t relationshipCode, dbReference<DbRelationship> relationship) override;
    // Whether both roads of a gate (parts 0 and 2) carry through traffic.
    virtual bool GateApplies(const DbRelationship& relationship);

    // The supplier code of the GDF database, read at the first use (the builder is made with the
    // handlers, before the database is open).
    int32_t GetSupplierCode();

private:
    int32_t m_supplierCode = 255;
    bool m_supplierCodeKnown = false;
    RelationshipProxyFDNT m_gates; // a proxy of its own: the step's proxy may be walking a selection
};
