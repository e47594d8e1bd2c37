#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"

MapLineElementProviderFD::~MapLineElementProviderFD()
{
}

int32_t MapLineElementProviderFD::FindFirstLayer(LineFeatureProxyFI* proxy, const LineLayers& layers)
{
    const int32_t last = layers.GetNumberOfLayers() - 1;
    for (int32_t i = 0; i < last; i++) {
        int32_t keep = 0;
        if (AcceptFeature(proxy, layers.GetLayer(i), keep) && keep > 0)
            return i;
    }
    return last;
}

bool MapLineElementProviderFD::AcceptFeature(LineFeatureProxyFI*, const MapLayerConfigurationLines&, int32_t& keep)
{
    keep = 0;
    return true;
}
