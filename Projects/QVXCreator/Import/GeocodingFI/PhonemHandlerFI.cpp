#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

PhonemHandlerFI::~PhonemHandlerFI() = default;

void PhonemHandlerFI::ImportPhonemes()
{
}
