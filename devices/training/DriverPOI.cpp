/*
 * Sets up a rider position's signs once, with picture names, sizes and borders fixed in the
 * constructor, and afterwards only switches all three on or off together.
 */
#include "devices/training/DriverPOI.h"

#include "geoobjects/poi/POI.h"

DriverPOI::DriverPOI(int number, const QString& installFolder)
    : marker(std::make_unique<POI>(0, POI::noDrawType3D))
    , picture(std::make_unique<POI>(POI::noDrawType2D, 0))
    , text(std::make_unique<POI>(POI::noDrawType2D, 1))
{
    // No separator is added, so installFolder has to end in one: "C:/App/" with number 7 gives
    // "C:/App/Media/position7".
    const QString media = installFolder + QStringLiteral("Media/position") + QString::number(number);
    marker->setPicFileName(0, media + QStringLiteral("_2d.tif"));
    marker->setScaleFactor(0, 0.5);
    marker->setBorderType(0, 0);

    picture->setPicFileName(1, media + QStringLiteral("_3d.tif"));
    picture->setArrowType(0);
    picture->setHeight(1, 20);
    picture->setScaleFactor(1, 0.2);
    picture->setBorderType(1, 0);

    text->setArrowType(0);
    text->setHeight(1, 220);
    text->setScaleFactor(1, 0.2);
    text->setBorderType(1, 0);
    text->setBackAlpha(1, 0.5f);

    for (POI* p : { marker.get(), picture.get(), text.get() }) {
        p->setGeoPosition(P2D(49.0, 8.0));
        p->setVisible(false);
    }
}

// Defined here because deleting the members needs the complete POI type, which the header only
// declares.
DriverPOI::~DriverPOI() = default;

void DriverPOI::setVisible(bool visible)
{
    marker->setVisible(visible);
    picture->setVisible(visible);
    text->setVisible(visible);
}
