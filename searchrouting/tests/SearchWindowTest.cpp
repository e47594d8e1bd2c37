/*
 * Operates the search window through its own widgets: the tests fill in fields, click buttons,
 * wait for the engine's answer and read back the result list, labels and enabled states. The
 * fixture gives each case fresh search tables, a product of its own in the settings database, a
 * restarted shared engine and a prompter that records messages instead of showing them. Beyond
 * searching, the cases follow a hit into the history, text points and the route, and take the
 * settings through XML and back. Engine, planner, undo stack and object manager are shared by the
 * whole process, so cases reset them or compare with counts taken beforehand.
 */
#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/xml/XML_File.h"
#include "mapdata/db/SingleFileLayer.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/tests/OlderSearchFixture.h"
#include "searchrouting/windows/TreeWidgetItemSearchResult.h"
#include "searchrouting/windows/WinExtSearchWidget.h"
#include "searchrouting/windows/WinSearchOptions.h"
#include "searchrouting/windows/WinSearchV2.h"
#include "testsupport/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <atomic>
#include <cstdlib>

namespace {

using namespace olderSearch;

// Stands in for message boxes: it stores "title: text" and answers OK at once, so a message can be
// checked and does not block the test.
class SearchWindowPrompts : public Prompter {
public:
    QStringList texts;
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        texts << title + QStringLiteral(": ") + text;
        return QMessageBox::Ok;
    }
};

// The settings database in a folder of its own, each case under a product of its own.
UserDatabase* searchWindowDatabase()
{
    // Folder and database are made once, on the first call, and shared by all cases of the
    // process. The environment variable has to be set before the special folders are initialised,
    // so that the settings land in the temporary folder.
    static TempFolder folder("searchwindow");
    static UserDatabase* db = [] {
        ::setenv("VENTORA_APPDATA_DIR", folder.file("appdata").c_str(), 1);
        initSpecialFolders();
        registerSingleFileLayer();
        return UserDatabase::instance();
    }();
    // The test's name plus the current time in milliseconds keeps one case from reading the
    // history of another.
    db->setProduct(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
        + QString::number(QDateTime::currentMSecsSinceEpoch()));
    return db;
}

// The order of the members matters: prompts must exist before its address goes to setPrompter, and
// the previous prompter is kept for the destructor. The window stays empty until the constructor
// body has restarted the engine.
struct SearchWindow : ::testing::Test {
    OlderSearchTables tables;
    UserDatabase* db = searchWindowDatabase();
    SearchWindowPrompts prompts;
    Prompter* previous = setPrompter(&prompts);
    std::unique_ptr<WinSearchV2> window;

    SearchWindow()
    {
        QtUndoStack::instance(1);
        // The engine is shared, so requests and results of an earlier case are dropped before the
        // worker starts again.
        SearchEngine::instance()->reset();
        SearchEngine::instance()->start();
        window = std::make_unique<WinSearchV2>(nullptr);
    }
    ~SearchWindow() override
    {
        // The window goes first, while the engine and the prompter it works with are still in
        // place. The observer is then removed, since one set by a case refers to local variables
        // of that case, and the previous prompter returns before prompts is destroyed.
        window.reset();
        SearchEngine::instance()->setRowObserver(nullptr);
        SearchEngine::instance()->reset();
        setPrompter(previous);
    }
    // Ends when the window itself no longer counts as running, so the list and labels can be read
    // afterwards.
    bool waitForResult()
    {
        return olderSearchWait([this] { return !window->isRunning(); });
    }
    // Takes the top-level rows in the order shown, so comparisons check the sorting too. An
    // information row such as "nothing found" is included like a hit.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < window->lvSearchResult->topLevelItemCount(); ++i)
            texts << window->lvSearchResult->topLevelItem(i)->text(c);
        return texts;
    }
};

} // namespace

// A place search runs with the inputs disabled and lists its hits sorted by postal code, with
// the leading zero of four-digit postal codes back.
TEST_F(SearchWindow, PlaceSearchListsItsHits)
{
    window->leSearchText->setText(QStringLiteral("Dresden"));
    window->cbSearchIn->setCurrentIndex(0); // "Orte"
    window->pbSearchCity->click();
    // Checked directly after the click, before the test waits for anything. While the search runs,
    // the same button serves to cancel it.
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(window->pbSearchCity->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(window->cbSearchIn->isEnabled());
    EXPECT_FALSE(window->SearchBoxes->isItemEnabled(1));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(window->pbSearchCity->text(), QStringLiteral("Suchen"));
    EXPECT_TRUE(window->cbSearchIn->isEnabled());
    EXPECT_TRUE(window->SearchBoxes->isItemEnabled(1));
    EXPECT_EQ(window->lvSearchResult->headerItem()->text(0), QStringLiteral("PLZ"));
    // The tables hold 1067 and 1069; the window shows them with five digits.
    EXPECT_EQ(column(0), QStringList({ "01067", "01067", "01069" }));
    EXPECT_EQ(column(3), QStringList({ "Gemeinde", "Ortsteil", "Gemeinde" }));
    EXPECT_EQ(window->lbResultcount->text(), QStringLiteral("3 Treffer:"));
    EXPECT_EQ(WinSearchV2::resultName(window->lvSearchResult->topLevelItem(0)), QStringLiteral("01067 Dresden"));

    // POIs in all kinds: "ß" is spelled SS and the text upper-cased; nothing found is said so.
    window->cbSearchIn->setCurrentIndex(2);
    window->leSearchText->setText(QStringLiteral("Zwinger"));
    window->pbSearchCity->click();
    ASSERT_TRUE(waitForResult());
    ASSERT_EQ(column(1), QStringList({ "Zwinger" }));
    EXPECT_EQ(column(2), QStringList({ "Dresden" }));
    EXPECT_EQ(column(3), QStringList({ "Museum" }));
    EXPECT_EQ(WinSearchV2::resultName(window->lvSearchResult->topLevelItem(0)), QStringLiteral("Museum Zwinger"));
    window->leSearchText->setText(QStringLiteral("Stra\u00dfe"));
    window->pbSearchCity->click();
    ASSERT_TRUE(waitForResult());
    // The message takes up a row of the list, so the list is not empty although the label counts 0
    // hits. Not being selectable keeps that row apart from real hits.
    EXPECT_EQ(column(0), QStringList({ "Es wurden keine Einträge gefunden!" }));
    EXPECT_FALSE(window->lvSearchResult->topLevelItem(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(window->lbResultcount->text(), QStringLiteral("0 Treffer:"));
}

TEST_F(SearchWindow, PostalCodesAndNamesOfHits)
{
    // A zero is put in front only when exactly one digit is missing: "1067" becomes "01067" for
    // length 5 but stays for length 4, and "801", two digits short, is left alone.
    const struct {
        const char* code;
        int length;
        const char* shown;
    } cases[] = { { "1067", 5, "01067" }, { "1067", 4, "1067" }, { "801", 5, "801" }, { "80331", 5, "80331" } };
    for (const auto& c : cases)
        EXPECT_EQ(WinSearchV2::postalCodeText(QString::fromLatin1(c.code), c.length), QString::fromLatin1(c.shown));
}

// The address search needs a place or a street; it lists segments with their house numbers.
TEST_F(SearchWindow, AddressSearch)
{
    window->SearchBoxes->setCurrentIndex(1);
    // A house number alone is not enough: the window asks for more and starts no search.
    window->leHouseNumber->setText(QStringLiteral("4"));
    window->pbSearchHouses->click();
    EXPECT_FALSE(window->isRunning());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0],
        QStringLiteral(
            "Sucheingabe: Bitte geben Sie mindestens einen Ortsnamen bzw. PLZ oder einen Straßennamen ein!"));

    window->leCity->setText(QStringLiteral("Dresden"));
    window->leStreetname->setText(QStringLiteral("hauptstr."));
    window->pbSearchHouses->click();
    EXPECT_FALSE(window->pbClearHouses->isEnabled());
    ASSERT_TRUE(waitForResult());
    EXPECT_TRUE(window->pbClearHouses->isEnabled());
    EXPECT_EQ(window->lvSearchResult->headerItem()->text(1), QStringLiteral("Haus Nr."));
    // Only the segment with the range 2-10 contains number 4; the one with 11-19 drops out, so a
    // single row remains.
    EXPECT_EQ(column(1), QStringList({ "4" }));
    EXPECT_EQ(column(2), QStringList({ "01067" }));
    const QString name = WinSearchV2::resultName(window->lvSearchResult->topLevelItem(0));
    // The name carries the street as stored, not the typed "hauptstr.", followed by the number and
    // the five-digit code.
    EXPECT_EQ(name, QStringLiteral("Hauptstraße 4 - 01067 Dresden"));

    window->pbClearHouses->click();
    EXPECT_TRUE(window->leCity->text().isEmpty());
    EXPECT_TRUE(window->leHouseNumber->text().isEmpty());
}

// "Abbrechen" disables the button; the cancelled result brings the inputs back and says so.
TEST_F(SearchWindow, CancellingASearch)
{
    std::atomic<bool> reached { false };
    std::atomic<bool> release { false };
    // Holds the worker at a row, so that the search is certain to be still running when the button
    // is clicked a second time.
    SearchEngine::instance()->setRowObserver([&] {
        reached = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    window->cbSearchIn->setCurrentIndex(0);
    window->pbSearchCity->click();
    ASSERT_TRUE(olderSearchWait([&] { return reached.load(); }));
    // The second click only asks for the cancelling. The worker is still held, so the window has
    // to stay in its waiting state until the release lets the result through.
    window->pbSearchCity->click();
    EXPECT_FALSE(window->pbSearchCity->isEnabled());
    EXPECT_FALSE(window->cbSearchIn->isEnabled()) << "still disabled until the result comes";
    release = true;
    // Waits for the button instead of isRunning, because its return is what shows that the
    // cancelled result has arrived.
    ASSERT_TRUE(olderSearchWait([&] { return window->pbSearchCity->isEnabled(); }));
    EXPECT_EQ(column(0), QStringList({ "Die Suche wurde abgebrochen!" }));
    EXPECT_TRUE(window->cbSearchIn->isEnabled());
}

// Shown hits enter the history once per kind, id and house number; the history is the product's.
TEST_F(SearchWindow, HistoryAndTextPoints)
{
    window->cbSearchIn->setCurrentIndex(0);
    window->leSearchText->setText(QStringLiteral("Dresden"));
    window->pbSearchCity->click();
    ASSERT_TRUE(waitForResult());
    QTreeWidgetItem* first = window->lvSearchResult->topLevelItem(0);
    first->setSelected(true);
    // Called twice with the same hit, which may add only one entry. The list then counts 2, as the
    // hit stands at index 1 behind the entry at index 0.
    window->slotResultDoubleClicked(first, 0);
    window->slotResultDoubleClicked(first, 0);
    ASSERT_EQ(window->cbLastResults->count(), 2);
    EXPECT_EQ(window->cbLastResults->itemText(1), QStringLiteral("01067 Dresden"));
    // Reads the list anew, so the entry survives only if it was stored.
    window->refreshResultList();
    EXPECT_EQ(window->cbLastResults->count(), 2) << "stored in the settings database";

    GeoObjectManager* manager = GeoObjectManager::instance();
    // Object manager and undo stack may already hold something, so the test compares differences:
    // three selected hits give three objects and three steps.
    const int before = manager->objectCount();
    for (int i = 0; i < window->lvSearchResult->topLevelItemCount(); ++i)
        window->lvSearchResult->topLevelItem(i)->setSelected(true);
    const int steps = QtUndoStack::instance()->count();
    window->slotCreatePOI();
    EXPECT_EQ(manager->objectCount(), before + 3);
    EXPECT_EQ(QtUndoStack::instance()->count(), steps + 3) << "one undo step per text point";
}

// Route actions take the current row; the information row sets nothing.
TEST_F(SearchWindow, RouteActions)
{
    RoutingEngine* planner = RoutingEngine::instance();
    // The planner is shared, so its route is cleared here and again at the end. The spy is created
    // after this and counts only what the actions below cause.
    planner->clearRoute();
    QSignalSpy refreshed(window.get(), &WinSearchV2::sigNeedRefreshRoutingItems);
    window->cbSearchIn->setCurrentIndex(0);
    window->leSearchText->setText(QStringLiteral("Dresden"));
    window->pbSearchCity->click();
    ASSERT_TRUE(waitForResult());
    window->lvSearchResult->setCurrentItem(window->lvSearchResult->topLevelItem(0));
    // The destination is tried first on purpose: without a start it must leave the route empty.
    window->actionEndeRoute->trigger();
    EXPECT_EQ(planner->stopCount(), 0) << "no destination without a start";
    window->actionStartRoute->trigger();
    // The actions go by the current row, so another one is chosen for the destination. The three
    // signals expected below match the three triggers, including the one that set no stop.
    window->lvSearchResult->setCurrentItem(window->lvSearchResult->topLevelItem(2));
    window->actionEndeRoute->trigger();
    EXPECT_EQ(planner->stopCount(), 2);
    EXPECT_EQ(refreshed.count(), 3);
    planner->clearRoute();
}

// Settings: an element without EventDisplay keeps the start state and the rest is still read.
TEST_F(SearchWindow, SettingsAndPanels)
{
    // The category tree: the group follows its categories; only categories reach the filter.
    QTreeWidget* tree = window->categoryPanel->twPOI;
    // The asserts guard the child accesses that follow: one root, below it a group with two
    // categories.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* group = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(group->childCount(), 2);
    // The empty part and 12, which is not in the tree, are passed over. Only one of the two
    // categories gets checked, so the group is partially checked.
    window->categoryPanel->setCheckedCategories(QStringLiteral("9,,12"));
    EXPECT_EQ(group->checkState(0), Qt::PartiallyChecked);
    // Checking the group checks both categories. The filter then names 7 and 9 and no entry for
    // the group itself.
    group->setCheckState(0, Qt::Checked);
    std::unique_ptr<SearchFilter> filter(window->buildFilter());
    EXPECT_EQ(filter->categoryText(), QStringLiteral("7,9"));
    EXPECT_EQ(filter->resultKind, 0);

    XML_File out;
    ASSERT_TRUE(out.openStringForSaving(QStringLiteral("SETTINGS")));
    // Two elements are written: OLD holds nothing but a radius of 7, while SEARCH gets the full
    // settings of the window with radius 3.
    XML_File older = out.addElement(QStringLiteral("OLD"));
    older.writeInt(QStringLiteral("Radius3DPosition"), 7);
    XML_File saved = out.addElement(QStringLiteral("SEARCH"));
    window->optionsPanel->cbShowIn3D->setChecked(true);
    window->optionsPanel->slRadius->setValue(3);
    window->writeSettings(saved);
    const QString text = out.closeToString();

    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, QStringLiteral("SETTINGS")));
    // Everything saved is changed first, so the checks below can succeed only if reading really
    // restores it. The centre option was never touched before saving and must therefore come back
    // checked.
    window->categoryPanel->setCheckedCategories(QString());
    window->optionsPanel->cbShowIn3D->setChecked(false);
    window->optionsPanel->cbCenterOn2D->setChecked(false);
    XML_File search = in.element(QStringLiteral("SEARCH"));
    EXPECT_TRUE(window->readSettings(search));
    EXPECT_TRUE(window->optionsPanel->cbShowIn3D->isChecked());
    EXPECT_TRUE(window->optionsPanel->cbCenterOn2D->isChecked());
    EXPECT_EQ(window->optionsPanel->slRadius->value(), 3);
    std::unique_ptr<SearchFilter> again(window->buildFilter());
    EXPECT_EQ(again->categoryText(), QStringLiteral("7,9"));

    // Both boxes are set to the opposite of their start state. Reading OLD must turn them back,
    // centre on and 3D off, and still take over the radius of 7.
    window->optionsPanel->cbCenterOn2D->setChecked(false);
    window->optionsPanel->cbShowIn3D->setChecked(true);
    XML_File withoutDisplay = in.element(QStringLiteral("OLD"));
    EXPECT_TRUE(window->readSettings(withoutDisplay));
    EXPECT_TRUE(window->optionsPanel->cbCenterOn2D->isChecked());
    EXPECT_FALSE(window->optionsPanel->cbShowIn3D->isChecked());
    EXPECT_EQ(window->optionsPanel->slRadius->value(), 7);
    EXPECT_EQ(window->optionsPanel->leRadius->text(), QStringLiteral("7"));

    // The radius field and the slider follow each other.
    window->optionsPanel->leRadius->setText(QStringLiteral("25"));
    EXPECT_EQ(window->optionsPanel->slRadius->value(), 25);
    // An emptied field does not stay empty: the slider goes to 1 and writes that value back into
    // the field.
    window->optionsPanel->leRadius->setText(QString());
    EXPECT_EQ(window->optionsPanel->slRadius->value(), 1);
    EXPECT_EQ(window->optionsPanel->leRadius->text(), QStringLiteral("1"));

    // A panel closes by unchecking its button.
    window->show();
    // The button opens the panel, and closing the panel has to uncheck the button again, so that
    // both agree on whether it is open.
    window->tbExtSearch->setChecked(true);
    EXPECT_TRUE(window->categoryPanel->isVisible());
    window->categoryPanel->slotCloseClicked();
    EXPECT_FALSE(window->tbExtSearch->isChecked());
    EXPECT_FALSE(window->categoryPanel->isVisible());
}
