#include "searchrouting/windows/WinSearchV2.h"

#include "geoobjects/xml/XML_File.h"

#include <QAction>

WinSearchV2::WinSearchV2(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinSearchV2"));
    actionStartRoute = new QAction(this);
    actionEndeRoute = new QAction(this);
    actionZwischenpunktRoute = new QAction(this);
}

bool WinSearchV2::readSettings(XML_File& section)
{
    return section.isValid();
}

void WinSearchV2::writeSettings(XML_File& section)
{
    (void)section;
}
