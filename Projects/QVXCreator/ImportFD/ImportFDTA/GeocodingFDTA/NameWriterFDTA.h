#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"

// Writes the names of TeleAtlas-family features.
class NameWriterFDTA : public NameWriterFI {
public:
    NameWriterFDTA() = default;
};
