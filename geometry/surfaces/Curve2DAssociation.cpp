/*
 * Sets the stored value, replacing the previous one, and returns it.
 */
#include "geometry/surfaces/Curve2DAssociation.h"

double Curve2DAssociation::setValue(double v)
{
    value = v;
    return value;
}
