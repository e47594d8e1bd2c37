#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceExporter.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

BoundingRect RoutingGuidanceExporter::CreateIndexPass1()
{
    GetLogger()->Print(0x10000002, "Creating routing and guidance index pass 1");
    return BoundingRect();
}

void RoutingGuidanceExporter::Export(uint32_t& maxClusterSize, uint32_t& layer0Clusters, uint32_t& layer7Clusters)
{
    maxClusterSize = 0;
    layer0Clusters = 0;
    layer7Clusters = 0;
}

void RoutingGuidanceExporter::WriteSupraRoutingClusterIndex()
{
}

void RoutingGuidanceExporter::CreateIndexPass2(RoadNameReferenceMap&)
{
    GetLogger()->Print(0x10000002, "Creating routing and guidance index pass 2");
}
