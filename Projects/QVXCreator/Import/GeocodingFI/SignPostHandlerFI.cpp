#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

SignPostHandlerFI::~SignPostHandlerFI() = default;
