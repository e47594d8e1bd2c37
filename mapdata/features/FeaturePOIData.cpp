/*
 * Sets the street side from a text's first letter, distinguishing upper and lower case.
 */
#include "mapdata/features/FeaturePOIData.h"

void FeaturePOIData::setStreetSideFromText(const char* text)
{
    if (!text)
        return;
    if (text[0] == 'L')
        streetSide = 0;
    else if (text[0] == 'R')
        streetSide = 1;
}
