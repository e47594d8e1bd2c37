#pragma once

#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/CountryPostProcessorFDTA.h"

// The TeleAtlas rules of the USA and Canada: an area below an order-8 area whose merged twin exists
// (the area with the hierarchy e0;e1;<its marked code>) hands its units to the twin and becomes
// anonymous, without a valid city centre. Broken expectations go to the assertion handler (source
// "NorthAmericaPostProcessorFDTA") and the area is passed over; database errors raise dbException.
class NorthAmericaPostProcessorFDTA : public CountryPostProcessorFDTA {
public:
    NorthAmericaPostProcessorFDTA() = default;
    ~NorthAmericaPostProcessorFDTA() override;

    void Process(dbReference<DbAdministrative> country) override;
};
