#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

AdministrativePostProcessorFI::~AdministrativePostProcessorFI() = default;

void AdministrativePostProcessorFI::Process(AdministrativeHierarchyMap&, PermanentStorage*)
{
}
