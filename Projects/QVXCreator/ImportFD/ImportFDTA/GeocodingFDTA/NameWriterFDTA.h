#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"

// Writes the names of TeleAtlas-family features: the language codes are those of LanguageTableFDTA.
class NameWriterFDTA : public NameWriterFI {
public:
    NameWriterFDTA();
    ~NameWriterFDTA() override;

    uint8_t GetLanguageId(const ZtString& code, uint8_t& flag) const override;
};
