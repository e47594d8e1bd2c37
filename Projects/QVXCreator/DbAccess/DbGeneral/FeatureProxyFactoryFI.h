#pragma once

class AreaFeatureProxyFI;
class ComplexFeatureProxyFI;
class LineFeatureProxyFI;
class PointFeatureProxyFI;
class RelationshipProxyFI;

// Creates the feature proxies of one supplier family. Every proxy is new and empty; the caller owns
// and deletes it. Null when memory runs out.
class FeatureProxyFactoryFI {
public:
    virtual ~FeatureProxyFactoryFI() { }
    virtual LineFeatureProxyFI* CreateLineFeatureProxy() const = 0;
    virtual AreaFeatureProxyFI* CreateAreaFeatureProxy() const = 0;
    // A proxy over the complex features (the NAVTEQ family's area names).
    virtual ComplexFeatureProxyFI* CreateAreaNameProxy() const = 0;
    virtual PointFeatureProxyFI* CreatePointFeatureProxy() const = 0;
    virtual RelationshipProxyFI* CreateRelationshipProxy() const = 0;
};
