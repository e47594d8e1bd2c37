#pragma once

#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/SearchWorker.h"

// The search engine: its worker runs while the feature database is open. The searches come with the
// search engine's own issue. Started and stopped from the GUI thread.
class SearchEngineV5 : public FeatureDatabaseUser {
public:
    static SearchEngineV5* instance();

    // Starts the worker when the feature manager has a connection.
    void start();
    void stop();
    bool isWorkerRunning() const { return worker.isRunning(); }

    void releaseFeatureDatabase() override { stop(); }
    void attachFeatureDatabase() override { start(); }

private:
    SearchWorker worker;
};
