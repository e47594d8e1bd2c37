#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternExporter.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

void TrafficPatternExporter::CreateIndexPass1()
{
}

void TrafficPatternExporter::Export(const ExportConfig&, uint32_t)
{
}

void TrafficPatternExporter::CreateIndexPass2()
{
    GetLogger()->Print(0x10000002, "Creating traffic pattern index pass 2");
}
