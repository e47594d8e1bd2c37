/*
 * Clicks through the chooser for mobile devices and checks which operations reach the main window,
 * in which order, and what the window shows afterwards. A recording main window takes the place of
 * the real one and appends a line of text to one list for each call; the fixture hands it to the
 * chooser before a test begins. The tests that loop over a table bring the chooser back to its
 * start view between cases, since a brand page greys out the other brands and an action hides the
 * window.
 */
#include "mobileexport/MobileSelectHost.h"
#include "mobileexport/WinMobileSelect.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Writes down every operation the chooser calls, by name.
#define MOBILE_SELECT_RECORD(result, name)                                                                             \
    result name() override                                                                                             \
    {                                                                                                                  \
        calls << QStringLiteral(#name);                                                                                \
        return result();                                                                                               \
    }

// Host and operations in one object, so both kinds of call land in the same list and their order
// can be compared. The recorded operations return a value-initialised result, which makes the bool
// ones answer false; the chooser has to hide itself even then.
class RecordingMainWindow : public MobileSelectHost, public MobileTargetOperations {
public:
    // A bool goes into arg() as a number, so unchecking is recorded as "AMobile 0".
    void setMobileChecked(bool checked) override { calls << QStringLiteral("AMobile %1").arg(checked); }
    MobileTargetOperations* mobileTargets() override { return this; }
    void selectGpsDeviceType(const QString& displayName) override { calls << "selectGpsDeviceType " + displayName; }
    void slotGPS(bool on) override { calls << QStringLiteral("slotGPS %1").arg(on); }

    MOBILE_SELECT_RECORD(void, slot_IPhoneConnect)
    MOBILE_SELECT_RECORD(void, slot_AndroidConnect)
    MOBILE_SELECT_RECORD(bool, slotExportMapToPDA)
    MOBILE_SELECT_RECORD(bool, slotKt2GoExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotExportMapToVantelDevice)
    MOBILE_SELECT_RECORD(bool, slotVantelExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotRutegoExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotMyGuideExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotExportMapToLowranceDevice)
    MOBILE_SELECT_RECORD(bool, slotLowranceExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotExportMapToVantelCrossoverDevice)
    MOBILE_SELECT_RECORD(bool, slotVantelCrossoverExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotExportMapToMandoDevice)
    MOBILE_SELECT_RECORD(bool, slotMandoExportMapToPC)
    MOBILE_SELECT_RECORD(bool, slotExportMapToMyNavDevice)
    MOBILE_SELECT_RECORD(bool, slotExportMapToMyNavDeviceUSB)
    MOBILE_SELECT_RECORD(bool, slotExportMapToMyNavPC)
    MOBILE_SELECT_RECORD(void, slotExportMapToGarminGPSDevice)
    MOBILE_SELECT_RECORD(bool, slot_IBEX_Map2Mobile)
    MOBILE_SELECT_RECORD(bool, slot_IBEX_Map2PC)
    MOBILE_SELECT_RECORD(bool, slot_Becker_Map2Mobile)
    MOBILE_SELECT_RECORD(bool, slot_Becker_Map2PC)
    MOBILE_SELECT_RECORD(bool, slotPathToPDA)
    MOBILE_SELECT_RECORD(void, slotExportLinesToVantelDevice)
    MOBILE_SELECT_RECORD(void, slotImportLineFromVantelDevice)
    MOBILE_SELECT_RECORD(void, slotExportLinesToRemovableDrive)
    MOBILE_SELECT_RECORD(void, slotImportLineFromRemovableDrive)
    MOBILE_SELECT_RECORD(void, slotExportLinesToLowranceDevice)
    MOBILE_SELECT_RECORD(void, slotImportLineFromLowranceDevice)
    MOBILE_SELECT_RECORD(void, slotExportLinesToVantelCrossoverDevice)
    MOBILE_SELECT_RECORD(void, slotImportLineFromVantelCrossoverDevice)
    MOBILE_SELECT_RECORD(void, slotExportLinesToMandoDevice)
    MOBILE_SELECT_RECORD(void, slotImportLineFromMandoDevice)
    MOBILE_SELECT_RECORD(void, slotExportTrackToMyNavDevice)
    MOBILE_SELECT_RECORD(void, slotImportTrackFromMyNavDevice)
    MOBILE_SELECT_RECORD(void, slot_IBEX_Export)
    MOBILE_SELECT_RECORD(void, slot_Becker_Export)
    MOBILE_SELECT_RECORD(void, slot_Becker_Import)

    QStringList calls;
};

#undef MOBILE_SELECT_RECORD

// Object names of the buttons in the form, spelled as there. Their order is also the order of the
// list that enabledBrands() returns.
const char* const mobileBrandButtons[]
    = { "buttonIPhone", "buttonPDA", "buttonLowrance", "buttonBecker", "buttonVantel", "buttonIBEX", "buttonAndroid",
          "buttonGPS", "buttonXPlova", "buttonMyNav", "buttonMando", "buttonNAVIBE" };

class MobileSelectTest : public testing::Test {
protected:
    MobileSelectTest()
        : chooser(nullptr, Qt::Dialog)
    {
        chooser.setHost(&mainWindow);
    }

    // Finds a button by its object name. A missing one is reported with its name, but the null
    // pointer is still returned, because the ASSERT macros cannot be used in a function that
    // returns a value. Callers use the result at once, so names in the tables must match the form.
    QAbstractButton* button(const char* name) const
    {
        auto* b = chooser.findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QStackedWidget* pages() const { return chooser.findChild<QStackedWidget*>("stackedWidget"); }
    // The names of the enabled brand buttons.
    QStringList enabledBrands() const
    {
        QStringList names;
        for (const char* name : mobileBrandButtons) {
            if (button(name)->isEnabled())
                names << name;
        }
        return names;
    }

    // Declared before the chooser, so it is built first and destroyed last: the host pointer held
    // by the chooser stays valid for the chooser's whole life.
    RecordingMainWindow mainWindow;
    WinMobileSelect chooser;
};

} // namespace

TEST_F(MobileSelectTest, EveryButtonReachesItsOperation)
{
    const struct {
        const char* button; // null: the slot alone, through the meta-object
        const char* slot; // the brand page's slot that shows the button first
        const char* operation;
    } cases[] = {
        { "buttonIPhone", nullptr, "slot_IPhoneConnect" },
        { "buttonAndroid", nullptr, "slot_AndroidConnect" },
        { "b_Kt2Go_Map2PDA", "slotPDA", "slotExportMapToPDA" },
        { "b_Kt2Go_Map2PC", "slotPDA", "slotKt2GoExportMapToPC" },
        { "b_Kt2Go", "slotPDA", "slotPathToPDA" },
        { "b_Vantel_Map2Mobile", "slotVantel", "slotExportMapToVantelDevice" },
        { "b_Vantel_Map2PC", "slotVantel", "slotVantelExportMapToPC" },
        { "b_Vantel_Export", "slotVantel", "slotExportLinesToVantelDevice" },
        { "b_Vantel_Import", "slotVantel", "slotImportLineFromVantelDevice" },
        { "b_Rutego_Map2PC", "slotRutego", "slotRutegoExportMapToPC" },
        { "b_Rutego_Export", "slotRutego", "slotExportLinesToRemovableDrive" },
        { "b_Rutego_Import", "slotRutego", "slotImportLineFromRemovableDrive" },
        { "b_MyGuide_Map2PC", "slotMyGuide", "slotMyGuideExportMapToPC" },
        { "b_MyGuide_Export", "slotMyGuide", "slotExportLinesToRemovableDrive" },
        { "b_MyGuide_Import", "slotMyGuide", "slotImportLineFromRemovableDrive" },
        { "b_Lowrance_Map2Mobile", "slotLowrance", "slotExportMapToLowranceDevice" },
        { "b_Lowrance_Map2PC", "slotLowrance", "slotLowranceExportMapToPC" },
        { "b_Lowrance_Export", "slotLowrance", "slotExportLinesToLowranceDevice" },
        { "b_Lowrance_Import", "slotLowrance", "slotImportLineFromLowranceDevice" },
        { "b_Xplova_Map2Mobile", "slotXplova", "slotExportMapToVantelCrossoverDevice" },
        { "b_Xplova_Map2PC", "slotXplova", "slotVantelCrossoverExportMapToPC" },
        { "b_Xplova_Export", "slotXplova", "slotExportLinesToVantelCrossoverDevice" },
        { "b_Xplova_Import", "slotXplova", "slotImportLineFromVantelCrossoverDevice" },
        { "b_Mando_Map2Mobile", "slotMando", "slotExportMapToMandoDevice" },
        { "b_Mando_Map2PC", "slotMando", "slotMandoExportMapToPC" },
        { "b_Mando_Export", "slotMando", "slotExportLinesToMandoDevice" },
        { "b_Mando_Import", "slotMando", "slotImportLineFromMandoDevice" },
        { "b_MyNav_Map2Mobile", "slotMyNav", "slotExportMapToMyNavDevice" },
        { "b_MyNav_Map2MobileUSB", "slotMyNav", "slotExportMapToMyNavDeviceUSB" },
        { "b_MyNav_Map2PC", "slotMyNav", "slotExportMapToMyNavPC" },
        { nullptr, "slot_MyNav_Export", "slotExportTrackToMyNavDevice" },
        { nullptr, "slot_MyNav_Import", "slotImportTrackFromMyNavDevice" },
        { "b_IBEX_Map2Mobile", "slotIBEX", "slot_IBEX_Map2Mobile" },
        { "b_IBEX_Map2PC", "slotIBEX", "slot_IBEX_Map2PC" },
        { "b_IBEX_Export", "slotIBEX", "slot_IBEX_Export" },
        { "b_Becker_Map2Mobile", "slotBecker", "slot_Becker_Map2Mobile" },
        { "b_Becker_Map2PC", "slotBecker", "slot_Becker_Map2PC" },
        { "b_Becker_Export", "slotBecker", "slot_Becker_Export" },
        { "b_Becker_Import", "slotBecker", "slot_Becker_Import" },
    };
    for (const auto& c : cases) {
        // The case before has left its brand page open and the window hidden; without the reset
        // the next brand's button could be greyed out.
        chooser.resetToStart();
        chooser.show();
        // Cleared after the reset and the show, so the list holds only what this case's slot and
        // button cause.
        mainWindow.calls.clear();
        if (c.slot) {
            // Called by name, which returns false when the chooser has no such slot, so a misspelt
            // row fails here and not at a later check.
            ASSERT_TRUE(QMetaObject::invokeMethod(&chooser, c.slot)) << c.slot;
        }
        if (c.button) {
            // click() does nothing on a disabled button; checking first names that cause instead
            // of leaving only an empty call list.
            ASSERT_TRUE(button(c.button)->isEnabled()) << c.button;
            button(c.button)->click();
        }
        EXPECT_FALSE(chooser.isVisible()) << c.operation;
        // Compares the whole list, so a second or a foreign operation fails too. The main window's
        // button must be unchecked before the operation starts. For b_Kt2Go the list is "AMobile
        // 0", "slotPathToPDA".
        EXPECT_EQ(mainWindow.calls, (QStringList { "AMobile 0", c.operation })) << (c.button ? c.button : c.slot);
    }
}

TEST_F(MobileSelectTest, TheGpsEntriesOpenTheAssistantOnTheirDevice)
{
    const struct {
        const char* page;
        const char* button;
        const char* device;
    } cases[]
        = { { "slotGarminGPS", "b_GPS_AssistentGarmin", "Garmin GPS" }, { nullptr, "buttonNAVIBE", "Navibe GPS" } };
    for (const auto& c : cases) {
        chooser.resetToStart();
        chooser.show();
        mainWindow.calls.clear();
        // The Navibe button is on the start view and acts at once, so its row has no page to open
        // first.
        if (c.page)
            QMetaObject::invokeMethod(&chooser, c.page);
        button(c.button)->click();
        EXPECT_FALSE(chooser.isVisible());
        // The device has to be selected before slotGPS opens the assistant, hence the fixed order
        // of three calls.
        EXPECT_EQ(mainWindow.calls,
            (QStringList { "AMobile 0", QStringLiteral("selectGpsDeviceType ") + c.device, "slotGPS 1" }));
    }
    // Without a product that has the Garmin map export, its button is greyed out.
    chooser.resetToStart();
    EXPECT_FALSE(button("b_Garmin_Map2Mobile")->isEnabled());
    EXPECT_TRUE(button("b_GPS_AssistentGarmin")->isEnabled());
}

TEST_F(MobileSelectTest, BrandPagesGreyOutTheOtherBrandsAndZurueckGoesBack)
{
    QStringList all;
    for (const char* name : mobileBrandButtons)
        all << name;
    EXPECT_TRUE(chooser.isAtStart());
    // The chooser has not been shown yet, so isVisible() would be false for any child; isHidden()
    // tells whether the pages themselves were hidden.
    EXPECT_TRUE(pages()->isHidden());
    EXPECT_EQ(enabledBrands(), all);
    EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Mobile Geräte & GPS"));
    EXPECT_EQ(button("buttonPDA")->iconSize(), QSize(120, 168));
    EXPECT_TRUE(button("buttonPDA")->text().isEmpty());

    // The iPhone, Android and Navibe buttons have no row because they start an action instead of
    // opening a page. Page 2 has no brand button and is checked after the loop.
    const struct {
        const char* brand;
        int page;
        QStringList enabled;
    } cases[] = {
        { "buttonPDA", 0, { "buttonPDA" } },
        { "buttonVantel", 1, { "buttonVantel" } },
        { "buttonLowrance", 4, { "buttonLowrance" } },
        { "buttonXPlova", 5, { "buttonXPlova" } },
        { "buttonMando", 6, { "buttonMando" } },
        { "buttonGPS", 7, { "buttonGPS" } },
        { "buttonMyNav", 8, { "buttonMyNav" } },
        { "buttonBecker", 9, { "buttonBecker" } },
        { "buttonIBEX", 10, { "buttonIBEX" } },
    };
    chooser.show();
    for (const auto& c : cases) {
        button(c.brand)->click();
        // Clicking the chosen brand again shows the same page.
        button(c.brand)->click();
        EXPECT_FALSE(chooser.isAtStart());
        EXPECT_FALSE(pages()->isHidden());
        EXPECT_EQ(pages()->currentIndex(), c.page) << c.brand;
        EXPECT_EQ(enabledBrands(), c.enabled) << c.brand;
        // Derives the caption's name from the button's: "buttonPDA" gives "label_PDA". The second
        // replacement is for "buttonXPlova", whose label is spelled "label_Xplova".
        const auto* caption
            = chooser.findChild<QLabel*>(QString(c.brand).replace("button", "label_").replace("XPlova", "Xplova"));
        ASSERT_NE(caption, nullptr) << c.brand;
        EXPECT_TRUE(caption->isEnabled()) << c.brand;

        // "Zurück" on a brand page: back to the start view, the window stays open.
        mainWindow.calls.clear();
        // The same button has two roles: on a brand page it only goes back and tells the main
        // window nothing, on the start view it closes the chooser.
        button("buttonClose")->click();
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_TRUE(chooser.isAtStart());
        EXPECT_TRUE(pages()->isHidden());
        EXPECT_EQ(enabledBrands(), all);
        EXPECT_TRUE(mainWindow.calls.isEmpty());
    }
    // The pages without a brand button grey out every brand.
    QMetaObject::invokeMethod(&chooser, "slotRutego");
    EXPECT_EQ(pages()->currentIndex(), 2);
    EXPECT_TRUE(enabledBrands().isEmpty());

    // "Zurück" on the start view closes it.
    button("buttonClose")->click();
    // The first click left the Rutego page, this one closes the window. The list was last cleared
    // inside the loop, so the single "AMobile 0" below also shows that the first click reported
    // nothing.
    button("buttonClose")->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(mainWindow.calls, QStringList { "AMobile 0" });
}

TEST_F(MobileSelectTest, ShowingAndClosingAreReported)
{
    QList<bool> reports;
    // The handlers write to a local list through a reference, while the chooser lives longer than
    // the test body, so neither signal may be sent after the body has ended.
    QObject::connect(&chooser, &WinMobileSelect::sigShow, [&reports](bool shown) { reports << shown; });
    QObject::connect(&chooser, &WinMobileSelect::sigClose, [&reports](bool shown) { reports << shown; });
    chooser.show();
    chooser.close();
    // Each signal comes once and carries the new state itself: true from sigShow, false from
    // sigClose.
    EXPECT_EQ(reports, (QList<bool> { true, false }));
    EXPECT_FALSE(chooser.isVisible());

    // The form part answers by its class name.
    EXPECT_EQ(
        chooser.qt_metacast("Ui_GUI_MobileSelect"), static_cast<void*>(static_cast<Ui_GUI_MobileSelect*>(&chooser)));

    // Without a main window the actions only hide the chooser.
    WinMobileSelect alone(nullptr, Qt::Dialog);
    alone.show();
    alone.slot_Kt2Go_Map2PC();
    // The first action has already hidden the window, so this one also checks that an action on a
    // hidden chooser without a host does no harm.
    alone.slot_GPS_Assistent_Navibe();
    EXPECT_FALSE(alone.isVisible());
}
