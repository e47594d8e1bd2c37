#pragma once

#include <QDialog>

class XML_File;

// The export of maps to a mobile device. Its pages come with the mobile device link; so far it
// owns its part of the settings file ("PDA").
class WinMobileDeviceExportDialog : public QDialog {
    Q_OBJECT
public:
    WinMobileDeviceExportDialog(QWidget* mainWindow, Qt::WindowFlags flags);

    // Opens the dialog in its device-export mode (the lite edition's mobile export, without the
    // chooser of the mobile target).
    void openDeviceExport();
    bool isDeviceExportMode() const { return deviceExport; }

    // False when the section can't be read.
    bool readSettings(XML_File& section);
    void writeSettings(XML_File& section);

private:
    bool deviceExport = false;
};
