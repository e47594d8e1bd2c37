#pragma once

#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

// The NAVTEQ rules of China, for the data of supplier 4 ("Nav2") only: populations of releases before
// 2008.4 are given in ten thousands; every area two levels below the country becomes a merged area
// that takes the city centre of its child of the same name (or that name followed by U+533A); the
// children of the order-8 areas become anonymous.
class ChinaSpecificAdminPostProcessorFDNT : public CountrySpecificAdminPostProcessorFDNT {
public:
    using CountrySpecificAdminPostProcessorFDNT::CountrySpecificAdminPostProcessorFDNT;
    ~ChinaSpecificAdminPostProcessorFDNT() override;

    void Process(dbCursor<DbAdministrative>& country) override;
};
