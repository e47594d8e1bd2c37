#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRelationshipElementFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"

#include "ZtString/ZtStringArray.h"

// The TeleAtlas proxy of a relationship: its "4E" and "4G" names, its "7C" texts, whether a "VT"
// entry accepts the vehicles of the map (0, 12 or 98; a relationship without "VT" applies to all),
// and the destination elements of a sign, one composite per "4J". An element that refuses its "4J"
// is reported to the assertion handler (source "RelationshipProxyFDTA") and the load goes on.
// Database errors raise dbException.
class RelationshipProxyFDTA : public FeatureProxyFDTA<DbRelationship> {
public:
    RelationshipProxyFDTA();
    ~RelationshipProxyFDTA() override;

    bool IsVehicleTypeAccepted() override;
    ZtStringArray GetTexts7C() override;
    // Absent in this family; nothing is loaded.
    OptionalInt GetOptionalValue() override;
    // False in this family; nothing is loaded.
    bool HasSpecialVehicleTypes() override;

    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    WkArrayExtL<GDFName> GetNames4E();
    // The destination elements, in stored order.
    WkArrayExtL<CompositeRelationshipElementFDTA> GetRouteNumberConnectingInfos();

    WkArrayExtL<GDFName> m_names4E;
    WkArrayExtL<CompositeRelationshipElementFDTA> m_routeNumberConnectingInfos; // one per "4J"
    WkArrayExtL<GDFName> m_names4G;
    bool m_vehicleTypeSeen = false;
    bool m_vehicleTypeAccepted = true;
    ZtStringArray m_texts7C;
};
