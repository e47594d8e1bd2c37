/*
 * Logs the start of both POI index passes; pass 1 hands back a default-constructed bounding
 * rectangle and takes nothing from any POI into it.
 */
#include "Projects/QVXCreator/Export/ExportPOIs/POIExporter.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

BoundingRect POIExporter::CreateIndexPass1()
{
    GetLogger()->Print(0x10000002, "Creating POI index pass 1");
    return BoundingRect();
}

void POIExporter::Export(const ExportConfig&, CountryMap&)
{
}

void POIExporter::ExportMediaBlock(
    OnBFormatConfigSet&, const WkArray<DbExportZoneEntry>&, File&, OnBStorageMetaDataController&, const ExportConfig&)
{
}

void POIExporter::CreateIndexPass2()
{
    GetLogger()->Print(0x10000002, "Creating POI index pass 2");
}
