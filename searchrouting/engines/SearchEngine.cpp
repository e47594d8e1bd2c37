#include "searchrouting/engines/SearchEngine.h"

#include "mapdata/db/SQLConnection.h"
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
