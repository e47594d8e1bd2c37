/*
 * Turns the first letter of a text into a road kind; lower-case "h" gives 3.
 */
#include "mapdata/features/FeatureHighwayData.h"

void FeatureHighwayData::setKindFromText(const char* text)
{
    const char first = text ? text[0] : '\0';
    kind = first == 'H' ? 0 : first == 'B' ? 1 : first == 'R' ? 2 : 3;
}
