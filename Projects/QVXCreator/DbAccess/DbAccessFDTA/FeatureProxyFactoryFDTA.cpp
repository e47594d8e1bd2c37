/*
 * Creates the TeleAtlas proxy for each kind of feature and returns it through its
 * family-independent interface. The factory keeps no pointer to what it creates. Allocation uses
 * nothrow new, so callers get null when memory for the object runs out, while an exception from a
 * constructor would still pass through. Area names are served by the complex feature proxy.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"

#include <new>

LineFeatureProxyFI* FeatureProxyFactoryFDTA::CreateLineFeatureProxy() const
{
    return new (std::nothrow) LineFeatureProxyFDTA();
}

AreaFeatureProxyFI* FeatureProxyFactoryFDTA::CreateAreaFeatureProxy() const
{
    return new (std::nothrow) AreaFeatureProxyFDTA();
}

ComplexFeatureProxyFI* FeatureProxyFactoryFDTA::CreateAreaNameProxy() const
{
    return new (std::nothrow) ComplexFeatureProxyFDTA();
}

PointFeatureProxyFI* FeatureProxyFactoryFDTA::CreatePointFeatureProxy() const
{
    return new (std::nothrow) PointFeatureProxyFDTA();
}

RelationshipProxyFI* FeatureProxyFactoryFDTA::CreateRelationshipProxy() const
{
    return new (std::nothrow) RelationshipProxyFDTA();
}
