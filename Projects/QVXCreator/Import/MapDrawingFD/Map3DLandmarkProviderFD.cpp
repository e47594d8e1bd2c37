#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

bool Map3DLandmarkProviderFD::CreateLandmarks(const MapLayerConfiguration3D&, Map3DLandmarkList&)
{
    return true;
}
