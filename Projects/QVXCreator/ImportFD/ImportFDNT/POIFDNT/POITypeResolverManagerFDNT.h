#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolverManager.h"

// The POI type resolvers of the first supplier format: the common ones, 58 simple ones and the 13
// resolvers of chains, brands and sub-categories.
class POITypeResolverManagerFDNT : public POITypeResolverManager {
public:
    POITypeResolverManagerFDNT();
};
