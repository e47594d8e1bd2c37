#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class AppConfig;

// Writes statistics and brand-name lists of the open cluster or GDF database.
class StatReader {
public:
    explicit StatReader(const ZtString& databasePath);
    virtual ~StatReader() { }

    // The sections of the cluster database that the job's statistics switches choose, into the
    // job's statistics file: an XML document "ClusterStatistics" naming the job's cluster database,
    // with the element "POIs" (counts of the POIs and their clusters, one "Country" and one "Type"
    // per internal country id and POI type met) when m_statisticsPOIs is set. The other sections
    // are not written. The file is replaced only when written whole; false (logged, user-visible)
    // when it could not be.
    bool WriteClusterStatistics(AppConfig& job);
    void WriteGDFStatistics(const ZtString& statisticsFile, int32_t supplier);
    void WriteBrandNames(const ZtString& statisticsFile, int32_t supplier, const ZtString& tag);

private:
    ZtString m_databasePath;
};
