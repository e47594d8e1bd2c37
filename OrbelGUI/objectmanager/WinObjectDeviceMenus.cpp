// The object manager's "&Mobiles Gerät" menu: one submenu per device family, shown and connected as
// the product decides.
#include "OrbelGUI/objectmanager/WinObject.h"

#include "app/VersionControl.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace {

// Builds the submenus for the device families from a static table and adds them to the window's
// mobile device menu. Each table row names a menu and its actions, and each action carries a small
// function that connects it to a slot of the window. The product flags decide which submenus are
// shown, and actions are connected only in those. The Garmin submenu stands apart: it starts
// hidden and unconnected, and slotSwitchProduct shows or hides it whenever it is called. That slot
// finds the menu and its action by object name, so it works only after the table has been turned
// into widgets.
struct DeviceAction {
    const char* name; // null: a separator
    const char* text;
    // Null leaves the action unconnected, as for separators and for the Garmin action.
    void (*connectTo)(WinObject* window, QAction* action);
};

// A lambda without captures converts to the plain function pointer that connectTo needs. The
// window is the context object of the inner connection, so the connection ends with the window.
#define ENTRY(slot) [](WinObject* w, QAction* a) { QObject::connect(a, &QAction::triggered, w, [w] { w->slot(); }); }

// The object name is used for lookups with findChild, so renaming a row here also means changing
// the lookups below.
struct DeviceMenu {
    const char* name;
    const char* title;
    std::vector<DeviceAction> actions;
};

const std::vector<DeviceMenu>& deviceMenus()
{
    // Built once, on the first call. The order of the rows matters, because buildDeviceMenus
    // matches its flags to them by position.
    static const std::vector<DeviceMenu> menus = {
        { "menuKartello2Go", "Kartello2Go",
            { { "actionExportMapToPC", "Kartenexport zum PC", ENTRY(slotKt2GoExportMapToPC) },
                { "actionExportMapToMobileDevice", "Kartenexport zum mobilen Gerät", ENTRY(slotExportMapToPDA) },
                { nullptr, nullptr, nullptr },
                { "actionExchangeFilesWithMobileDevice", "Dateien mit mobilem Gerät tauschen",
                    ENTRY(slotPathToPDA) } } },
        { "menuVantelTrek", "Vantel Trek",
            { { "actionExportVantelMaptoPC", "Kartenexport zum PC", ENTRY(slotVantelExportMapToPC) },
                { "actionExportMaptoVantelDevice", "Kartenexport zum mobilen Gerät",
                    ENTRY(slotExportMapToVantelDevice) },
                { nullptr, nullptr, nullptr },
                { "actionImportVantelTour", "Tour importieren", ENTRY(slotImportLineFromVantelDevice) },
                { "actionExportVantelTour", "Tour(en) exportieren", ENTRY(slotExportLinesToVantelDevice) } } },
        { "menuRutego", "Rutego",
            { { "actionExportRutegoMaptoPC", "Kartenexport zum Wechseldatenträger", ENTRY(slotRutegoExportMapToPC) },
                { "actionImportRutegoTour", "Tour importieren", ENTRY(slotImportLineFromRemovableDrive) },
                { "actionExportRutegoTour", "Tour(en) exportieren", ENTRY(slotExportLinesToRemovableDrive) } } },
        { "menuMyGuide", "MyGuide",
            { { "actionExportMyGuideMaptoPC", "Kartenexport zum Wechseldatenträger", ENTRY(slotMyGuideExportMapToPC) },
                { "actionImportMyGuideTour", "Tour importieren", ENTRY(slotImportLineFromRemovableDrive) },
                { "actionExportMyGuideTour", "Tour(en) exportieren", ENTRY(slotExportLinesToRemovableDrive) } } },
        { "menuVantelCrossover", "Xplova",
            { { "actionExportVantelCrossoverMaptoPC", "Kartenexport zum PC", ENTRY(slotVantelCrossoverExportMapToPC) },
                { "actionExportMaptoVantelCrossoverDevice", "Kartenexport zum mobilen Gerät",
                    ENTRY(slotExportMapToVantelCrossoverDevice) },
                { nullptr, nullptr, nullptr },
                { "actionImportVantelCrossoverTour", "Tour importieren",
                    ENTRY(slotImportLineFromVantelCrossoverDevice) },
                { "actionExportVantelCrossoverTour", "Tour(en) exportieren",
                    ENTRY(slotExportLinesToVantelCrossoverDevice) } } },
        { "menuLowrance", "Lowrance",
            { { "actionExportLowranceMaptoPC", "Kartenexport zum PC", ENTRY(slotLowranceExportMapToPC) },
                { "actionExportMaptoLowranceDevice", "Kartenexport zum mobilen Gerät",
                    ENTRY(slotExportMapToLowranceDevice) },
                { nullptr, nullptr, nullptr },
                { "actionImportLowranceTour", "Tour importieren", ENTRY(slotImportLineFromLowranceDevice) },
                { "actionExportLowranceTour", "Tour(en) exportieren", ENTRY(slotExportLinesToLowranceDevice) } } },
        // The Garmin action is connected by slotSwitchProduct.
        { "menuGarminGPS", "Garmin",
            { { "actionExportMaptoGarminGPSDevice", "Kartenexport zum mobilen Gerät", nullptr } } },
        { "menuMando", "Mando",
            { { "actionExportMandoMaptoPC", "Kartenexport zum PC", ENTRY(slotMandoExportMapToPC) },
                { "actionExportMaptoMandoDevice", "Kartenexport zum mobilen Gerät", ENTRY(slotExportMapToMandoDevice) },
                { nullptr, nullptr, nullptr },
                { "actionImportMandoTour", "Tour importieren", ENTRY(slotImportLineFromMandoDevice) },
                { "actionExportMandoTour", "Tour(en) exportieren", ENTRY(slotExportLinesToMandoDevice) } } },
    };
    return menus;
}

#undef ENTRY

} // namespace

// Expects menuMobileDevice to exist already, and to be called once: a second call would append all
// submenus again.
void WinObject::buildDeviceMenus()
{
    const VersionControl* product = VersionControl::instance();
    const bool lite = product->ventoraLite();
    // Which submenus are connected and shown: by index in the menu table.
    const bool wanted[] = { !lite, !lite, !lite, !lite, product->vantelCrossover(), !lite, false, !lite };
    // Runs in step with the table. Index 4 is menuVantelCrossover with a product flag of its own,
    // and index 6 is menuGarminGPS, which starts as false. A row inserted in the table needs a
    // flag at the same position.
    int index = 0;
    for (const DeviceMenu& entry : deviceMenus()) {
        // The menu bar entry as parent is what lets findChild on menuMobileDevice reach the
        // submenu later.
        auto* submenu = new QMenu(menuMobileDevice);
        submenu->setObjectName(QString::fromLatin1(entry.name));
        submenu->setTitle(tr(entry.title));
        menuMobileDevice->addMenu(submenu);
        for (const DeviceAction& item : entry.actions) {
            if (!item.name) {
                submenu->addSeparator();
                continue;
            }
            // Actions belong to the window, not to the submenu, so slotSwitchProduct searches for
            // its action from the window.
            auto* action = new QAction(tr(item.text), this);
            action->setObjectName(QString::fromLatin1(item.name));
            submenu->addAction(action);
            // Hidden submenus still get their actions, but without connections.
            if (wanted[index] && item.connectTo)
                item.connectTo(this, action);
        }
        // A submenu's entry in its parent menu is its menuAction, so that is what gets hidden.
        submenu->menuAction()->setVisible(wanted[index]);
        ++index;
    }
    // Must follow the loop, since it looks up the Garmin submenu and action created there.
    slotSwitchProduct();
    if (lite && product->navibeGps())
        menuMobileDevice->menuAction()->setVisible(false);
    // MyGuide is never offered.
    QMenu* myGuide = menuMobileDevice->findChild<QMenu*>(QStringLiteral("menuMyGuide"));
    // Comes after the loop, which shows this submenu in every product that is not lite.
    myGuide->setEnabled(false);
    myGuide->menuAction()->setVisible(false);
}

// Can be called again after the product changes; each call sets both the connection and the
// visibility anew.
void WinObject::slotSwitchProduct()
{
    const VersionControl* product = VersionControl::instance();
    QMenu* garmin = menuMobileDevice->findChild<QMenu*>(QStringLiteral("menuGarminGPS"));
    QAction* action = findChild<QAction*>(QStringLiteral("actionExportMaptoGarminGPSDevice"));
    if (!garmin || !action)
        return;
    // Dropping the earlier connection first keeps repeated calls from stacking up, which would
    // start the export several times per click. On the first call there is nothing to drop.
    QObject::disconnect(garminConnection);
    if (product->ventoraLite() || !product->garminGpsMapExport()) {
        garmin->menuAction()->setVisible(false);
        return;
    }
    garminConnection = connect(action, &QAction::triggered, this, &WinObject::slotExportMapToGarminGPSDevice);
    garmin->menuAction()->setVisible(true);
}
