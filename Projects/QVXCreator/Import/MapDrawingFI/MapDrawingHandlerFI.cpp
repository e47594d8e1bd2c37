#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"

MapDrawingHandlerFI::~MapDrawingHandlerFI()
{
}

void MapDrawingHandlerFI::Run()
{
}
