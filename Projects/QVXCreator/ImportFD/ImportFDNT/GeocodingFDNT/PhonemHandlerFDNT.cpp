#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PhonemHandlerFDNT.h"

PhonemHandlerFDNT::PhonemHandlerFDNT(const ZtString&)
{
}

PhonemHandlerFDNT::~PhonemHandlerFDNT() = default;
