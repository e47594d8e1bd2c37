/*
 * Allocates the 3D sign renderer for a draw type number; the caller takes ownership of it.
 */
#include "geoobjects/poi/POIDraw3D.h"

#include "geoobjects/poi/PicSignDraw3D.h"
#include "geoobjects/poi/TextSignDraw3D.h"

POIDraw3D* POIDraw3D::create(int drawType)
{
    switch (drawType) {
    case 0:
        return new PicSignDraw3D;
    case 1:
        return new TextSignDraw3D;
    default:
        return nullptr;
    }
}
