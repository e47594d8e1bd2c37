#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"

PublicTrafficHandler::~PublicTrafficHandler()
{
}

bool PublicTrafficHandler::Read(const ZtString&, MapEdgeSink&, int32_t& edges)
{
    edges = 0;
    return true;
}
