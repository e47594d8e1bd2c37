#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"

// Writes the names of NAVTEQ-family features.
class NameWriterFDNT : public NameWriterFI {
public:
    NameWriterFDNT() = default;
};
