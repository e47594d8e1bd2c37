#include "OrbelGUI/profile/SpeedProfile.h"

#include "geoobjects/xml/XML_File.h"

void SpeedProfile::readXML(XML_File element)
{
    profileName = element.readAttribute(QStringLiteral("Name"), QStringLiteral(""));
    v0 = element.readDouble(QStringLiteral("Speed0"), 0);
    v5 = element.readDouble(QStringLiteral("Speed5"), 0);
    v10 = element.readDouble(QStringLiteral("Speed10"), 0);
    vM5 = element.readDouble(QStringLiteral("SpeedM5"), 0);
    vM10 = element.readDouble(QStringLiteral("SpeedM10"), 0);
}

void SpeedProfile::writeXML(XML_File element) const
{
    element.writeString(QStringLiteral("Name"), profileName);
    element.writeDouble(QStringLiteral("Speed0"), v0);
    element.writeDouble(QStringLiteral("Speed5"), v5);
    element.writeDouble(QStringLiteral("Speed10"), v10);
    element.writeDouble(QStringLiteral("SpeedM5"), vM5);
    element.writeDouble(QStringLiteral("SpeedM10"), vM10);
}
