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
    // job's statistics file.
    void WriteClusterStatistics(AppConfig& job);
    void WriteGDFStatistics(const ZtString& statisticsFile, int32_t supplier);
    void WriteBrandNames(const ZtString& statisticsFile, int32_t supplier, const ZtString& tag);

private:
    ZtString m_databasePath;
};
