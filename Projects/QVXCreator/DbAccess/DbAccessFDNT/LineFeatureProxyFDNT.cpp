#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"

LineFeatureProxyFDNT::LineFeatureProxyFDNT() = default;

LineFeatureProxyFDNT::~LineFeatureProxyFDNT() = default;
