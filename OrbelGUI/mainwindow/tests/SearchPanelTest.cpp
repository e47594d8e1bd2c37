/*
 * Drives a WinSearchV5 with a scripted engine in place of a real search and a recording host in
 * place of the main window. A case types into the panel's fields and calls a slot, then hands in
 * an answer under the request id the engine gave out, or it plants rows in the result list itself.
 * What happened is read from the engine's recorded queries, the panel's widgets and the host's
 * call texts. Markers, objects, undo steps and configuration live in process-wide instances, so
 * cases compare object counts with the state they found and take their objects back by undo.
 */
#include "MainWindowTestSupport.h"
#include "ScriptedEngines.h"

#include "OrbelGUI/mainwindow/SearchPanelHost.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemSearchResultV5.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/windows/WinCoordinateWidget.h"
#include "views/SearchMarkers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace search_panel_test {

using namespace mainwindowtest;

namespace {

// Records what the panel asks of the main window and the views.
class RecordingSearchHost : public SearchPanelHost {
public:
    // Both answers come from the one flag page2D, so exactly one view is in front at a time.
    bool is2DPageCurrent() const override { return page2D; }
    bool is3DPageCurrent() const override { return !page2D; }
    void setSearchMarkerVisible(bool visible) override { calls << (visible ? "marker on" : "marker off"); }
    BBox2D visibleMapArea() const override { return area; }
    // Counted apart from calls, so a case can compare the whole call list without knowing how
    // often the map was redrawn.
    void refresh2D() override { ++refreshes; }
    void zoom2DToRectangle(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("rect %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    // The numbers are written in the default format of arg(), the same as in at2D(), so expected
    // and recorded texts can be compared as strings.
    void zoom2DAroundPosition(const P2D& p) override { calls << QStringLiteral("2D %1 %2").arg(p.x).arg(p.y); }
    // The prefix tells which view was moved; the height is left out of the text.
    void look3DAtPosition(const P3D& p) override { calls << QStringLiteral("3D %1 %2").arg(p.x).arg(p.y); }
    // A routing line handed to the planner, as the object window makes one.
    void createRoutingPath() override
    {
        calls << "routing path";
        // The host keeps the line alive, because the planner gets a bare pointer to it and goes on
        // writing the route into it.
        routingPaths.push_back(std::make_unique<Path>(7));
        RoutingEngine::instance()->editPath(routingPaths.back().get());
    }

    bool page2D = true;
    std::vector<std::unique_ptr<Path>> routingPaths;
    // Four different numbers, so a mix-up of x and y or of the two corners shows in the query that
    // carries the area.
    BBox2D area { P2D(100, 200), P2D(300, 400) };
    int refreshes = 0;
    // One list for markers, zooms and the routing line, in the order of the calls; a case clears
    // it before the part it wants to check.
    QStringList calls;
};

// Expected positions go through the same CoordManager as the program's, so the cases hold no fixed
// map numbers that depend on the zone settings. Longitude is x, latitude is y.
P2D mapOf(double longitude, double latitude)
{
    P2D map;
    CoordManager::instance()->geoToMap(P2D(longitude, latitude), map);
    return map;
}

// The text RecordingSearchHost logs for a 2D zoom to this geographic position.
QString at2D(double longitude, double latitude)
{
    const P2D map = mapOf(longitude, latitude);
    return QStringLiteral("2D %1 %2").arg(map.x).arg(map.y);
}

// The order of the members matters. The product is set and the engine installed before the panel
// is built, since its constructor already fills the history box and the start coordinates.
// Destruction runs backwards: the panel goes first and leaves its parent page, which then does not
// delete it a second time, and the engine is uninstalled last.
struct SearchPanel : ::testing::Test {
    // The history rows of each case are its own (the product code names the case).
    UserDatabase* db = [] {
        UserDatabase* d = database();
        // The fixture is built while its test is running, so current_test_info() is set here and
        // gives a different product name for each case.
        d->setProduct(product(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QtUndoStack::instance(1);
        return d;
    }();
    ScriptedSearch engine;
    QWidget page;
    // Kept as a plain pointer to read the recorded calls; the fixture must not delete it.
    RecordingSearchHost* host = new RecordingSearchHost; // the panel's
    WinSearchV5 panel { &page, host };

    // Appends a result row as a finished search would leave it, without a request. The cases use
    // kind 1 for places, 2 for POIs and 3 for streets; a street row with a house number, such as
    // 12, is treated as a house, while the default -1 leaves it a street. The list owns the row,
    // so the pointer is dead after lvSearchResult->clear().
    TreeWidgetItemSearchResultV5* row(
        int kind, const QStringList& texts, double longitude, double latitude, int id = 1, int houseNumber = -1)
    {
        panel.lvSearchResult->setColumnCount(4);
        auto* r = new TreeWidgetItemSearchResultV5(panel.lvSearchResult);
        for (int i = 0; i < texts.size(); ++i)
            r->setText(i, texts[i]);
        r->kind = kind;
        r->longitude = longitude;
        r->latitude = latitude;
        r->id = id;
        r->houseNumber = houseNumber;
        return r;
    }
    // Undoes the objects a case made.
    void undo(int steps)
    {
        for (int i = 0; i < steps; ++i)
            QtUndoStack::instance()->undo();
    }
};

// The same slot starts a search and, while one is running, cancels it, so each round calls it
// twice and ends with an idle panel. A place beside a street field of three blanks is asked as
// StreetInCity, not as City.
TEST_F(SearchPanel, AddressFieldsChooseTheRequestKind)
{
    struct Case {
        const char* place;
        const char* street;
        int kind;
    };
    for (const Case& c :
        { Case { "Musterstadt", "", SearchEngineV5::City }, Case { "", "Hauptstraße 3", SearchEngineV5::Street },
            Case { "72000 Musterstadt", "   ", SearchEngineV5::StreetInCity } }) {
        panel.leCityName->setText(QString::fromUtf8(c.place));
        panel.leStreetname->setText(QString::fromUtf8(c.street));
        panel.slotSearchHouse();
        // Must stop the case on failure: without a running search the second slot call below would
        // start one instead of cancelling.
        ASSERT_TRUE(panel.isBusy()) << c.place << c.street;
        // Typing into the fields has recorded type-ahead requests too, so the search is the last
        // entry, not the first.
        EXPECT_EQ(engine.kinds.back(), c.kind) << c.place << c.street;
        EXPECT_EQ(panel.pbSearchHouses->text(), QStringLiteral("Abbrechen"));
        EXPECT_FALSE(panel.leCityName->isEnabled());
        // workerBusy is false, so the engine's cancel() returns true and the panel is free at
        // once, without waiting for an answer.
        panel.slotSearchHouse(); // cancels before the worker began
        EXPECT_FALSE(panel.isBusy());
        EXPECT_EQ(panel.pbSearchHouses->text(), QStringLiteral("Suchen"));
        EXPECT_TRUE(panel.leCityName->isEnabled());
        ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
        EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Die Suche wurde abgebrochen!"));
        // Without the selectable flag the message row cannot be selected, and so cannot be marked
        // on the map or turned into an object.
        EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->flags(), Qt::ItemIsEnabled);
    }
}

// The engines read typed texts as 8-bit Latin-1, the form of the tables' name keys: a name with an
// umlaut or ß reaches them so, from every field, the type-ahead fields included.
TEST_F(SearchPanel, TypedTextsReachTheEnginesAsLatin1)
{
    // setText() alone is enough to send a request, no slot call is needed; that is why a query is
    // already there in the next line.
    panel.leCityName->setText(QString::fromUtf8("Müllheim")); // type-ahead of the place
    ASSERT_FALSE(engine.queries.empty());
    EXPECT_EQ(engine.queries.back().placeText, QByteArray("M\xFCllheim"));
    panel.leStreetname->setText(QString::fromUtf8("Hauptstraße 5")); // type-ahead of the street
    // ß is written in octal, which ends after three digits. A hexadecimal escape would also
    // swallow the following e, as it is a hexadecimal digit; the same holds for the b after \334
    // below. After \xFC comes an l, which ends the escape.
    EXPECT_EQ(engine.queries.back().streetText, QByteArray("Hauptstra\337e 5"));
    panel.popup()->hide();
    panel.slotSearchHouse();
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::StreetInCity);
    EXPECT_EQ(engine.queries.back().placeText, QByteArray("M\xFCllheim"));
    EXPECT_EQ(engine.queries.back().streetText, QByteArray("Hauptstra\337e 5"));
    panel.slotSearchHouse(); // cancels

    panel.leSearchCity->setText(QString::fromUtf8("Überlingen"));
    panel.leSearchText->setText(QString::fromUtf8("Café"));
    panel.popup()->hide();
    panel.slotSearchCity();
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::Poi);
    EXPECT_EQ(engine.queries.back().placeText, QByteArray("\334berlingen"));
    EXPECT_EQ(engine.queries.back().poiText, QByteArray("Caf\xE9"));
    panel.slotSearchCity();
}

TEST_F(SearchPanel, PlaceAnswersFillTheListAndStaleOnesAreDropped)
{
    panel.leCityName->setText(QStringLiteral("Dresden"));
    // The id of the type-ahead request, which the search started next replaces as the panel's
    // current one.
    const std::int32_t typeAhead = panel.currentRequest();
    panel.slotSearchHouse();
    const std::int32_t search = engine.last;
    ASSERT_NE(search, typeAhead);

    auto stale = std::make_shared<CitySearchResult>();
    stale->entries.push_back({ 9, "Falsch", 1, 0, 0 });
    // The event arrives before answer() returns, because it processes the posted events itself.
    // Its id is no longer the current one, so the panel must stay busy and the list empty.
    engine.answer(typeAhead, stale, SearchEngineV5::City);
    EXPECT_TRUE(panel.isBusy());
    EXPECT_EQ(panel.lvSearchResult->topLevelItemCount(), 0);

    auto places = std::make_shared<CitySearchResult>();
    places->entries.push_back({ 2, "Dresden", 1067, 13.7, 51.05 });
    places->entries.push_back({ 1, "Altstadt", 0, 13.6, 51.0 });
    engine.answer(search, places, SearchEngineV5::City);
    EXPECT_FALSE(panel.isBusy());
    EXPECT_EQ(panel.lbResultcount->text(), QStringLiteral("2 Treffer:"));
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 2);
    // The rows do not keep the order of the answer: Altstadt was handed in second and stands
    // first. Its postal code 0 means none and is shown as empty text, while 1067 is filled up to
    // 01067.
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(1)->text(0), QStringLiteral("01067"));
    EXPECT_FALSE(panel.actionPfad_erstellen->isVisible());
}

// Four-digit postal codes lost their leading zero: it comes back where the product's codes have more
// digits (PLZLEN of the feature configuration).
TEST_F(SearchPanel, PlacePostalCodesFollowTheProductsPostalCodeLength)
{
    TempFolder folder("plzlen");
    struct Case {
        const char* length;
        const char* shown;
    };
    // With length 4 the number 1067 is already complete and stays as it is; with length 5 one zero
    // is put in front. The round with 5 comes last, so the process-wide FeatureManager is left
    // with the length under which the other cases expect 01067.
    for (const Case& c : { Case { "4", "1067" }, Case { "5", "01067" } }) {
        const std::string config = folder.file("features.cfg");
        FILE* file = std::fopen(config.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "PLZLEN\n%s\n", c.length);
        std::fclose(file);
        ASSERT_TRUE(FeatureManager::instance()->readConfig(config.c_str()));
        panel.leCityName->setText(QStringLiteral("Dresden"));
        panel.slotSearchHouse();
        auto places = std::make_shared<CitySearchResult>();
        places->entries.push_back({ 2, "Dresden", 1067, 13.7, 51.05 });
        engine.answer(engine.last, places, SearchEngineV5::City);
        // Still one row in the second round: a new answer replaces the rows of the previous one.
        ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
        EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QString::fromLatin1(c.shown)) << c.length;
    }
}

TEST_F(SearchPanel, StreetAndPoiAnswersPadFourDigitPostalCodes)
{
    panel.leStreetname->setText(QStringLiteral("Hauptstraße 12"));
    panel.slotSearchHouse();
    auto streets = std::make_shared<searchv5::StreetSearchResult>();
    searchv5::StreetSearchEntry street;
    street.streetName = QStringLiteral("Hauptstraße").toLatin1(); // the tables' 8-bit text
    street.houseNumbers = "12";
    street.placeName = "Dresden";
    // Here the postal code is text, not a number as in the place answers, and still has to be
    // padded to 01067 in the second column.
    street.postalCode = "1067";
    street.houseNumber = 12;
    streets->entries.push_back(street);
    engine.answer(engine.last, streets, SearchEngineV5::Street);
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Hauptstraße 12"));
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(1), QStringLiteral("01067 Dresden"));

    // No POI text has been typed and no category chosen; the search is sent all the same.
    panel.slotSearchCity();
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::Poi);
    engine.answer(engine.last, std::make_shared<searchv5::PoiSearchResult>(), SearchEngineV5::Poi);
    // An empty answer leaves one row with a message, so a row count of 1 does not mean one hit.
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Es wurden keine Einträge gefunden!"));
    EXPECT_EQ(panel.pbSearchCity->text(), QStringLiteral("Suchen"));
}

// Covers the second way a cancel can end. The engine's cancel() returns false, so the request is
// still in work: the button stays disabled until the answer comes back with its aborted flag, and
// then the panel shows the same message as after an immediate cancel.
TEST_F(SearchPanel, ACancelWhileTheWorkerIsBusyWaitsForTheAbortedAnswer)
{
    panel.cbAddress2D->setChecked(true);
    panel.slotSearchHouse();
    // Both address fields are empty here, and the request kind is then City.
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::City);
    EXPECT_TRUE(engine.queries.back().inArea);
    engine.workerBusy = true;
    panel.slotSearchHouse();
    EXPECT_FALSE(panel.pbSearchHouses->isEnabled());
    auto aborted = std::make_shared<CitySearchResult>();
    aborted->aborted = true;
    engine.answer(engine.last, aborted, SearchEngineV5::City);
    EXPECT_TRUE(panel.pbSearchHouses->isEnabled());
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Die Suche wurde abgebrochen!"));
}

TEST_F(SearchPanel, ConstructionWiresTheMenuTheStartViewAndTheMarker)
{
    QStringList items;
    for (QAction* action : panel.resultMenu()->actions())
        items << action->text();
    EXPECT_EQ(items,
        QStringList({ "Textpunkt erstellen", "Linie erstellen", "Markierte Positionen auf Karte anzeigen",
            "Startpunkt für Route", "Zwischenpunkt für Route", "Endpunkt für Route" }));
    P2D start;
    // The start eye is a scene position, while the coordinate widget shows geographic degrees,
    // hence the conversion before comparing.
    const P3D& eye = ConfigManager::instance()->startEye;
    CoordManager::instance()->sceneToGeo(P2D(eye.x, eye.y), start);
    EXPECT_DOUBLE_EQ(panel.coordWidget->longitude(), start.x);
    EXPECT_DOUBLE_EQ(panel.coordWidget->latitude(), start.y);
    ASSERT_EQ(panel.cbLastResults->count(), 1); // the empty item of a product without history
    EXPECT_EQ(panel.cbPOIKategorie->count(), 0); // no category tree without feature data

    // Starting a search hides the marker and, restricted, sends the shown map area.
    panel.cbAddress2D->setChecked(true);
    panel.slotSearchHouse();
    EXPECT_EQ(host->calls, QStringList({ "marker off" }));
    // 100 and 400 are the lower x and the upper y of the area RecordingSearchHost reports as
    // visible.
    EXPECT_EQ(engine.queries.back().area.min.x, 100);
    EXPECT_EQ(engine.queries.back().area.max.y, 400);
    panel.slotShowMarker(true);
    EXPECT_EQ(host->calls.last(), QStringLiteral("marker on"));
}

// Root "POI" (kind 6) > groups (kind 6) > categories (kind 1).
TEST_F(SearchPanel, TheCategoryFilterTakesTheSelectedCategoryOrAllBelowTheSelectedGroup)
{
    QTreeWidget* tree = panel.categoryTree();
    auto* root = new TreeWidgetItemVectorElement(tree, 0);
    root->kind = 6;
    auto* food = new TreeWidgetItemVectorElement(root, 0);
    food->kind = 6;
    auto* leisure = new TreeWidgetItemVectorElement(root, 0);
    leisure->kind = 6;
    std::map<int, TreeWidgetItemVectorElement*> categories;
    // Two groups with different numbers of categories, so a filter that took the whole tree, or
    // just one child, would give a different list of ids.
    for (auto [group, id] : { std::pair { food, 7 }, { food, 12 }, { leisure, 30 } }) {
        categories[id] = new TreeWidgetItemVectorElement(group, 0);
        categories[id]->kind = 1;
        categories[id]->poiCategoryId = id;
    }
    struct Case {
        QTreeWidgetItem* selected;
        const char* ids;
    };
    // The root collects through two levels to 7,12,30, the food group gives its own 7,12 and a
    // category gives itself. With nothing selected the text is empty, which is no restriction by
    // category.
    for (const Case& c :
        { Case { root, "7,12,30" }, Case { food, "7,12" }, Case { categories[30], "30" }, Case { nullptr, "" } }) {
        tree->clearSelection();
        if (c.selected)
            c.selected->setSelected(true);
        EXPECT_EQ(panel.selectedCategoryIds(), QString::fromLatin1(c.ids));
    }
    food->setSelected(true);
    panel.leSearchText->setText(QStringLiteral("Bäcker"));
    panel.slotSearchCity();
    EXPECT_EQ(engine.queries.back().categories, QByteArray("7,12"));
    EXPECT_EQ(engine.queries.back().poiText, QStringLiteral("Bäcker").toLatin1());
}

// The popup hides when the focus goes from a search field to a widget that is neither the popup's
// own nor the field it serves. It stays when the focus comes from nowhere or from the popup
// itself, enters the popup, or arrives at the served place field.
TEST_F(SearchPanel, TheCandidatePopupHidesWhenTheFocusLeavesItsFields)
{
    struct Case {
        QWidget* old;
        QWidget* now;
        bool stays;
    };
    WinFastSearchPopup* popup = panel.popup();
    // The first widget inside the popup, or the popup itself if it has none, so the case never
    // works with a null pointer.
    QWidget* inside = popup->findChildren<QWidget*>().value(0, popup);
    panel.leCityName->setText(QStringLiteral("Dr")); // the popup serves the place field
    for (const Case& c : { Case { panel.leCityName, panel.leSearchText, false },
             Case { panel.leCityName, inside, true }, Case { nullptr, panel.leSearchText, true },
             Case { popup, panel.leSearchText, true }, Case { panel.leSearchText, panel.leCityName, true },
             Case { panel.leSearchText, panel.cbLastResults, false } }) {
        // An earlier round may have hidden it, so each round starts from a visible popup.
        popup->show();
        // Called directly with the two widgets, so the result does not depend on whether the
        // test's window can get the real keyboard focus.
        panel.slotFocusChanged(c.old, c.now);
        EXPECT_EQ(popup->isVisible(), c.stays) << (c.old ? c.old->objectName().toStdString() : "null") << " -> "
                                               << (c.now ? c.now->objectName().toStdString() : "null");
    }
    popup->hide();
}

// Selected rows are sorted into four marker lists: places, streets, houses and POIs. A kind 3 row
// goes to the houses if it has a house number and to the streets with its shape if not.
TEST_F(SearchPanel, TheSelectionIsMarkedByKind)
{
    StreetShape line;
    line.addPoint(P2D(10, 20));
    line.addPoint(P2D(30, 40));
    row(1, { "01067", "Dresden Löbtau" }, 13.7, 51.05, 4)->setSelected(true);
    TreeWidgetItemSearchResultV5* street = row(3, { "Hauptstraße", "01067 Dresden" }, 13.71, 51.04, 5);
    // Set before the row is selected, because the change of the selection is what hands the rows
    // to the markers.
    street->shape = line;
    street->setSelected(true);
    row(3, { "Hauptstraße 12", "01067 Dresden" }, 13.72, 51.06, 5, 12)->setSelected(true);
    row(2, { "01067 Dresden", "Café Müller", "Café" }, 13.73, 51.07, 6)->setSelected(true);
    row(1, { "04109", "Leipzig" }, 12.3, 51.3, 7); // not selected
    SearchMarkers* marks = SearchMarkers::instance();
    ASSERT_EQ(marks->markedResults().size(), 1u);
    EXPECT_EQ(marks->markedResults()[0].name, std::string("Dresden Löbtau")); // UTF-8
    // The postal code text 01067 read as a number, so the leading zero is gone.
    EXPECT_EQ(marks->markedResults()[0].number, 1067);
    ASSERT_EQ(marks->streetResults().size(), 1u);
    EXPECT_EQ(QString::fromUtf8(marks->streetResults()[0].name.c_str()), QStringLiteral("01067 Dresden Hauptstraße"));
    EXPECT_EQ(marks->streetResults()[0].shape.getPointCount(), 2);
    ASSERT_EQ(marks->houseResults().size(), 1u);
    // Stays 0 although the row has house number 12; the number appears in the marker's name
    // instead. The name is the second column followed by the first.
    EXPECT_EQ(marks->houseResults()[0].number, 0);
    EXPECT_EQ(QString::fromUtf8(marks->houseResults()[0].name.c_str()), QStringLiteral("01067 Dresden Hauptstraße 12"));
    ASSERT_EQ(marks->featureResults().size(), 1u);
    EXPECT_STREQ(marks->featureResults()[0].name, "Café Müller");
    EXPECT_GT(host->refreshes, 0);

    panel.lvSearchResult->clearSelection();
    EXPECT_TRUE(marks->markedResults().empty());
    EXPECT_TRUE(marks->featureResults().empty());
}

// Showing several rows zooms to their common box and leaves the history alone; showing one row
// zooms to its position and adds it to the history, unless the same street and house number is
// already there.
TEST_F(SearchPanel, ShowingSeveralRowsZoomsToThemAndShowingOneRemembersIt)
{
    row(1, { "01067", "Dresden" }, 13.70, 51.05, 1)->setSelected(true);
    row(1, { "01069", "Dresden Süd" }, 13.75, 51.00, 2)->setSelected(true);
    row(2, { "01067 Dresden", "Zwinger", "Museum" }, 13.73, 51.06, 3)->setSelected(true);
    panel.slotShowResult();
    // The corners come from different rows: the lowest latitude 51.00 from the second and the
    // highest, 51.06, from the third. The host takes whole numbers, so the expected values are cut
    // off by the same cast.
    const P2D low = mapOf(13.70, 51.00), high = mapOf(13.75, 51.06);
    EXPECT_EQ(host->calls,
        QStringList({ QStringLiteral("rect %1 %2 %3 %4")
                          .arg(static_cast<int>(low.x))
                          .arg(static_cast<int>(low.y))
                          .arg(static_cast<int>(high.x))
                          .arg(static_cast<int>(high.y)) }));
    EXPECT_TRUE(panel.searchHistory().empty());
    EXPECT_EQ(SearchMarkers::instance()->markedResults().size(), 2u);

    // One street asked with house number 12: remembered once per street and house number.
    panel.lvSearchResult->clear();
    host->calls.clear();
    TreeWidgetItemSearchResultV5* house = row(3, { "Hauptstraße 12", "01067 Dresden" }, 13.72, 51.06, 5, 12);
    house->setSelected(true);
    panel.slotShowResult();
    panel.slotShowResult();
    // Both calls move the map, though the second adds no entry to the history.
    EXPECT_EQ(host->calls, QStringList({ at2D(13.72, 51.06), at2D(13.72, 51.06) }));
    // The row's text still says 12; the new number alone makes it a different entry. The double
    // click takes the same way into the history as slotShowResult().
    house->houseNumber = 14;
    panel.slotResultDoubleClicked(house, 0);
    panel.lvSearchResult->clearSelection();
    TreeWidgetItemSearchResultV5* poi = row(2, { "01067 Dresden", "Zwinger", "Museum", "" }, 13.73, 51.06, 3);
    poi->setSelected(true);
    panel.slotShowResult();
    ASSERT_EQ(panel.searchHistory().size(), 3u);
    EXPECT_EQ(panel.searchHistory()[0]->name, QStringLiteral("Hauptstraße 12 01067 Dresden -  "));
    EXPECT_EQ(panel.searchHistory()[0]->houseNr, 12);
    EXPECT_EQ(panel.searchHistory()[1]->houseNr, 14);
    EXPECT_EQ(panel.searchHistory()[2]->name, QStringLiteral(" Zwinger")); // a POI's begins with a blank
    // The empty item stays in front of the three entries, so item i of the box belongs to entry i
    // - 1 of the history.
    EXPECT_EQ(panel.cbLastResults->count(), 4);
    EXPECT_EQ(panel.cbLastResults->itemText(3), QStringLiteral(" Zwinger"));
    for (const auto& entry : panel.searchHistory())
        EXPECT_GT(entry->id, 0) << "stored in the user database";

    // The next refresh (a product switch) reads them back newest first; the box shows an entry
    // where it is asked for.
    panel.slotSwitchProduct();
    ASSERT_EQ(panel.searchHistory().size(), 3u);
    EXPECT_EQ(panel.searchHistory()[0]->name, QStringLiteral(" Zwinger"));
    host->calls.clear();
    // Item 0 is the empty one and moves nothing. Item 1 is the newest entry, the Zwinger, so
    // exactly one zoom is recorded, and showing it from the box adds no fourth entry.
    panel.slotLastResultsActivated(0);
    panel.slotLastResultsActivated(1);
    EXPECT_EQ(host->calls, QStringList({ at2D(13.73, 51.06) }));
    EXPECT_EQ(panel.searchHistory().size(), 3u);
}

TEST_F(SearchPanel, WithThe3DViewInFrontShowingARowMovesTheCamera)
{
    host->page2D = false;
    row(1, { "01067", "Dresden" }, 13.70, 51.05, 1)->setSelected(true);
    panel.slotShowResult();
    ASSERT_EQ(host->calls.size(), 1);
    EXPECT_TRUE(host->calls[0].startsWith(QStringLiteral("3D "))) << host->calls[0].toStdString();
}

TEST_F(SearchPanel, TextPointsAndLinesAreEachOneUndoStep)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    QtUndoStack* undo = QtUndoStack::instance();
    // The object manager and the undo stack are shared by the process and may already hold
    // something, so all checks below count from these two values.
    const int before = objects->topLevelCount();
    const int steps = undo->count();

    // "Anzeigen" on the coordinates page with the marker box checked.
    panel.SearchBoxes->setCurrentIndex(2);
    panel.cbCoordMarker->setChecked(true);
    panel.coordWidget->setCoordinates(13.7373, 51.0504);
    panel.slotShowCoord();
    ASSERT_EQ(objects->topLevelCount(), before + 1);
    // New objects are appended at the top level, so the first one made here has the old count as
    // its index.
    auto* point = dynamic_cast<POI*>(objects->topLevelAt(before));
    ASSERT_NE(point, nullptr);
    const QString label = QStringLiteral("(") + panel.coordWidget->firstCoordinateText() + QStringLiteral("/")
        + panel.coordWidget->secondCoordinateText() + QStringLiteral(")");
    EXPECT_EQ(point->name(), label);
    bool ok = false;
    EXPECT_EQ(point->text(0, ok), label);
    EXPECT_EQ(point->drawType2D(), 1);
    // Geographic -> map -> scene and back with the process's default zones: close, not exact.
    EXPECT_NEAR(point->geoPosition().x, 13.7373, 0.01);
    undo->undo();
    EXPECT_EQ(objects->topLevelCount(), before);
    panel.SearchBoxes->setCurrentIndex(0);

    // Three rows, three text points, three steps.
    for (int i = 0; i < 3; ++i)
        row(1, { QStringLiteral("0106%1").arg(i), QStringLiteral("Ort %1").arg(i) }, 13.7 + i * 0.01, 51.0, i)
            ->setSelected(true);
    panel.slotCreatePOI();
    ASSERT_EQ(objects->topLevelCount(), before + 3);
    EXPECT_EQ(objects->topLevelAt(before)->name(), QStringLiteral("01060 Ort 0"));
    EXPECT_EQ(undo->count(), steps + 3); // the undone step above made room
    // Takes back one of the three points, which shows that they were not bundled into a single
    // step.
    undo->undo();
    EXPECT_EQ(objects->topLevelCount(), before + 2);
    undo->undo();
    undo->undo();

    // Lines from the selected street rows; one without a shape gives a line without points.
    panel.lvSearchResult->clear();
    StreetShape line;
    // Map coordinates 100 apart; the number of points, 3, is what the finished line is checked
    // for.
    for (int i = 0; i < 3; ++i)
        line.addPoint(P2D(4500000 + i * 100, 5600000));
    TreeWidgetItemSearchResultV5* street = row(3, { "Alleeweg", "01067 Dresden" }, 13.7, 51.0, 1);
    street->shape = line;
    street->setSelected(true);
    row(3, { "Bergweg", "01067 Dresden" }, 13.7, 51.0, 2)->setSelected(true);
    panel.slotCreatePath();
    ASSERT_EQ(objects->topLevelCount(), before + 2);
    auto* first = dynamic_cast<Path*>(objects->topLevelAt(before));
    auto* second = dynamic_cast<Path*>(objects->topLevelAt(before + 1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), QStringLiteral("01067 Dresden Alleeweg"));
    EXPECT_EQ(first->drawType(), 5);
    EXPECT_EQ(first->pointCount(), 3);
    // The row without a shape is not skipped: it makes an object and an undo step of its own, so
    // two undo calls are needed below.
    EXPECT_EQ(second->pointCount(), 0);
    undo->undo();
    undo->undo();
    EXPECT_EQ(objects->topLevelCount(), before);
}

TEST_F(SearchPanel, RoutePointsComeFromTheCurrentRowNotTheSelection)
{
    // Installed for this case alone; being a local object, it is gone before the fixture's panel
    // and host are destroyed.
    ScriptedPlanner planner;
    ScriptedPrompter prompts;
    QSignalSpy refreshes(&panel, &WinSearchV5::sigNeedRefreshRoutingItems);
    panel.slotSetRouteStart(); // no current row: nothing
    EXPECT_EQ(planner.stopCount(), 0);
    EXPECT_EQ(refreshes.count(), 0);

    TreeWidgetItemSearchResultV5* a = row(1, { "01001", "A" }, 13.0, 51.0, 1);
    TreeWidgetItemSearchResultV5* b = row(1, { "01002", "B" }, 13.2, 51.0, 2);
    TreeWidgetItemSearchResultV5* c = row(1, { "01003", "C" }, 13.1, 51.0, 3);
    panel.lvSearchResult->setCurrentItem(a);
    panel.slotSetRouteStart();
    panel.lvSearchResult->setCurrentItem(b);
    panel.slotSetRouteEnd();
    b->setSelected(true);
    // NoUpdate moves the current row to C and leaves the selection on B. Without it
    // setCurrentItem() would select C as well, and the case could not tell the two apart.
    panel.lvSearchResult->setCurrentItem(c, 0, QItemSelectionModel::NoUpdate);
    // Set just before the third point, so the first two calls bring up no message and exactly one
    // text is expected.
    planner.noRoute = true;
    panel.slotSetRouteBetween();
    ASSERT_EQ(planner.stopCount(), 3);
    // The middle stop has the longitude 13.1 of C, the current row; taking the selected row B
    // would give 13.2.
    EXPECT_NEAR(planner.stopAt(1)->position.x, mapOf(13.1, 51.0).x, 1e-6);
    EXPECT_EQ(refreshes.count(), 3);
    EXPECT_EQ(prompts.texts, QStringList({ "Es wurde keine passende Route gefunden!" }));
    EXPECT_EQ(prompts.titles, QStringList({ "Routing" }));
    // The first point found the planner without a routing line: the host made one, and the route
    // was calculated into it.
    EXPECT_EQ(host->calls.count(QStringLiteral("routing path")), 1);
    ASSERT_NE(planner.routingPath(), nullptr);
    // ScriptedPlanner joins neighbouring stops by straight lines, so three stops give two segments
    // and at least three points.
    EXPECT_GE(planner.routingPath()->pointCount(), 3);
    // Ends the planner's work on the line while the host, which owns it, still exists.
    planner.clearRoute();
    planner.finishEditing();
}

TEST_F(SearchPanel, TheContextMenuOpensOnlyOverACurrentRow)
{
    page.show();
    // sendEvent() delivers at once and does not take ownership, so one event on the stack can
    // serve both calls.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(50, 50));
    QCoreApplication::sendEvent(&panel, &click);
    EXPECT_FALSE(panel.resultMenu()->isVisible());
    // The click position is the same as before; the current row alone makes the difference.
    panel.lvSearchResult->setCurrentItem(row(1, { "01067", "Dresden" }, 13.7, 51.05));
    QCoreApplication::sendEvent(&panel, &click);
    EXPECT_TRUE(panel.resultMenu()->isVisible());
    panel.resultMenu()->hide();
}

} // namespace

} // namespace search_panel_test
