#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/SignPostHandlerFDNT.h"

SignPostHandlerFDNT::~SignPostHandlerFDNT() = default;
