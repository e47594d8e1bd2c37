#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

// The phoneme import of the TeleAtlas family (pairs of gzip files of names and transcriptions).
class PhonemHandlerFDTA : public PhonemHandlerFI {
public:
    PhonemHandlerFDTA() = default;
    ~PhonemHandlerFDTA() override;
};
