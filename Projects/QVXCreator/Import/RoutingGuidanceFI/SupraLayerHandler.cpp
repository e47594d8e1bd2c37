#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerHandler.h"

SupraLayerHandler::SupraLayerHandler() = default;

SupraLayerHandler::~SupraLayerHandler() = default;

void SupraLayerHandler::Start()
{
}
