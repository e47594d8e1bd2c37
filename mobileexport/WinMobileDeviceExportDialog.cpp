#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "geoobjects/xml/XML_File.h"

WinMobileDeviceExportDialog::WinMobileDeviceExportDialog(QWidget* mainWindow, Qt::WindowFlags flags)
    : QDialog(mainWindow, flags)
{
    setObjectName(QStringLiteral("WinMobileDeviceExportDialog"));
}

bool WinMobileDeviceExportDialog::readSettings(XML_File& section)
{
    return section.isValid();
}

void WinMobileDeviceExportDialog::writeSettings(XML_File& section)
{
    (void)section;
}

void WinMobileDeviceExportDialog::openDeviceExport()
{
    deviceExport = true;
    show();
    raise();
}
