#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

SignPostHandlerFI::~SignPostHandlerFI() = default;

void SignPostHandlerFI::ProcessRoutingEdge(dbCursor<DbRoutingEdge>&)
{
}
