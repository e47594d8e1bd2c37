#include "Projects/QVXCreator/Import/GeocodingFI/StreetFirstHandlerFI.h"

StreetFirstHandlerFI::~StreetFirstHandlerFI() = default;

void StreetFirstHandlerFI::Run()
{
}
