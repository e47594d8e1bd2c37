#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

// The resolver of a feature class with one fixed POI type, refined by a sub-category code for some
// suppliers (0 and 4: a table of codes; 9: the code itself; 1: rest areas of motorway services).
class SimplePOITypeResolver : public POITypeResolver {
public:
    SimplePOITypeResolver(int32_t featureClassCode, int32_t poiType)
        : m_featureClassCode(featureClassCode)
        , m_poiType(poiType)
    {
    }

    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return m_featureClassCode; }

private:
    int32_t m_featureClassCode;
    int32_t m_poiType;
};
