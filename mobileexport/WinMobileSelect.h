#pragma once

#include "app/EnhWidget.h"
#include "mobileexport/GUI_MobileSelect.h"

class MobileSelectHost;
class MobileTargetOperations;
class QCloseEvent;
class QShowEvent;

// The window "Mobile Geräte & GPS": the user picks a device brand, then an action. It does no work
// of its own: every action hides the window, unchecks the main window's AMobile and calls one
// operation of the object manager window or the main window (MobileSelectHost). Without a host the
// actions only hide the window. GUI thread only.
class WinMobileSelect : public EnhWidget, public Ui_GUI_MobileSelect {
    Q_OBJECT
public:
    // Bits of setBrandsEnabled; all brands together.
    static constexpr int allBrands = 0x7fff;

    WinMobileSelect(QWidget* parent, Qt::WindowFlags flags);

    // The main window (not owned).
    void setHost(MobileSelectHost* mainWindow) { host = mainWindow; }

    // The start view: brand rows only, every brand enabled.
    void resetToStart();
    // Enables the caption and button of each brand whose bit is set, disables the others'.
    void setBrandsEnabled(int mask);
    bool isAtStart() const { return atStart; }

signals:
    void sigClose(bool shown);
    void sigShow(bool shown);

public slots:
    void slotClose();
    void slotPDA();
    void slotVantel();
    void slotRutego();
    void slotMyGuide();
    void slotGarminGPS();
    void slotLowrance();
    void slotXplova();
    void slotMando();
    void slotMyNav();
    void slotBecker();
    void slotIBEX();
    void slotIPhone();
    void slotAndroid();
    void slot_Kt2Go_Map2PDA();
    void slot_Kt2Go_Map2PC();
    void slot_Kt2Go();
    void slot_Vantel_Map2Mobile();
    void slot_Vantel_Map2PC();
    void slot_Vantel_Export();
    void slot_Vantel_Import();
    void slot_Rutego_Map2PC();
    void slot_Rutego_Export();
    void slot_Rutego_Import();
    void slot_MyGuide_Map2PC();
    void slot_MyGuide_Export();
    void slot_MyGuide_Import();
    void slot_Lowrance_Map2Mobile();
    void slot_Lowrance_Map2PC();
    void slot_Lowrance_Export();
    void slot_Lowrance_Import();
    void slot_Xplova_Map2Mobile();
    void slot_Xplova_Map2PC();
    void slot_Xplova_Export();
    void slot_Xplova_Import();
    void slot_Mando_Map2Mobile();
    void slot_Mando_Map2PC();
    void slot_Mando_Export();
    void slot_Mando_Import();
    void slot_MyNav_Map2Mobile();
    void slot_MyNav_Map2MobileUSB();
    void slot_MyNav_Map2PC();
    void slot_MyNav_Export();
    void slot_MyNav_Import();
    void slot_Garmin_Map2Mobile();
    void slot_GPS_Assistent_Garmin();
    void slot_GPS_Assistent_Navibe();
    void slot_IBEX_Map2Mobile();
    void slot_IBEX_Map2PC();
    void slot_IBEX_Export();
    void slot_Becker_Map2Mobile();
    void slot_Becker_Map2PC();
    void slot_Becker_Export();
    void slot_Becker_Import();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showBrandPage(int mask, int page);
    // Hides the window and unchecks AMobile.
    void leave();
    // leave, then the object manager's operation.
    template<typename Result> void act(Result (MobileTargetOperations::*operation)());
    void startGpsAssistant(const QString& deviceType);

    MobileSelectHost* host = nullptr; // not owned
    bool atStart = true;
};
