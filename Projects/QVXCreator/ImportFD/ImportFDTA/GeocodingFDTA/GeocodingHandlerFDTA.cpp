/*
 * Supplies the TeleAtlas variants of the geocoding helpers: each factory method returns a new
 * object through its general base type. The administrative handler is also remembered in a member
 * under its concrete type.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/GeocodingHandlerFDTA.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/HouseNumberHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PhonemHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/SignPostHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/ZipCodeReaderFDTA.h"

GeocodingHandlerFDTA::~GeocodingHandlerFDTA() = default;

HouseNumberHandlerFI* GeocodingHandlerFDTA::CreateHouseNumberHandler()
{
    return new HouseNumberHandlerFDTA();
}

SignPostHandlerFI* GeocodingHandlerFDTA::CreateSignPostHandler()
{
    // Without a configuration the handler is created with an empty path.
    return new SignPostHandlerFDTA(m_config != nullptr ? m_config->GetSupplierConfigPath(1) : ZtString());
}

AdministrativeHandlerFI* GeocodingHandlerFDTA::CreateAdministrativeHandler()
{
    // The member and the returned pointer refer to the same object, so the member is usable only
    // while that object lives. A further call makes it point to the newer handler.
    m_administrativeHandlerFDTA = new AdministrativeHandlerFDTA();
    return m_administrativeHandlerFDTA;
}

PhonemHandlerFI* GeocodingHandlerFDTA::CreatePhonemHandler()
{
    return new PhonemHandlerFDTA();
}

ZipCodeReaderFI* GeocodingHandlerFDTA::CreateZipCodeReader(int32_t countryId)
{
    return new ZipCodeReaderFDTA(m_config, countryId);
}
