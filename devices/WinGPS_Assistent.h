#pragma once

#include "devices/GPSModels.h"
#include "devices/GUI_GPS_Assistent.h"
#include "geometry/base/BBox2D.h"

#include <QDialog>
#include <QList>

#include <memory>

class NMEAGPS;
class QStackedWidget;
class XML_File;

// The GPS assistant: a wizard that reads tracks, routes and waypoints from a GPS device into the
// project and sends the selected paths and point objects to it. It reaches devices only through the
// device models (GPSModels: a GarminGPS, then a GPSNavibe) and Magellan files only through
// MagellanTransfer. Failures are shown in boxes of the prompt layer; nothing is thrown.
class WinGPS_Assistent : public QDialog {
    Q_OBJECT
public:
    // Modal when flags is non-zero; no window flags are applied.
    WinGPS_Assistent(QWidget* parent, const char* name, Qt::WindowFlags flags);
    ~WinGPS_Assistent() override;

    // The product's area in geographic coordinates.
    void setArea(const BBox2D& geographicArea) { area = geographicArea; }
    BBox2D productArea() const { return area; }
    void setReduceLineOnExport(bool on) { reduceLine = on; }
    bool reduceLineOnExport() const { return reduceLine; }

    // Makes the model of that name current and names it on the device page; an unknown name
    // changes nothing.
    void selectModel(const QString& typeName);
    // The saved model list in the settings file's "GPS" element. readModelList stops at the first
    // missing entry or unknown model and answers false; the models keep what was read.
    void writeModelList(XML_File& element);
    bool readModelList(XML_File& element);
    QStackedWidget* pageStack() const { return ui.GPSAssistent_stack; }
    GPSModels* currentModel() const { return current; }
    const QList<GPSModels*>& models() const { return modelList; }

    // Name rules of the current model: Navibe takes every name, the others ASCII letters, digits,
    // "-" and "+".
    bool hasInvalidNameCharacters(const QString& name) const;
    int maxWaypointNameLength() const { return 10; }
    QString replaceInvalidNameCharacters(const QString& name) const;
    void updateButtonStates();

    Ui::GUI_GPS_Assistent ui;

signals:
    void sigClose(bool shown);
    void sigShow(bool shown);

public slots:
    void slotTypeChanged(int index);
    void slotContinue1();
    void slotContinue2();
    void slotContinue3();
    void slotContinue9();
    void slotContinue10();
    void slotContinue11();
    void slotBack1();
    void slotBack2();
    void slotBack3();
    void slotBack4();
    void slotBack5();
    void slotBack6();
    void slotBack7();
    void slotBack8();
    void slotBack9();
    void slotBack10();
    void slotCancel();
    void slotEnd();
    void slotPortChanged(int index);
    void slotBaudChanged(int index);
    void slotMaxTrackPointsChanged();
    void slotMaxRoutePointsChanged();
    void slotMaxTrackPointsChangedE();
    void slotMaxRoutePointsChangedE();
    void slotUpdateTrackInfo();
    void slotLoadAllTracks();
    void slotLoadTrack();
    void slotUpdateRouteInfo();
    void slotLoadAllRoutes();
    void slotLoadRoute();
    void slotUpdateWaypointInfo();
    void slotLoadAllWaypoints();
    void slotExportTrack();
    void slotExportRoute();
    void slotExportWaypoints();
    void slotExportTrackE();
    void slotExportRouteE();

protected:
    void showEvent(QShowEvent* event) override;
    // Every showing starts on the device page.
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(int page);
    void reconfigureReceiver();
    // Fills the port list with the machine's serial ports by their device names (what the system says
    // of a port in its tool tip) and selects the model's port (listed even when the machine does not
    // report it, so the stored choice stays visible).
    void listSerialPorts(int selectedPort);
    void deviceFailure();
    // The name question; false when the export ends (Escape or "Nein"), the name may be replaced.
    bool checkName(const QString& leadIn, QString& name);
    // Selection checks of the exports: false after the message.
    bool checkSelection(bool points);
    // A track import that lost points of the device's log asks whether the partial tracks are kept
    // (named as such); true when they are.
    bool keepPartialTracks(const GPSModels::TrackShortfall& shortfall);
    void transferCancelled();

    QList<GPSModels*> modelList; // owned
    GPSModels* current = nullptr;
    std::unique_ptr<NMEAGPS> receiver;
    bool tracksTooLong = false;
    BBox2D area;
    bool reduceLine = false;
};
