#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PhonemHandlerFDTA.h"

PhonemHandlerFDTA::~PhonemHandlerFDTA() = default;
