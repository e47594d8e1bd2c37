#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

GeocodingHandlerFI::~GeocodingHandlerFI()
{
}

void GeocodingHandlerFI::Run()
{
}
