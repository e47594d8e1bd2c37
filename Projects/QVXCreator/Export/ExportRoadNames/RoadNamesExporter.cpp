#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"

void RoadNamesExporter::Run(uint64_t, RoadNameReferenceMap&)
{
}
