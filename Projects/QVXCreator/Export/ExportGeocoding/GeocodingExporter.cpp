#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingExporter.h"

void GeocodingExporter::Run()
{
}
