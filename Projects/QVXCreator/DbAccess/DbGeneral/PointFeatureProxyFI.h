#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

class RoadNameItem;

// The supplier-independent interface through which the import stages read a point feature of the
// GDF database.
class PointFeatureProxyFI {
public:
    virtual ~PointFeatureProxyFI() { }

    // Empties list and fills it with the official names, then the alternate names of the point. With
    // localFirst the names in the preferred language of the country of the nearest routing edge
    // (within 1000 m) are put first, a later one before an earlier one; true when one was.
    virtual bool GetNames(WkArrayExtL<RoadNameItem>& list, bool localFirst) = 0;
};
