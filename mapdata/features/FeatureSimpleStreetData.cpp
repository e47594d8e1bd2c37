/*
 * Converts the speed text and bounds-checks access to the two flag arrays, so callers may pass an
 * unchecked index.
 */
#include "mapdata/features/FeatureSimpleStreetData.h"

void FeatureSimpleStreetData::setSpeedCategoryFromText(const char* text)
{
    const char first = text ? text[0] : '\0';
    // Only the first character counts: "5" gives 4, and "12" gives 0 like "1".
    speedCategory = first >= '1' && first <= '8' ? first - '1' : 8;
}

char FeatureSimpleStreetData::getYesNoFlag(int index) const
{
    // A flag not yet filled also reads as 0, so the answer does not tell it from a bad index.
    return index >= 0 && index < yesNoFlagCount ? yesNoFlags[index] : '\0';
}

void FeatureSimpleStreetData::setYesNoFlag(int index, char value)
{
    if (index >= 0 && index < yesNoFlagCount)
        yesNoFlags[index] = value;
}

char FeatureSimpleStreetData::getYesNoFlag2(int index) const
{
    return index >= 0 && index < yesNoFlag2Count ? yesNoFlags2[index] : '\0';
}

void FeatureSimpleStreetData::setYesNoFlag2(int index, char value)
{
    if (index >= 0 && index < yesNoFlag2Count)
        yesNoFlags2[index] = value;
}
