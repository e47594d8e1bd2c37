#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

// The geocoding stage for NAVTEQ-family data.
class GeocodingHandlerFDNT : public GeocodingHandlerFI {
public:
    GeocodingHandlerFDNT() = default;
    ~GeocodingHandlerFDNT() override;

    // The base stage, then "Geocoding Finished!".
    void BuildDB() override;
    HouseNumberHandlerFI* CreateHouseNumberHandler() override;
    SignPostHandlerFI* CreateSignPostHandler() override;
    AdministrativeHandlerFI* CreateAdministrativeHandler() override;
    // With the configuration's path entry 0.
    PhonemHandlerFI* CreatePhonemHandler() override;
    ZipCodeReaderFI* CreateZipCodeReader(int32_t countryId) override;
    // Without the geometry, edges, point ids and localities, which nothing of the pass reads: their
    // decoding was 6 % of the line reads (bench/region_compile at 10^5, callgrind).
    const char* GetWalkedLineFields() const override;
    // NAVTEQ road elements never resolve their own units: reported, nothing done.
    void CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI& roadElement,
        dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
        dbArray<dbReference<DbSmallestUnit>>& doneUnits) override;
};
