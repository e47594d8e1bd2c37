#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"

class MySQLDatabase;

// The border agent over the store's connection: each operation is a compound operation of the
// database. Without a database (before the store's first Open) an operation is reported and
// throws ConnectionError.
class PSTBorderAgentImpl : public PSTBorderAgent {
public:
    // database: not owned; null until the store opens.
    void SetDatabase(MySQLDatabase* database) { m_database = database; }
    MySQLDatabase* GetDatabase() const { return m_database; }

    uint32_t GetBorderPoints(const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points) override;
    PSTBorderPoint* CreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z, int32_t worldRegion,
        uint32_t exportZone1, uint32_t exportZone2, const ZtStringArray& names1, const ZtStringArray& names2,
        const ZtString& source, bool* created = nullptr) override;
    PSTBorderPoint* CreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node, uint32_t exportZone,
        uint32_t otherClusterNumber, uint32_t otherNode) override;

private:
    MySQLDatabase& Database() const;

    MySQLDatabase* m_database = nullptr;
};
