/*
 * Maps a kind code to a newly allocated feature, which the caller owns and must delete.
 */
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/features/FeatureSimpleStreet.h"
#include "mapdata/features/FeatureStreetName.h"

Feature* createFeature(int kind)
{
    switch (kind) {
    case 1:
        return new FeaturePOI();
    case 2:
        return new FeatureStreetName();
    case 3:
        return new FeatureSimpleStreet();
    case 4:
        return new FeatureHighway();
    case 7:
        return new FeatureCity();
    // Code 6 also ends here: Feature is abstract, so no plain one can be made.
    default:
        return nullptr;
    }
}
