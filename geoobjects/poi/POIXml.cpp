// A point object in the element the object list writer makes for it.
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/xml/XML_File.h"

namespace {

// Values at or below this read as no elevation.
constexpr double noElevationBelow = -990000.0;

} // namespace

void POI::writeXML(XML_File& element) const
{
    KtGeoObject::writeXML(element);
    element.writePoint(QStringLiteral("GeoPosition"), geoPos);
    element.writeInt(QStringLiteral("DrawType2D"), drawType2D());
    element.writeInt(QStringLiteral("DrawType3D"), drawType3D());
    if (!time.isNull())
        element.writeDateTime(QStringLiteral("DateTime"), time);
    if (elevationSet)
        element.writeDouble(QStringLiteral("Height"), elevationValue);
    if (sign2D) {
        XML_File view = element.addElement(QStringLiteral("POIDrawable2D"));
        sign2D->writeXML(view);
    }
    if (sign3D) {
        XML_File view = element.addElement(QStringLiteral("POIDrawable3D"));
        sign3D->writeXML(view);
    }
}

bool POI::readXML(XML_File& element)
{
    // A point whose stored position does not read is left out (and noted), not put at 0, 0; its
    // name is read first so that the note can name it. A missing position is 0, 0 as ever.
    P2D position(0, 0);
    QString damaged;
    if (element.readGeoPositionValue(QStringLiteral("GeoPosition"), position, &damaged)
        == XML_File::ValueState::Damaged) {
        KtGeoObject::readXML(element);
        ObjectReadNotes::objectLeftOut(damaged);
        return false;
    }
    setGeoPosition(position);
    setDateTime(element.readDateTime(QStringLiteral("DateTime"), QDateTime()));
    double height = -1000000.0;
    QString damagedHeight;
    if (element.readDoubleValue(QStringLiteral("Height"), height, &damagedHeight) == XML_File::ValueState::Damaged)
        ObjectReadNotes::objectValueDropped(ObjectReadNotes::tr("Höhe"), damagedHeight);
    if (height > noElevationBelow)
        setElevation(height);

    int type2D = element.readInt(QStringLiteral("DrawType2D"), -1);
    if (type2D == -1)
        return false;
    if (type2D < 0 || type2D > 3)
        type2D = noDrawType2D;
    setDrawType2D(type2D);
    int type3D = element.readInt(QStringLiteral("DrawType3D"), -1);
    if (type3D == -1)
        return false;
    if (type3D < 0 || type3D > 1)
        type3D = noDrawType3D;
    setDrawType3D(type3D);

    KtGeoObject::readXML(element);

    if (sign2D) {
        XML_File view = element.element(QStringLiteral("POIDrawable2D"));
        if (view.isValid()) {
            if (!sign2D->readXML(view))
                return false;
        } else {
            sign2D.reset();
        }
    }
    if (sign3D) {
        XML_File view = element.element(QStringLiteral("POIDrawable3D"));
        if (view.isValid()) {
            if (!sign3D->readXML(view))
                return false;
        } else {
            sign3D.reset();
        }
    }
    setModified(false);
    return true;
}
