#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DClusterer.h"

Map3DClusterer::Map3DClusterer(uint32_t nextClusterId)
    : m_nextClusterId(nextClusterId)
{
}

Map3DClusterer::~Map3DClusterer()
{
}

int32_t Map3DClusterer::Cluster(const MapLayerConfiguration3D&, Map3DLandmarkList&)
{
    return 0;
}
