/*
 * Runs a two-step menu: a brand button opens that brand's page of actions, and an action button
 * hides the window and hands the work to the host. Three tables of member pointers drive it, one
 * for enabling brands and two that the constructor walks to connect buttons to slots. Brand slots
 * mostly go through showBrandPage, action slots through act or startGpsAssistant, and both of
 * those call leave first. atStart records which step is on screen, and slotClose uses it to choose
 * between going back and hiding the window.
 */
#include "mobileexport/WinMobileSelect.h"

#include "mobileexport/MobileSelectHost.h"

#include "app/VersionControl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using MobileChooser = WinMobileSelect;

// The brand mask: each brand column's bit.
const struct {
    // The bits are those of the mask given to setBrandsEnabled. A bit without a row here has no
    // effect, so allBrands (0x7fff) simply switches on every row.
    int bit;
    // A pointer to a member, not to a label: the table is built once without any window, and
    // this->* picks the label of the window at hand. The pointers name the base class because the
    // widgets are declared there.
    QLabel* Ui_GUI_MobileSelect::*caption;
    QToolButton* Ui_GUI_MobileSelect::*button;
} mobileChooserBrandBits[] = {
    { 0x0001, &MobileChooser::label_PDA, &MobileChooser::buttonPDA },
    { 0x0002, &MobileChooser::label_Vantel, &MobileChooser::buttonVantel },
    { 0x0020, &MobileChooser::label_Lowrance, &MobileChooser::buttonLowrance },
    { 0x0040, &MobileChooser::label_Xplova, &MobileChooser::buttonXPlova },
    { 0x0080, &MobileChooser::label_Mando, &MobileChooser::buttonMando },
    { 0x0100, &MobileChooser::label_GPS, &MobileChooser::buttonGPS },
    { 0x0200, &MobileChooser::label_NAVIBE, &MobileChooser::buttonNAVIBE },
    { 0x0400, &MobileChooser::label_MyNav, &MobileChooser::buttonMyNav },
    { 0x0800, &MobileChooser::label_Becker, &MobileChooser::buttonBecker },
    { 0x1000, &MobileChooser::label_IBEX, &MobileChooser::buttonIBEX },
    { 0x2000, &MobileChooser::label_IPHONE, &MobileChooser::buttonIPhone },
    { 0x4000, &MobileChooser::label_Android, &MobileChooser::buttonAndroid },
};

// Which slot a click on each brand button runs. This is apart from the bit table, as a slot need
// not open a page: the iPhone, Android and NAVIBE buttons start their operation at once.
const struct {
    QToolButton* Ui_GUI_MobileSelect::*button;
    void (WinMobileSelect::*slot)();
} mobileChooserBrandSlots[] = {
    { &MobileChooser::buttonPDA, &MobileChooser::slotPDA },
    { &MobileChooser::buttonVantel, &MobileChooser::slotVantel },
    { &MobileChooser::buttonLowrance, &MobileChooser::slotLowrance },
    { &MobileChooser::buttonXPlova, &MobileChooser::slotXplova },
    { &MobileChooser::buttonMando, &MobileChooser::slotMando },
    { &MobileChooser::buttonGPS, &MobileChooser::slotGarminGPS },
    { &MobileChooser::buttonMyNav, &MobileChooser::slotMyNav },
    { &MobileChooser::buttonBecker, &MobileChooser::slotBecker },
    { &MobileChooser::buttonIBEX, &MobileChooser::slotIBEX },
    { &MobileChooser::buttonIPhone, &MobileChooser::slotIPhone },
    { &MobileChooser::buttonAndroid, &MobileChooser::slotAndroid },
    { &MobileChooser::buttonNAVIBE, &MobileChooser::slot_GPS_Assistent_Navibe },
};

const struct {
    // The member type is the common base QAbstractButton because C++ does not convert a pointer to
    // a member of type QPushButton* into one of type QAbstractButton*. A button added here must
    // therefore be declared as QAbstractButton* in the form.
    QAbstractButton* Ui_GUI_MobileSelect::*button;
    void (WinMobileSelect::*slot)();
} mobileChooserActionSlots[] = {
    { &MobileChooser::b_Kt2Go_Map2PDA, &MobileChooser::slot_Kt2Go_Map2PDA },
    { &MobileChooser::b_Kt2Go_Map2PC, &MobileChooser::slot_Kt2Go_Map2PC },
    { &MobileChooser::b_Kt2Go, &MobileChooser::slot_Kt2Go },
    { &MobileChooser::b_Vantel_Map2Mobile, &MobileChooser::slot_Vantel_Map2Mobile },
    { &MobileChooser::b_Vantel_Map2PC, &MobileChooser::slot_Vantel_Map2PC },
    { &MobileChooser::b_Vantel_Export, &MobileChooser::slot_Vantel_Export },
    { &MobileChooser::b_Vantel_Import, &MobileChooser::slot_Vantel_Import },
    { &MobileChooser::b_Rutego_Map2PC, &MobileChooser::slot_Rutego_Map2PC },
    { &MobileChooser::b_Rutego_Export, &MobileChooser::slot_Rutego_Export },
    { &MobileChooser::b_Rutego_Import, &MobileChooser::slot_Rutego_Import },
    { &MobileChooser::b_MyGuide_Map2PC, &MobileChooser::slot_MyGuide_Map2PC },
    { &MobileChooser::b_MyGuide_Export, &MobileChooser::slot_MyGuide_Export },
    { &MobileChooser::b_MyGuide_Import, &MobileChooser::slot_MyGuide_Import },
    { &MobileChooser::b_Lowrance_Map2Mobile, &MobileChooser::slot_Lowrance_Map2Mobile },
    { &MobileChooser::b_Lowrance_Map2PC, &MobileChooser::slot_Lowrance_Map2PC },
    { &MobileChooser::b_Lowrance_Export, &MobileChooser::slot_Lowrance_Export },
    { &MobileChooser::b_Lowrance_Import, &MobileChooser::slot_Lowrance_Import },
    { &MobileChooser::b_Xplova_Map2Mobile, &MobileChooser::slot_Xplova_Map2Mobile },
    { &MobileChooser::b_Xplova_Map2PC, &MobileChooser::slot_Xplova_Map2PC },
    { &MobileChooser::b_Xplova_Export, &MobileChooser::slot_Xplova_Export },
    { &MobileChooser::b_Xplova_Import, &MobileChooser::slot_Xplova_Import },
    { &MobileChooser::b_Mando_Map2Mobile, &MobileChooser::slot_Mando_Map2Mobile },
    { &MobileChooser::b_Mando_Map2PC, &MobileChooser::slot_Mando_Map2PC },
    { &MobileChooser::b_Mando_Export, &MobileChooser::slot_Mando_Export },
    { &MobileChooser::b_Mando_Import, &MobileChooser::slot_Mando_Import },
    { &MobileChooser::b_Garmin_Map2Mobile, &MobileChooser::slot_Garmin_Map2Mobile },
    { &MobileChooser::b_GPS_AssistentGarmin, &MobileChooser::slot_GPS_Assistent_Garmin },
    { &MobileChooser::b_MyNav_Map2PC, &MobileChooser::slot_MyNav_Map2PC },
    { &MobileChooser::b_MyNav_Map2Mobile, &MobileChooser::slot_MyNav_Map2Mobile },
    { &MobileChooser::b_MyNav_Map2MobileUSB, &MobileChooser::slot_MyNav_Map2MobileUSB },
    { &MobileChooser::b_Becker_Map2Mobile, &MobileChooser::slot_Becker_Map2Mobile },
    { &MobileChooser::b_Becker_Map2PC, &MobileChooser::slot_Becker_Map2PC },
    { &MobileChooser::b_Becker_Export, &MobileChooser::slot_Becker_Export },
    { &MobileChooser::b_Becker_Import, &MobileChooser::slot_Becker_Import },
    { &MobileChooser::b_IBEX_Map2Mobile, &MobileChooser::slot_IBEX_Map2Mobile },
    { &MobileChooser::b_IBEX_Map2PC, &MobileChooser::slot_IBEX_Map2PC },
    { &MobileChooser::b_IBEX_Export, &MobileChooser::slot_IBEX_Export },
};

} // namespace

WinMobileSelect::WinMobileSelect(QWidget* parent, Qt::WindowFlags flags)
    : EnhWidget(parent, nullptr, flags)
{
    // Has to come first: it creates the buttons whose pointers the loops below read.
    setupUi(this);
    for (const auto& entry : mobileChooserBrandSlots)
        connect(this->*entry.button, &QToolButton::clicked, this, entry.slot);
    for (const auto& entry : mobileChooserActionSlots)
        connect(this->*entry.button, &QAbstractButton::clicked, this, entry.slot);
    connect(buttonClose, &QPushButton::clicked, this, &WinMobileSelect::slotClose);
    // Puts the new window into the start view, so that atStart and the visible widgets agree
    // before it is first shown. The host is still null here, and resetToStart does not need it.
    resetToStart();
}

// Used by the constructor and by slotClose. It changes only what the window shows, and neither
// hides the window nor calls the host.
void WinMobileSelect::resetToStart()
{
    atStart = true;
    stackedWidget->hide();
    line_2->hide();
    setBrandsEnabled(allBrands);
    for (QAbstractButton* button : { b_Kt2Go, b_Kt2Go_Map2PC, b_Kt2Go_Map2PDA })
        button->setEnabled(true);
    // Asked again at each reset, so the button follows what VersionControl answers at that time,
    // unlike the three buttons above, which are enabled unconditionally.
    b_Garmin_Map2Mobile->setEnabled(VersionControl::instance()->garminGpsMapExport());
}

// Sets both states, so earlier masks leave no trace: after 0x7fff, a mask of 0x0002 leaves only
// label_Vantel and buttonVantel enabled and disables the other rows.
void WinMobileSelect::setBrandsEnabled(int mask)
{
    for (const auto& brand : mobileChooserBrandBits) {
        (this->*brand.caption)->setEnabled((mask & brand.bit) != 0);
        (this->*brand.button)->setEnabled((mask & brand.bit) != 0);
    }
}

// The mask names the brand that stays enabled, and page is the index in stackedWidget. The two are
// passed separately because they do not run in step: slotLowrance uses bit 5 with page 4,
// slotMyNav bit 10 with page 8.
void WinMobileSelect::showBrandPage(int mask, int page)
{
    setBrandsEnabled(mask);
    line_2->show();
    stackedWidget->show();
    stackedWidget->setCurrentIndex(page);
    // From here on slotClose leads back to the start view instead of hiding the window.
    atStart = false;
}

void WinMobileSelect::leave()
{
    // hide sends no close event, so sigClose is not emitted on this way out; the host learns of it
    // through setMobileChecked. The page and atStart stay as they are, since only resetToStart
    // changes them back.
    hide();
    if (host)
        host->setMobileChecked(false);
}

// Result is a template parameter so that operations with different return types fit; the returned
// value is dropped. The definition can stay in this source file because the slots that use it are
// here too.
template<typename Result> void WinMobileSelect::act(Result (MobileTargetOperations::*operation)())
{
    // Done before the operation, so the window is already hidden and the host's check mark cleared
    // while the operation runs, however long it takes.
    leave();
    // Without a host, or with one that answers null for its targets, the call ends here with the
    // window hidden.
    if (MobileTargetOperations* targets = host ? host->mobileTargets() : nullptr)
        (targets->*operation)();
}

void WinMobileSelect::startGpsAssistant(const QString& deviceType)
{
    leave();
    if (!host)
        return;
    // The device type is chosen before slotGPS is called, so that the choice is already in place
    // when the assistant opens.
    host->selectGpsDeviceType(deviceType);
    host->slotGPS(true);
}

void WinMobileSelect::slotClose()
{
    // On a brand page the first press only returns to the start view, and a second press then
    // hides the window. At the start view the reset runs after leave, so the next showing begins
    // there as well.
    if (atStart)
        leave();
    resetToStart();
}

// Reached when the window is closed through the window system or close(), not through slotClose.
// It reports through sigClose and leaves the host, atStart and the current page alone.
void WinMobileSelect::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit sigClose(false);
}

// Qt also sends show events when a minimised window is restored, so receivers of sigShow can get
// true more than once without a sigClose in between.
void WinMobileSelect::showEvent(QShowEvent* event)
{
    EnhWidget::showEvent(event);
    emit sigShow(true);
}

// Mask and page must match both the row in mobileChooserBrandBits and the page order of the form:
// 0x0001 keeps the PDA row enabled and index 0 shows its actions. The other page slots follow the
// same pattern.
void WinMobileSelect::slotPDA()
{
    showBrandPage(0x0001, 0);
}
void WinMobileSelect::slotVantel()
{
    showBrandPage(0x0002, 1);
}
void WinMobileSelect::slotRutego()
{
    showBrandPage(0x0004, 2);
}
void WinMobileSelect::slotMyGuide()
{
    showBrandPage(0x0008, 3);
}
void WinMobileSelect::slotLowrance()
{
    showBrandPage(0x0020, 4);
}
void WinMobileSelect::slotXplova()
{
    showBrandPage(0x0040, 5);
}
void WinMobileSelect::slotMando()
{
    showBrandPage(0x0080, 6);
}
void WinMobileSelect::slotGarminGPS()
{
    showBrandPage(0x0100, 7);
}
void WinMobileSelect::slotMyNav()
{
    showBrandPage(0x0400, 8);
}
void WinMobileSelect::slotBecker()
{
    showBrandPage(0x0800, 9);
}
void WinMobileSelect::slotIBEX()
{
    showBrandPage(0x1000, 10);
}

using MobileOps = MobileTargetOperations;

// Has no page of its own: the click leaves the window and starts the connection directly, as
// slotAndroid does.
void WinMobileSelect::slotIPhone()
{
    act(&MobileOps::slot_IPhoneConnect);
}
void WinMobileSelect::slotAndroid()
{
    act(&MobileOps::slot_AndroidConnect);
}
void WinMobileSelect::slot_Kt2Go_Map2PDA()
{
    act(&MobileOps::slotExportMapToPDA);
}
void WinMobileSelect::slot_Kt2Go_Map2PC()
{
    act(&MobileOps::slotKt2GoExportMapToPC);
}
void WinMobileSelect::slot_Kt2Go()
{
    act(&MobileOps::slotPathToPDA);
}
void WinMobileSelect::slot_Vantel_Map2Mobile()
{
    act(&MobileOps::slotExportMapToVantelDevice);
}
void WinMobileSelect::slot_Vantel_Map2PC()
{
    act(&MobileOps::slotVantelExportMapToPC);
}
void WinMobileSelect::slot_Vantel_Export()
{
    act(&MobileOps::slotExportLinesToVantelDevice);
}
void WinMobileSelect::slot_Vantel_Import()
{
    act(&MobileOps::slotImportLineFromVantelDevice);
}
void WinMobileSelect::slot_Rutego_Map2PC()
{
    act(&MobileOps::slotRutegoExportMapToPC);
}
// Calls the same operation as slot_MyGuide_Export, and the two import slots share one as well, so
// a change to that operation affects both brands.
void WinMobileSelect::slot_Rutego_Export()
{
    act(&MobileOps::slotExportLinesToRemovableDrive);
}
void WinMobileSelect::slot_Rutego_Import()
{
    act(&MobileOps::slotImportLineFromRemovableDrive);
}
void WinMobileSelect::slot_MyGuide_Map2PC()
{
    act(&MobileOps::slotMyGuideExportMapToPC);
}
void WinMobileSelect::slot_MyGuide_Export()
{
    act(&MobileOps::slotExportLinesToRemovableDrive);
}
void WinMobileSelect::slot_MyGuide_Import()
{
    act(&MobileOps::slotImportLineFromRemovableDrive);
}
void WinMobileSelect::slot_Lowrance_Map2Mobile()
{
    act(&MobileOps::slotExportMapToLowranceDevice);
}
void WinMobileSelect::slot_Lowrance_Map2PC()
{
    act(&MobileOps::slotLowranceExportMapToPC);
}
void WinMobileSelect::slot_Lowrance_Export()
{
    act(&MobileOps::slotExportLinesToLowranceDevice);
}
void WinMobileSelect::slot_Lowrance_Import()
{
    act(&MobileOps::slotImportLineFromLowranceDevice);
}
// The operations behind this brand's four actions carry the name VantelCrossover, not the name on
// the button.
void WinMobileSelect::slot_Xplova_Map2Mobile()
{
    act(&MobileOps::slotExportMapToVantelCrossoverDevice);
}
void WinMobileSelect::slot_Xplova_Map2PC()
{
    act(&MobileOps::slotVantelCrossoverExportMapToPC);
}
void WinMobileSelect::slot_Xplova_Export()
{
    act(&MobileOps::slotExportLinesToVantelCrossoverDevice);
}
void WinMobileSelect::slot_Xplova_Import()
{
    act(&MobileOps::slotImportLineFromVantelCrossoverDevice);
}
void WinMobileSelect::slot_Mando_Map2Mobile()
{
    act(&MobileOps::slotExportMapToMandoDevice);
}
void WinMobileSelect::slot_Mando_Map2PC()
{
    act(&MobileOps::slotMandoExportMapToPC);
}
void WinMobileSelect::slot_Mando_Export()
{
    act(&MobileOps::slotExportLinesToMandoDevice);
}
void WinMobileSelect::slot_Mando_Import()
{
    act(&MobileOps::slotImportLineFromMandoDevice);
}
void WinMobileSelect::slot_MyNav_Map2Mobile()
{
    act(&MobileOps::slotExportMapToMyNavDevice);
}
void WinMobileSelect::slot_MyNav_Map2MobileUSB()
{
    act(&MobileOps::slotExportMapToMyNavDeviceUSB);
}
void WinMobileSelect::slot_MyNav_Map2PC()
{
    act(&MobileOps::slotExportMapToMyNavPC);
}
void WinMobileSelect::slot_MyNav_Export()
{
    act(&MobileOps::slotExportTrackToMyNavDevice);
}
void WinMobileSelect::slot_MyNav_Import()
{
    act(&MobileOps::slotImportTrackFromMyNavDevice);
}
void WinMobileSelect::slot_Garmin_Map2Mobile()
{
    act(&MobileOps::slotExportMapToGarminGPSDevice);
}
// The text is a key handed to selectGpsDeviceType, not a caption, which is why it is not
// translated.
void WinMobileSelect::slot_GPS_Assistent_Garmin()
{
    startGpsAssistant(QStringLiteral("Garmin GPS"));
}
void WinMobileSelect::slot_GPS_Assistent_Navibe()
{
    startGpsAssistant(QStringLiteral("Navibe GPS"));
}
// This class has a slot of the same name; the MobileOps qualifier selects the host's operation, so
// the slot does not call itself.
void WinMobileSelect::slot_IBEX_Map2Mobile()
{
    act(&MobileOps::slot_IBEX_Map2Mobile);
}
void WinMobileSelect::slot_IBEX_Map2PC()
{
    act(&MobileOps::slot_IBEX_Map2PC);
}
void WinMobileSelect::slot_IBEX_Export()
{
    act(&MobileOps::slot_IBEX_Export);
}
void WinMobileSelect::slot_Becker_Map2Mobile()
{
    act(&MobileOps::slot_Becker_Map2Mobile);
}
void WinMobileSelect::slot_Becker_Map2PC()
{
    act(&MobileOps::slot_Becker_Map2PC);
}
void WinMobileSelect::slot_Becker_Export()
{
    act(&MobileOps::slot_Becker_Export);
}
void WinMobileSelect::slot_Becker_Import()
{
    act(&MobileOps::slot_Becker_Import);
}
