#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureValuesFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"

// The TeleAtlas proxies of record class T: the record holder with its cursor and the cached values of
// the family (FeatureValuesFDTA), whose load reads the segmented attributes of the cursor's current
// record. The concrete proxies override the hooks HandleAttribute and OnLoaded and extend Reset.
template<class T> using FeatureProxyFDTA = FeatureProxyFamilyFD<T, FeatureValuesFDTA>;
