#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolverManager.h"

#include <cstdint>
#include <set>

class PointFeatureProxyFDTA;

// The POI type resolvers of the second supplier format: the common ones, 46 simple ones and the 9
// resolvers of brands and kinds; and the classes of the Multinet POI data (7397).
class POITypeResolverManagerFDTA : public POITypeResolverManager {
public:
    POITypeResolverManagerFDTA();
    ~POITypeResolverManagerFDTA() override;

    // Without the dataset-section flag every feature is accepted and multinetFlag is left alone.
    // With it, a feature belongs to the Multinet POI data when it carries a valid "NG" name
    // (multinetFlag); it is accepted when that agrees with its class being a Multinet class.
    bool AcceptsFeature(PointFeatureProxyFDTA& proxy, bool datasetSectionFlag, bool& multinetFlag) const;

private:
    std::set<uint16_t> m_multinetClasses;
};
