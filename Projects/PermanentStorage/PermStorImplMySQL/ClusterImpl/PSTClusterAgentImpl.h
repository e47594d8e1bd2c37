#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"

class MySQLDatabase;

// The cluster agent over the store's chunk table; chunks hold 1000 cluster numbers. Without a
// database (before the store's first Open) a table operation is reported and throws
// ConnectionError.
class PSTClusterAgentImpl : public PSTClusterAgent {
public:
    // database: not owned; null until the store opens.
    void SetDatabase(MySQLDatabase* database) { m_database = database; }
    MySQLDatabase* GetDatabase() const { return m_database; }

    uint32_t GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex) override;
    uint32_t GetChunkSize() const override { return 1000; }
    uint32_t GetSupraClusterOffset() const override { return GetChunkSize() >> 1; }
    uint32_t GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone) override;
    uint32_t GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex) override;

private:
    MySQLDatabase& Database() const;

    MySQLDatabase* m_database = nullptr;
};
