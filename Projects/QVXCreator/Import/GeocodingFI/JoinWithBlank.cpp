/*
 * Joins two texts by concatenation, testing only the second for emptiness.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/JoinWithBlank.h"

ZtString JoinWithBlank(const ZtString& text, const ZtString& second)
{
    if (second.IsEmpty())
        return text;
    return text + ZtString(" ") + second;
}
