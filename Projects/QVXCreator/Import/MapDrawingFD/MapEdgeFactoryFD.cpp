/*
 * Makes no edge: both arguments are ignored and the result is null.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapEdgeFactoryFD.h"

MapEdge* MapEdgeFactoryFD::CreateMapEdge(uint32_t, const MapLayerConfigurationLines&)
{
    return nullptr;
}
