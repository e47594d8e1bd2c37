/*
 * Language codes are resolved by the single shared LanguageTableFDNT, to which the caller's flag
 * is handed on unchanged.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"

#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"

NameWriterFDNT::NameWriterFDNT() = default;

NameWriterFDNT::~NameWriterFDNT() = default;

uint8_t NameWriterFDNT::GetLanguageId(const ZtString& code, uint8_t& flag) const
{
    return LanguageTableFDNT::GetInstance().GetLanguageId(code, flag);
}
