#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

int32_t MapElementProviderFD::GetLines(const MapLayerConfigurationLines&, MapLineFeatureGroups&)
{
    return 0;
}

int32_t MapElementProviderFD::GetAreaFeatures(const MapLayerConfigurationAreas&, MapFeatureIdList& features)
{
    return features.GetSize();
}
