/*
 * Turns a draw type number into a newly allocated renderer, which the caller owns; types without a
 * renderer, such as 4, give null.
 */
#include "geoobjects/poi/POIDraw2D.h"

#include "geoobjects/poi/AnnotationDraw2D.h"
#include "geoobjects/poi/MarkerDraw2D.h"
#include "geoobjects/poi/PicSignDraw2D.h"
#include "geoobjects/poi/TextSignDraw2D.h"

POIDraw2D* POIDraw2D::create(int drawType)
{
    switch (drawType) {
    case 0:
        return new PicSignDraw2D;
    case 1:
        return new TextSignDraw2D;
    case 2:
        return new MarkerDraw2D;
    case 3:
        return new AnnotationDraw2D;
    default:
        return nullptr;
    }
}
