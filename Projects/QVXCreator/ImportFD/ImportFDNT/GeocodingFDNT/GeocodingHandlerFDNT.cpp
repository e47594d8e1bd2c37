#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/AdministrativeHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/HouseNumberHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PhonemHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/SignPostHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/ZipCodeReaderFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

GeocodingHandlerFDNT::~GeocodingHandlerFDNT() = default;

void GeocodingHandlerFDNT::BuildDB()
{
    GeocodingHandlerFI::BuildDB();
    GetLogger()->Print(0x10000001, "Geocoding Finished!");
}

const char* GeocodingHandlerFDNT::GetWalkedLineFields() const
{
    // The names, exit number and house number ranges come from the segmented attributes, the
    // further names from the general attributes (whose RDS-TMC texts the load parses), the units
    // and the signs and point addresses from the relationships; the class and the country pick the
    // route number, the end point names a unit in a log line. Of the general attributes, whose
    // columns are most of the row, only those two are read (the line reads at 10^5 under callgrind
    // 1,009 -> 520 M instructions).
    return "m_rect,m_combinedLineFeatureId,m_featureClassCode,m_isoCountryCode,m_segAttributeList,"
           "m_usedInRelationship,m_generalAttributes.m_rdsTmc,m_generalAttributes.m_additionalInfo,m_toPoint";
}

HouseNumberHandlerFI* GeocodingHandlerFDNT::CreateHouseNumberHandler()
{
    return new HouseNumberHandlerFDNT();
}

SignPostHandlerFI* GeocodingHandlerFDNT::CreateSignPostHandler()
{
    return new SignPostHandlerFDNT();
}

AdministrativeHandlerFI* GeocodingHandlerFDNT::CreateAdministrativeHandler()
{
    return new AdministrativeHandlerFDNT();
}

PhonemHandlerFI* GeocodingHandlerFDNT::CreatePhonemHandler()
{
    return new PhonemHandlerFDNT(m_config != nullptr ? m_config->GetSupplierConfigPath(0) : ZtString());
}

ZipCodeReaderFI* GeocodingHandlerFDNT::CreateZipCodeReader(int32_t countryId)
{
    return new ZipCodeReaderFDNT(m_config, countryId);
}

void GeocodingHandlerFDNT::CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI&, dbCursor<DbRoutingEdge>&,
    const dbRectangle&, RoadElemGeocodingInfoFI&, dbArray<dbReference<DbSmallestUnit>>&)
{
    AssertionFailed("GeocodingHandlerFDNT", 105);
}
