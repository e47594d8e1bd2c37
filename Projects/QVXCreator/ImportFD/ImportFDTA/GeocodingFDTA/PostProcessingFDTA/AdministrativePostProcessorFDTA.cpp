#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/AdministrativePostProcessorFDTA.h"

AdministrativePostProcessorFDTA::AdministrativePostProcessorFDTA(NameWriterFI* nameWriter)
    : m_nameWriter(nameWriter)
{
}

AdministrativePostProcessorFDTA::~AdministrativePostProcessorFDTA() = default;
