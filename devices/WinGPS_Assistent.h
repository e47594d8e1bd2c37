#pragma once

#include "geometry/base/BBox2D.h"

#include <QWidget>

class QStackedWidget;
class XML_File;

// The GPS transfer window. Its device pages come with the GPS assistant; so far it keeps the
// product's area and the export's line reduction, and tells the main window when it is shown or
// closed.
class WinGPS_Assistent : public QWidget {
    Q_OBJECT
public:
    WinGPS_Assistent(QWidget* parent, const char* name, Qt::WindowFlags flags);

    // The product's area in geographic coordinates.
    void setArea(const BBox2D& geographicArea) { area = geographicArea; }
    BBox2D productArea() const { return area; }
    void setReduceLineOnExport(bool on) { reduceLine = on; }
    bool reduceLineOnExport() const { return reduceLine; }
    // Its part of the settings file ("GPS"); false when the section can't be read.
    bool readSettings(XML_File& section);
    void writeSettings(XML_File& section);
    QStackedWidget* pageStack() const { return pages; }

signals:
    void sigClose(bool shown);
    void sigShow(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BBox2D area;
    bool reduceLine = false;
    QStackedWidget* pages = nullptr; // a child
};
