/*
 * Lets callers obtain the line, area, area name, point and relationship proxies of this family
 * through FI base pointers, without naming the concrete classes.
 */
#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"

// The feature proxies of the NAVTEQ family.
class FeatureProxyFactoryFDNT : public FeatureProxyFactoryFI {
public:
    LineFeatureProxyFI* CreateLineFeatureProxy() const override;
    AreaFeatureProxyFI* CreateAreaFeatureProxy() const override;
    ComplexFeatureProxyFI* CreateAreaNameProxy() const override;
    PointFeatureProxyFI* CreatePointFeatureProxy() const override;
    RelationshipProxyFI* CreateRelationshipProxy() const override;
};
