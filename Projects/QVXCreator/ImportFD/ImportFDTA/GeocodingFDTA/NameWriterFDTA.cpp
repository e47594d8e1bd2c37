/*
 * Resolves language codes through the shared LanguageTableFDTA instance, whose lookup supplies
 * both the returned id and the flag.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"

#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"

NameWriterFDTA::NameWriterFDTA() = default;

NameWriterFDTA::~NameWriterFDTA() = default;

uint8_t NameWriterFDTA::GetLanguageId(const ZtString& code, uint8_t& flag) const
{
    return LanguageTableFDTA::GetInstance().GetLanguageId(code, flag);
}
