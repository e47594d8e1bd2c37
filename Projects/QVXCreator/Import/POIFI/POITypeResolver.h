#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The POI type codes that a point feature resolves to, in order; usually one.
typedef std::vector<int32_t> POITypeList;

// What a resolver learns of a point feature; each resolver reads only what it needs.
struct POITypeQuery {
    std::vector<ZtString> names; // texts of the official names, the main name first
    std::vector<ZtString> brandNames;
    OptionalInt chainId;
    std::vector<OptionalInt> subCategories;
    uint8_t countryCode = 0; // internal country code of the POI
    int32_t supplier = 0; // supplier code of the source data
    bool classFlag = false; // second format: a motorway service (rest areas) and the like
    int32_t* recognisedBrandCount = nullptr; // out: brands recognised; may be null
};

// Turns the attributes of a point feature of one feature class into POI type codes. Resolvers keep
// no state; failed checks go to the assertion handler and the resolver goes on.
class POITypeResolver {
public:
    virtual ~POITypeResolver() { }
    virtual POITypeList Resolve(const POITypeQuery& query) const = 0;
    virtual int32_t GetFeatureClassCode() const = 0;
};

// A run of a chain or value table: first..last map to code, code + 1, ... (step 1), downwards
// (step -1), or all to code (step 0).
struct POITypeRun {
    int32_t first;
    int32_t last;
    int32_t code;
    int32_t step;
};

// The code of value in the runs; false when no run holds it.
template<size_t N> bool LookupRun(const POITypeRun (&runs)[N], int32_t value, int32_t& code)
{
    for (const POITypeRun& run : runs) {
        if (value >= run.first && value <= run.last) {
            code = run.code + run.step * (value - run.first);
            return true;
        }
    }
    return false;
}

// A brand name (UTF-8 in the source, Latin-1 characters) and its POI type code.
struct POIBrand {
    const char* name;
    int32_t code;
};

// The first brand equal to name, letter case ignored; false when none is.
template<size_t N> bool LookupBrand(const POIBrand (&brands)[N], const ZtString& name, int32_t& code)
{
    for (const POIBrand& brand : brands) {
        if (name.Compare(ZtString::FromUtf8(brand.name), ZtString::CaseInsensitive) == 0) {
            code = brand.code;
            return true;
        }
    }
    return false;
}
