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

bool WinMobileDeviceExportDialog::startExport(int deviceCode, int targetCode, QBuffer* buffer)
{
    // The map export run comes with the device map export; so far the dialog opens on the device
    // and target chosen, and no buffer is filled.
    (void)buffer;
    device = deviceCode;
    target = targetCode;
    show();
    raise();
    return false;
}
