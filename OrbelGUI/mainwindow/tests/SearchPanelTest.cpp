#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A search engine whose answers the test hands in; requests are never started, so a cancel
// always succeeds unless the test says the worker is busy.
class ScriptedEngine : public SearchEngineV5 {
public:
    ScriptedEngine() { install(this); }
    ~ScriptedEngine() override { install(nullptr); }
    bool request(int kind, std::int32_t* id, const SearchQuery& query, std::shared_ptr<void>* answer,
        QObject* receiver) override
    {
        if (*id != 0 && ready.count(*id)) {
            *answer = ready[*id];
            ready.erase(*id);
            return true;
        }
        *id = ++last;
        kinds.push_back(kind);
        queries.push_back(query);
        receivers[*id] = receiver;
        return false;
    }
    bool cancel(std::int32_t id) override
    {
        if (id != 0)
            cancelled.push_back(id);
        return !workerBusy;
    }
    void answer(std::int32_t id, int kind, std::shared_ptr<void> result)
    {
        ready[id] = std::move(result);
        QCoreApplication::postEvent(receivers[id], new SearchEngineEventV5(kind, id));
        QCoreApplication::processEvents();
    }
    bool workerBusy = false;
    std::int32_t last = 0;
    std::vector<int> kinds;
    std::vector<SearchQuery> queries;
    std::vector<std::int32_t> cancelled;
    std::map<std::int32_t, QObject*> receivers;
    std::map<std::int32_t, std::shared_ptr<void>> ready;
};

struct SearchPanel : ::testing::Test {
    ScriptedEngine engine;
    QWidget page;
    WinSearchV5 panel{ &page };
};

TEST_F(SearchPanel, AddressFieldsChooseTheRequestKind)
{
    struct Case {
        const char* place;
        const char* street;
        int kind;
    };
    for (const Case& c : { Case{ "Musterstadt", "", SearchEngineV5::City },
             Case{ "", "Hauptstraße 3", SearchEngineV5::Street },
             Case{ "72000 Musterstadt", "   ", SearchEngineV5::StreetInCity } }) {
        panel.leCityName->setText(QString::fromUtf8(c.place));
        panel.leStreetname->setText(QString::fromUtf8(c.street));
        panel.slotSearchHouse();
        ASSERT_TRUE(panel.isBusy()) << c.place << c.street;
        EXPECT_EQ(engine.kinds.back(), c.kind) << c.place << c.street;
        EXPECT_EQ(panel.pbSearchHouses->text(), QStringLiteral("Abbrechen"));
        EXPECT_FALSE(panel.leCityName->isEnabled());
        panel.slotSearchHouse();  // cancels before the worker began
        EXPECT_FALSE(panel.isBusy());
        EXPECT_EQ(panel.pbSearchHouses->text(), QStringLiteral("Suchen"));
        EXPECT_TRUE(panel.leCityName->isEnabled());
        ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
        EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Die Suche wurde abgebrochen!"));
        EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->flags(), Qt::ItemIsEnabled);
    }
}

TEST_F(SearchPanel, PlaceAnswersFillTheListAndStaleOnesAreDropped)
{
    panel.leCityName->setText(QStringLiteral("Dresden"));
    const std::int32_t typeAhead = panel.currentRequest();
    panel.slotSearchHouse();
    const std::int32_t search = engine.last;
    ASSERT_NE(search, typeAhead);

    auto stale = std::make_shared<CitySearchResult>();
    stale->entries.push_back({ 9, "Falsch", 1, 0, 0 });
    engine.answer(typeAhead, SearchEngineV5::City, stale);
    EXPECT_TRUE(panel.isBusy());
    EXPECT_EQ(panel.lvSearchResult->topLevelItemCount(), 0);

    auto places = std::make_shared<CitySearchResult>();
    places->entries.push_back({ 2, "Dresden", 1067, 13.7, 51.05 });
    places->entries.push_back({ 1, "Altstadt", 0, 13.6, 51.0 });
    engine.answer(search, SearchEngineV5::City, places);
    EXPECT_FALSE(panel.isBusy());
    EXPECT_EQ(panel.lbResultcount->text(), QStringLiteral("2 Treffer:"));
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 2);
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(1)->text(0), QStringLiteral("1067"));
    EXPECT_FALSE(panel.actionPfad_erstellen->isVisible());
}

TEST_F(SearchPanel, StreetAndPoiAnswersPadFourDigitPostalCodes)
{
    panel.leStreetname->setText(QStringLiteral("Hauptstraße 12"));
    panel.slotSearchHouse();
    auto streets = std::make_shared<StreetSearchResult>();
    StreetSearchEntry street;
    street.streetName = QStringLiteral("Hauptstraße").toLatin1();  // the tables' 8-bit text
    street.houseNumbers = "12";
    street.placeName = "Dresden";
    street.postalCode = "1067";
    street.houseNumber = 12;
    streets->entries.push_back(street);
    engine.answer(engine.last, SearchEngineV5::Street, streets);
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Hauptstraße 12"));
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(1), QStringLiteral("01067 Dresden"));

    panel.slotSearchCity();
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::Poi);
    engine.answer(engine.last, SearchEngineV5::Poi, std::make_shared<PoiSearchResult>());
    ASSERT_EQ(panel.lvSearchResult->topLevelItemCount(), 1);
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Es wurden keine Einträge gefunden!"));
    EXPECT_EQ(panel.pbSearchCity->text(), QStringLiteral("Suchen"));
}

TEST_F(SearchPanel, ACancelWhileTheWorkerIsBusyWaitsForTheAbortedAnswer)
{
    panel.cbAddress2D->setChecked(true);
    panel.slotSearchHouse();
    EXPECT_EQ(engine.kinds.back(), SearchEngineV5::City);
    EXPECT_TRUE(engine.queries.back().inArea);
    engine.workerBusy = true;
    panel.slotSearchHouse();
    EXPECT_FALSE(panel.pbSearchHouses->isEnabled());
    auto aborted = std::make_shared<CitySearchResult>();
    aborted->aborted = true;
    engine.answer(engine.last, SearchEngineV5::City, aborted);
    EXPECT_TRUE(panel.pbSearchHouses->isEnabled());
    EXPECT_EQ(panel.lvSearchResult->topLevelItem(0)->text(0), QStringLiteral("Die Suche wurde abgebrochen!"));
}

} // namespace
