#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureValuesFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"

// The NAVTEQ proxies of record class T: the record holder with its cursor and the cached values of the
// family (FeatureValuesFDNT), whose load reads the segmented attributes of the cursor's current record.
template<class T> using FeatureProxyFDNT = FeatureProxyFamilyFD<T, FeatureValuesFDNT>;
