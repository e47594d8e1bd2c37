#include "app/Product.h"

#include "geoobjects/coords/CoordManager.h"

int Product::coordSystem() const
{
    return coordSystemFromName(value("COORDSYSTEM"));
}

int Product::gkZone() const
{
    return value("GK_ZONE").trimmed().toInt();
}
