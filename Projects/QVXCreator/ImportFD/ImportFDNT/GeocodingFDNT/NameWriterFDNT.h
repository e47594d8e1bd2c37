#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"

// Writes the names of NAVTEQ-family features: the language codes are those of LanguageTableFDNT.
class NameWriterFDNT : public NameWriterFI {
public:
    NameWriterFDNT();
    ~NameWriterFDNT() override;

    uint8_t GetLanguageId(const ZtString& code, uint8_t& flag) const override;
};
