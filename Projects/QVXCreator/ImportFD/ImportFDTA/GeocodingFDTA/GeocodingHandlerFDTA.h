#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

class AdministrativeHandlerFDTA;

// The geocoding stage for TeleAtlas-family data: its road elements in the USA and Canada name their
// smallest units by localities, which the TeleAtlas administrative handler resolves.
class GeocodingHandlerFDTA : public GeocodingHandlerFI {
public:
    GeocodingHandlerFDTA() = default;
    ~GeocodingHandlerFDTA() override;

    HouseNumberHandlerFI* CreateHouseNumberHandler() override;
    // With the configuration's path entry 1 (the folder of the signpost pictograms).
    SignPostHandlerFI* CreateSignPostHandler() override;
    AdministrativeHandlerFI* CreateAdministrativeHandler() override;
    PhonemHandlerFI* CreatePhonemHandler() override;
    ZipCodeReaderFI* CreateZipCodeReader(int32_t countryId) override;
    // The units of the road element's localities (AdministrativeHandlerFDTA::GetSmallestUnitsOfLine),
    // each new one forming its streets.
    void CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI& roadElement,
        dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
        dbArray<dbReference<DbSmallestUnit>>& doneUnits) override;

private:
    AdministrativeHandlerFDTA* m_administrativeHandlerFDTA = nullptr; // the same object as the base's handler
};
