#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

#include "ZtString/ZtString.h"

// The phoneme import of the NAVTEQ family (one Latin-1 text file per entry of the configuration).
class PhonemHandlerFDNT : public PhonemHandlerFI {
public:
    // The configured path entry is not used: the files come from the configuration's lists.
    explicit PhonemHandlerFDNT(const ZtString& path);
    ~PhonemHandlerFDNT() override;
};
