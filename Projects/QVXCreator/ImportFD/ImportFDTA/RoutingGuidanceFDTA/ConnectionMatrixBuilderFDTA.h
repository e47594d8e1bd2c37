#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ConnectionMatrixBuilderFD.h"

// The connection matrix builder of TeleAtlas-family data: relationships 2103 always; 2101 when the
// junction confirms it by a relationship 2102 on the same start road, or when the start road (else
// the end road) carries a direction entry at the junction.
class ConnectionMatrixBuilderFDTA : public ConnectionMatrixBuilderFD {
public:
    ConnectionMatrixBuilderFDTA();
    ~ConnectionMatrixBuilderFDTA() override;

    bool AcceptRelationship(uint16_t relationshipCode, dbReference<DbRelationship> relationship) override;

private:
    bool HasDirectionEntryAt(dbReference<DbLineFeature> line, dbReference<DbPointFeature> junction);

    LineFeatureProxyFDTA* LineProxy();

    std::unique_ptr<LineFeatureProxyFDTA> m_lines; // made at the first use: its construction reads the GDF database
};
