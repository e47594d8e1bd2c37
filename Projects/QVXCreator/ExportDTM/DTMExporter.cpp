#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

int32_t DTMExporter::Export(AppConfig&)
{
    return 0;
}
