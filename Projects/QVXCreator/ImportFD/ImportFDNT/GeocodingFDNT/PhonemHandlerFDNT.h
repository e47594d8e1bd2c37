#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The phoneme import of the NAVTEQ family: one Latin-1 text file per configured entry, a header line
// and then one TAB-separated line per name (empty fields do not count): field 2 the name, 3 the
// transcription, 4 the language code, 5 "Y" for a line to use; "99" in field 0 ends the data. The
// transcription goes to the stored strings of the name (case normalised for its language) of that
// language in the country.
class PhonemHandlerFDNT : public PhonemHandlerFI {
public:
    // The configured path entry is not used: the files come from the configuration's lists.
    explicit PhonemHandlerFDNT(const ZtString& path);
    ~PhonemHandlerFDNT() override;

    void ImportPhonemes() override;
    // Reads one file for the country; returns the number of transcriptions stored.
    int32_t ParsePhonemFile(const ZtString& path, uint8_t countryId);
};
