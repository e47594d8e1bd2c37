#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"

class PermanentStorage;

// The post-processing of the administrative hierarchy, run once over the whole world after the
// hierarchy pass: rectangles and export zones of the areas, street ids, area name ids, missing city
// centres, and the country rules of the supplier family. The administrative handler makes one through
// its CreatePostProcessor and runs Process once.
class AdministrativePostProcessorFI {
public:
    AdministrativePostProcessorFI() = default;
    virtual ~AdministrativePostProcessorFI();
    AdministrativePostProcessorFI(const AdministrativePostProcessorFI&) = delete;
    AdministrativePostProcessorFI& operator=(const AdministrativePostProcessorFI&) = delete;

    // hierarchyMap: the areas the handler made, by official code hierarchy; store: the permanent
    // store of the run, open. The base changes nothing.
    virtual void Process(AdministrativeHierarchyMap& hierarchyMap, PermanentStorage* store);
};
