// The country table and the handler factories of the two supplier families.
#include "TestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"
#include "Projects/QVXCreator/Driver/GlobalHandler.h"
#include "Projects/QVXCreator/Driver/HandlerFactoryFDNT.h"
#include "Projects/QVXCreator/Driver/HandlerFactoryFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderHolder.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEmptyRule.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/ExitEntranceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Map3DLandmarkProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/TmcFDNT/TrafficPatternHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Map3DLandmarkProviderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ManoeuvreBuilderFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace handler_factory_test {

namespace {

// The std::string is built from the UTF-8 buffer before the temporaries of this expression are
// destroyed, so the result owns its bytes. Handing out the pointer itself would leave the caller
// with a dangling one.
std::string Utf8(const char16_t* text)
{
    return ZtString(text).ToUtf8().GetConstData();
}

} // namespace

TEST(CountryTable, HundredCountriesWithTheirCodes)
{
    // A set drops repeated ids, so a row entered twice in place of another country leaves fewer
    // than 100 entries and the size check below fails.
    std::set<int> ids;
    // Both pointers stay null when the table has no row with the wanted id. The ASSERT_NE checks
    // further down then end the test before anything is read through them.
    const GlobalHandler::CountryRow* korea = nullptr;
    const GlobalHandler::CountryRow* gaza = nullptr;
    for (const GlobalHandler::CountryRow& row : GlobalHandler::kCountries) {
        ids.insert(row.id);
        if (row.id == 222)
            korea = &row;
        if (row.id == 73)
            gaza = &row;
    }
    EXPECT_EQ(ids.size(), 100u) << "every id once";
    EXPECT_EQ(GlobalHandler::kCountries[0].id, 55) << "Albania comes first";
    EXPECT_EQ(GlobalHandler::kCountries[99].id, 220) << "Japan comes last";
    ASSERT_NE(korea, nullptr);
    EXPECT_EQ(Utf8(korea->name), "Korea, South");
    EXPECT_EQ(Utf8(korea->licensePlate), "ROK");
    ASSERT_NE(gaza, nullptr);
    // This row shows that the code columns have no fixed width: the two-letter code may be empty
    // and the three-letter one may be longer than three characters, here six. Code that reads the
    // table must treat them as strings of any length.
    EXPECT_EQ(Utf8(gaza->iso2), "");
    EXPECT_EQ(Utf8(gaza->iso3), "PLA_GZ");
    for (const GlobalHandler::CountryRow& row : GlobalHandler::kCountries) {
        // An empty licence plate is a valid entry for these two ids. The cast to int prints the id
        // as a number in the failure message, whatever integer type the column has.
        if (row.id == 200 || row.id == 102) {
            EXPECT_EQ(Utf8(row.licensePlate), "") << int(row.id);
        }
        if (row.id == 25) {
            EXPECT_EQ(Utf8(row.licensePlate), "SD");
        }
    }
}

TEST(HandlerFactory, RoutingStagesAreBuiltEvenWithoutAStore)
{
    // One configuration serves both factories. The factories and the handlers keep its address, as
    // the GetConfig check shows, so it is declared first and outlives them.
    ClusterDbConfig config(true);
    HandlerFactoryFDNT navteq;
    HandlerFactoryFDTA teleAtlas;
    struct Case {
        HandlerFactoryFI* factory;
        int32_t line;
    };
    const Case cases[] = { { &navteq, 83 }, { &teleAtlas, 89 } };
    for (const Case& c : cases) {
        // A new recorder for each factory keeps the counts apart. The store is left unset here, so
        // the one assertion expected below is the report of the missing store, and the handler
        // must still come back complete.
        AssertionRecorder recorder;
        c.factory->m_config = &config;
        RoutingGuidanceHandlerFI* handler = c.factory->CreateRoutingGuidanceHandler();
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(recorder.Count(), 1u);
        // The file name of the assertion tells which family's factory raised it, so a stage built
        // by the wrong factory shows up here.
        EXPECT_EQ(recorder.LastFileName(), c.factory == &navteq ? "HandlerFactoryFDNT" : "HandlerFactoryFDTA");
        EXPECT_NE(handler->GetSupplierHandler(), nullptr);
        EXPECT_NE(handler->GetManoeuvreBuilder(), nullptr);
        EXPECT_EQ(handler->GetConfig(), &config);
        EXPECT_EQ(handler->GetPermanentStorage(), nullptr);
        // The handler goes back to the factory that created it. The test does not delete it
        // itself.
        c.factory->DestroyRoutingGuidanceHandler(handler);
    }

    // The second half swaps the conditions: the store is present and the configuration is null.
    // The recorder starts before the store is created, so an assertion raised while creating it
    // would count as well and break the expected total of one.
    AssertionRecorder recorder;
    std::unique_ptr<PermanentStorage> store(CreatePermanentStorage(ZtString("store.xml")));
    // The unique_ptr keeps ownership and the factory gets the bare pointer. The handler made from
    // it is destroyed at the end of the test body, while the store still exists.
    navteq.m_permanentStore = store.get();
    navteq.m_config = nullptr;
    RoutingGuidanceHandlerFI* handler = navteq.CreateRoutingGuidanceHandler();
    EXPECT_EQ(recorder.Count(), 1u) << "only the missing configuration";
    // The supplier handler is returned through a base pointer, so the cast is what proves that the
    // family's own class was built and not just some handler.
    EXPECT_NE(dynamic_cast<RoutingGuidanceHandlerFDNT*>(handler->GetSupplierHandler()), nullptr);
    EXPECT_EQ(handler->GetPermanentStorage(), store.get());
    navteq.DestroyRoutingGuidanceHandler(handler);
}

TEST(HandlerFactory, EachFamilyMakesItsOwnStages)
{
    // Captures the log for the whole test. It is cleared in the loop below, so that a message
    // found there comes from the call just made.
    LogCapture log;
    ClusterDbConfig config(true);
    HandlerFactoryFDNT navteq;
    HandlerFactoryFDTA teleAtlas;
    navteq.m_config = teleAtlas.m_config = &config;

    // Traffic patterns: only the NAVTEQ family has a stage; the destroyer takes null.
    TrafficPatternHandlerFI* patterns = navteq.CreateTrafficPatternHandler();
    EXPECT_NE(dynamic_cast<TrafficPatternHandlerFDNT*>(patterns), nullptr);
    EXPECT_EQ(patterns->GetConfig(), &config);
    navteq.DestroyTrafficPatternHandler(patterns);
    // Null is a regular result for this family, so a caller has to test the pointer before using
    // it, though it may pass it on to the destroyer unchecked.
    EXPECT_EQ(teleAtlas.CreateTrafficPatternHandler(), nullptr);
    teleAtlas.DestroyTrafficPatternHandler(nullptr);

    // The map drawing stage with its seven parts; the TeleAtlas annotation handler only says so.
    for (HandlerFactoryFI* factory :
        { static_cast<HandlerFactoryFI*>(&navteq), static_cast<HandlerFactoryFI*>(&teleAtlas) }) {
        MapDrawingHandlerFI* map = factory->CreateMapDrawingHandler();
        EXPECT_EQ(map->GetConfig(), &config);
        // The parts that are used further are checked with ASSERT, because the next line reads
        // through them. Those only compared with null use EXPECT, so the test goes on to report
        // the others.
        ASSERT_NE(map->GetElementProvider(), nullptr);
        EXPECT_EQ(map->GetElementProvider()->GetConfig(), &config);
        EXPECT_NE(map->GetEdgeFactory(), nullptr);
        EXPECT_NE(map->GetPolygonFactory(), nullptr);
        EXPECT_NE(map->GetMergingManager(), nullptr);
        ASSERT_NE(map->GetRule(), nullptr);
        EXPECT_EQ(map->GetRule()->Evaluate(), 0);
        ASSERT_NE(map->GetLandmarkHolder(), nullptr);
        // Each provider is cast to both classes and both answers are compared with this flag. For
        // the NAVTEQ factory the first cast must succeed and the second must give null, and for
        // the other factory the reverse holds.
        const bool isNavteq = factory == &navteq;
        EXPECT_EQ(
            dynamic_cast<Map3DLandmarkProviderFDNT*>(map->GetLandmarkHolder()->GetProvider()) != nullptr, isNavteq);
        EXPECT_EQ(
            dynamic_cast<Map3DLandmarkProviderFDTA*>(map->GetLandmarkHolder()->GetProvider()) != nullptr, !isNavteq);
        // The NAVTEQ handler reads the supplier from the cluster database (annotation point tests).
        log.Clear();
        // The list is passed by reference to collect new elements. After the TeleAtlas call it
        // must still be empty, so skipping means returning 0 and adding nothing.
        MapShapeList elements;
        if (!isNavteq) {
            EXPECT_EQ(map->GetAnnotationPointHandler()->CreateAnnotationPoints(3, elements), 0);
            EXPECT_TRUE(log.Has("Skipping annotation points, as supplier != Nav2"));
        }
        EXPECT_EQ(elements.GetSize(), 0);
        factory->DestroyMapDrawingHandler(map);
    }

    // The TMC stage and its exit and entrance handler share the family's proxy factory.
    TMCHandlerFI* tmc = teleAtlas.CreateTMCHandler();
    // The same proxy factory object is expected at three places: in the family factory, in the
    // stage and in the stage's exit and entrance handler. The check compares addresses, so an
    // equal but separate factory would fail.
    EXPECT_EQ(tmc->GetProxyFactory(), teleAtlas.GetProxyFactory());
    EXPECT_EQ(tmc->GetExitEntranceHandler()->GetProxyFactory(), teleAtlas.GetProxyFactory());
    EXPECT_EQ(tmc->GetConfig(), &config);
    teleAtlas.DestroyTMCHandler(tmc);

    GeocodingHandlerFI* geocoding = teleAtlas.CreateGeocodingHandler();
    NameWriterFI* writer = teleAtlas.CreateNameWriter();
    EXPECT_NE(dynamic_cast<NameWriterFDTA*>(writer), nullptr);
    EXPECT_EQ(geocoding->GetProxyFactory(), teleAtlas.GetProxyFactory());
    // The geocoding handler is deleted directly, while the name writer goes back through its
    // factory. Both are released before the test ends.
    delete geocoding;
    teleAtlas.DestroyNameWriter(writer);

    // The proxies of each family.
    std::unique_ptr<ComplexFeatureProxyFI> areaNames(navteq.GetProxyFactory()->CreateAreaNameProxy());
    EXPECT_NE(dynamic_cast<AreaNameProxyFDNT*>(areaNames.get()), nullptr);
    std::unique_ptr<ComplexFeatureProxyFI> complex(teleAtlas.GetProxyFactory()->CreateAreaNameProxy());
    EXPECT_NE(dynamic_cast<ComplexFeatureProxyFDTA*>(complex.get()), nullptr);
    std::unique_ptr<LineFeatureProxyFI> line(navteq.GetProxyFactory()->CreateLineFeatureProxy());
    EXPECT_NE(dynamic_cast<LineFeatureProxyFDNT*>(line.get()), nullptr);
    std::unique_ptr<RelationshipProxyFI> relationship(teleAtlas.GetProxyFactory()->CreateRelationshipProxy());
    EXPECT_NE(dynamic_cast<RelationshipProxyFDTA*>(relationship.get()), nullptr);
}

} // namespace handler_factory_test
