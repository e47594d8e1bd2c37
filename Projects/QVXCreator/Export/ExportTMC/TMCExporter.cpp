#include "Projects/QVXCreator/Export/ExportTMC/TMCExporter.h"

void TMCExporter::Run(uint8_t, int32_t)
{
}
