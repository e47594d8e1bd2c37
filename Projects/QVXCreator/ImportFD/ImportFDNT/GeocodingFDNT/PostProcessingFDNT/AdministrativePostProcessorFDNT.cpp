#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AdministrativePostProcessorFDNT.h"

AdministrativePostProcessorFDNT::~AdministrativePostProcessorFDNT() = default;
