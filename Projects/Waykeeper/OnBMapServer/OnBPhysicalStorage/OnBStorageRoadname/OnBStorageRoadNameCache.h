#pragma once

#include <cstdint>

// The road-name cache of the storage format. So far it answers the priorities of the route number
// types per country.
class OnBStorageRoadNameCache {
public:
    enum { kRouteNumberTypeCount = 7 };

    // The priorities of the route number types (or classes) 1 to 7 of an internal country id, one
    // byte per type (element 0 for type 1): 0 means never shown, a smaller number is preferred. The
    // row belongs to the program. A country id without a row is reported to the assertion handler and
    // gives null.
    static const uint8_t* GetRouteNumberTypePriorities(uint32_t countryId);
};
