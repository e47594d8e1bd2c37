#pragma once

class QString;

// The object manager window's operations that the mobile target chooser's actions call; the object
// manager window implements them (its slots of the same names).
class MobileTargetOperations {
public:
    virtual ~MobileTargetOperations() = default;
    // The phone link windows start their search.
    virtual void slot_IPhoneConnect() = 0;
    virtual void slot_AndroidConnect() = 0;
    // The map exports: each opens the device export dialog on its device and target.
    virtual bool slotExportMapToPDA() = 0;
    virtual bool slotKt2GoExportMapToPC() = 0;
    virtual bool slotExportMapToVantelDevice() = 0;
    virtual bool slotVantelExportMapToPC() = 0;
    virtual bool slotRutegoExportMapToPC() = 0;
    virtual bool slotMyGuideExportMapToPC() = 0;
    virtual bool slotExportMapToLowranceDevice() = 0;
    virtual bool slotLowranceExportMapToPC() = 0;
    virtual bool slotExportMapToVantelCrossoverDevice() = 0;
    virtual bool slotVantelCrossoverExportMapToPC() = 0;
    virtual bool slotExportMapToMandoDevice() = 0;
    virtual bool slotMandoExportMapToPC() = 0;
    virtual bool slotExportMapToMyNavDevice() = 0;
    virtual bool slotExportMapToMyNavDeviceUSB() = 0;
    virtual bool slotExportMapToMyNavPC() = 0;
    virtual void slotExportMapToGarminGPSDevice() = 0;
    virtual bool slot_IBEX_Map2Mobile() = 0;
    virtual bool slot_IBEX_Map2PC() = 0;
    virtual bool slot_Becker_Map2Mobile() = 0;
    virtual bool slot_Becker_Map2PC() = 0;
    // The file exchange with the PDA.
    virtual bool slotPathToPDA() = 0;
    // Tours to and from the devices.
    virtual void slotExportLinesToVantelDevice() = 0;
    virtual void slotImportLineFromVantelDevice() = 0;
    virtual void slotExportLinesToRemovableDrive() = 0;
    virtual void slotImportLineFromRemovableDrive() = 0;
    virtual void slotExportLinesToLowranceDevice() = 0;
    virtual void slotImportLineFromLowranceDevice() = 0;
    virtual void slotExportLinesToVantelCrossoverDevice() = 0;
    virtual void slotImportLineFromVantelCrossoverDevice() = 0;
    virtual void slotExportLinesToMandoDevice() = 0;
    virtual void slotImportLineFromMandoDevice() = 0;
    virtual void slotExportTrackToMyNavDevice() = 0;
    virtual void slotImportTrackFromMyNavDevice() = 0;
    virtual void slot_IBEX_Export() = 0;
    virtual void slot_Becker_Export() = 0;
    virtual void slot_Becker_Import() = 0;
};

// What the mobile target chooser needs of the main window, which sits above this library: the main
// window implements it and hands itself to the chooser (WinMobileSelect::setHost).
class MobileSelectHost {
public:
    virtual ~MobileSelectHost() = default;
    // The main window's action AMobile.
    virtual void setMobileChecked(bool checked) = 0;
    // The object manager window; null while there is none.
    virtual MobileTargetOperations* mobileTargets() = 0;
    // The GPS assistant, when the main window has one, selects the device type of that display name.
    virtual void selectGpsDeviceType(const QString& displayName) = 0;
    // Shows (true) or hides the GPS assistant and checks its action.
    virtual void slotGPS(bool on) = 0;
};
