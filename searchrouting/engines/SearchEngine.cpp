#include "searchrouting/engines/SearchEngine.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/manager/FeatureManager.h"

SearchEngine* SearchEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static SearchEngine* engine = new SearchEngine();
    return engine;
}

void SearchEngine::start()
{
    SQLConnection* connection = FeatureManager::instance()->getConnection();
    if (!connection)
        return;
    poiDetails.reset(connection->prepare(
        "SELECT FeatureID, Name, POISubType, StreetName, StreetNum, StreetSide, VanityCity, ActualAddress, Phone, "
        "Zusatz1, Zusatz2, Population, X, Y FROM FeaturePOI WHERE FeatureID = ?"));
    streetDetails.reset(connection->prepare(
        "SELECT s.ID, n.Name, s.LeftStartNumber, s.LeftEndNumber, s.RightStartNumber, s.RightEndNumber, "
        "s.SpeedCategory, s.SpeedLimitFrom, s.SpeedLimitTo, s.LeftPostalCode, s.RightPostalCode, s.Flags, s.Flags2 "
        "FROM FeatureStreet s JOIN StreetNames n ON n.NameID = s.NameID WHERE s.ID = ?"));
    worker.start();
}

void SearchEngine::stop()
{
    worker.stop();
    poiDetails.reset();
    streetDetails.reset();
    poiFilter.reset();
}

bool SearchEngine::requestPOIData(int* requestId, int featureId, FeaturePOIData** out)
{
    if (requestId)
        *requestId = 0;
    if (!poiDetails || !out)
        return false;
    std::lock_guard<std::recursive_mutex> guard(FeatureManager::instance()->statementMutex());
    poiDetails->reset();
    if (!poiDetails->bindInt(0, featureId))
        return false;
    std::unique_ptr<SQLDataSet> rows(poiDetails->query());
    if (!rows || rows->isEof()) {
        rows.reset();
        poiDetails->reset();
        return false;
    }
    auto record = std::make_unique<FeaturePOIData>();
    record->setFeatureId(rows->getInt(0));
    record->setName(rows->getText(1));
    record->setPoiSubType(rows->getInt(2));
    record->setStreetName(rows->getText(3));
    record->setStreetNumber(rows->getText(4));
    record->setStreetSideFromText(rows->getText(5));
    record->setVanityCity(rows->getText(6));
    record->setActualAddress(rows->getText(7));
    record->setPhone(rows->getText(8));
    record->setZusatz1(rows->getText(9));
    record->setZusatz2(rows->getText(10));
    record->setPopulation(rows->getInt(11));
    record->setPosition(rows->getDouble(12), rows->getDouble(13));
    rows.reset();
    poiDetails->reset();
    *out = record.release();
    return true;
}
