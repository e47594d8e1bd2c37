/*
 * Logs the start of both map drawing index passes; pass 1 also zeroes two slots of the index block
 * and returns a default-constructed rectangle.
 */
#include "Projects/QVXCreator/Export/ExportMap/MapDrawingExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

BoundingRect MapDrawingExporter::CreateIndexPass1()
{
    GetLogger()->Print(0x10000002, "Creating map drawing index pass 1");
    // Without an index block the slots are passed over, and the pass still logs and returns its
    // rectangle.
    if (m_indexBlock != nullptr) {
        OnBByteOrder::WriteU32(m_indexBlock + 104, 0);
        OnBByteOrder::WriteU32(m_indexBlock + 108, 0);
    }
    return BoundingRect();
}

void MapDrawingExporter::Export(const ExportConfig&, OnBFormatConfigSet&)
{
}

void MapDrawingExporter::CreateIndexPass2()
{
    GetLogger()->Print(0x10000002, "Creating map drawing index pass 2");
}

void MapDrawingExporter::WriteFormatConfig(OnBStorageMetaDataController&)
{
}

bool MapDrawingExporter::CheckFormatConfig(OnBFormatConfigSet&)
{
    return true;
}
