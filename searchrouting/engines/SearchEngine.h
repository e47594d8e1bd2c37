#pragma once

#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/SearchWorker.h"

#include <memory>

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
