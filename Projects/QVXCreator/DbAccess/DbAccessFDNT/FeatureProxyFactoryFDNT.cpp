#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"

#include <new>

LineFeatureProxyFI* FeatureProxyFactoryFDNT::CreateLineFeatureProxy() const
{
    return new (std::nothrow) LineFeatureProxyFDNT();
}

AreaFeatureProxyFI* FeatureProxyFactoryFDNT::CreateAreaFeatureProxy() const
{
    return new (std::nothrow) AreaFeatureProxyFDNT();
}

ComplexFeatureProxyFI* FeatureProxyFactoryFDNT::CreateAreaNameProxy() const
{
    return new (std::nothrow) AreaNameProxyFDNT();
}

PointFeatureProxyFI* FeatureProxyFactoryFDNT::CreatePointFeatureProxy() const
{
    return new (std::nothrow) PointFeatureProxyFDNT();
}

RelationshipProxyFI* FeatureProxyFactoryFDNT::CreateRelationshipProxy() const
{
    return new (std::nothrow) RelationshipProxyFDNT();
}
