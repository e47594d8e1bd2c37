#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The phoneme import of the TeleAtlas family: every stored transcription is dropped first; then for
// each configured stem of a country a name file (stem + "_ne.txt.gz": names by name id, "|"-separated)
// and a transcription file (stem + "_pt.txt.gz": transcriptions by name id, TAB-separated), both gzip
// with UTF-8 lines. A transcription goes to the stored strings of its names whose language and
// country fit; one of another language than the name's only to a string without one.
class PhonemHandlerFDTA : public PhonemHandlerFI {
public:
    // The names of one name file by name id: (text, language id) pairs, each once.
    using NameMap = std::unordered_map<uint64_t, std::vector<std::pair<std::u16string, uint8_t>>>;

    PhonemHandlerFDTA() = default;
    ~PhonemHandlerFDTA() override;

    void ImportPhonemes() override;
    // Adds the names of the name file to the map; false when it cannot be opened.
    bool ParseNameFile(const ZtString& path, NameMap& names);
    // Stores the transcriptions of the file for the country; returns the number stored.
    int32_t ParseTranscriptionFile(const ZtString& path, const NameMap& names, uint8_t countryId);
};
