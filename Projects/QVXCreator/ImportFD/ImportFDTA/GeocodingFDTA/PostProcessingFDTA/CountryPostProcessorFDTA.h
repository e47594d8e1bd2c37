#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

class DbAdministrative;

// The country rules of the TeleAtlas administrative post-processing: one object per country, made and
// run once by AdministrativePostProcessorFDTA before the common steps.
class CountryPostProcessorFDTA {
public:
    CountryPostProcessorFDTA() = default;
    virtual ~CountryPostProcessorFDTA() { }
    CountryPostProcessorFDTA(const CountryPostProcessorFDTA&) = delete;
    CountryPostProcessorFDTA& operator=(const CountryPostProcessorFDTA&) = delete;

    // Applies the rules to the country-level area.
    virtual void Process(dbReference<DbAdministrative> country) = 0;
};

// The rules of every country without rules of its own: nothing.
class DefaultCountryPostProcessorFDTA : public CountryPostProcessorFDTA {
public:
    void Process(dbReference<DbAdministrative>) override { }
};
