#pragma once

#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/SearchWorker.h"

#include <memory>

class FeaturePOIData;
class SQLPreparedCommand;

// The search engine of the older interface. Its use of the feature database: start prepares its
// detail statements for a POI and a street on the feature manager's connection and starts its
// worker; stop ends the worker and destroys its statements. The searches themselves come with the
// search engine's own issue. Started and stopped from the GUI thread.
class SearchEngine : public FeatureDatabaseUser {
public:
    static SearchEngine* instance();

    // Nothing without a connection. A statement whose table is missing stays null.
    void start();
    void stop();

    // The detail record of a point feature: true with the record in *out (the caller owns it). The
    // caller keeps one request id per lookup (0 for none) and asks again on later events until the
    // answer comes; this engine answers at once (it looks the record up on the calling thread, under
    // the feature manager's statement lock), so the id stays 0. False, *out untouched, without a
    // detail statement or when the feature has no row.
    bool requestPOIData(int* requestId, int featureId, FeaturePOIData** out);

    SQLPreparedCommand* poiDetailStatement() const { return poiDetails.get(); }
    SQLPreparedCommand* streetDetailStatement() const { return streetDetails.get(); }
    bool isWorkerRunning() const { return worker.isRunning(); }

    void releaseFeatureDatabase() override { stop(); }
    void attachFeatureDatabase() override { start(); }

private:
    SearchWorker worker;
    std::unique_ptr<SQLPreparedCommand> poiDetails;
    std::unique_ptr<SQLPreparedCommand> streetDetails;
    std::unique_ptr<SQLPreparedCommand> poiFilter;  // the third statement of the searches
};
