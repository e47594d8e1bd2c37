#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbClusterConfig;
class File;
class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// Road-name reference map: a road name's database reference to its offset in the road-name block.
typedef WkMap<uint32_t, uint32_t, uint32_t, uint32_t> RoadNameReferenceMap;
// Country map: text key to the database reference of the country record the geocoding exporter
// collected; the world cluster block consumes it.
typedef WkMap<ZtString, const ZtString&, uint32_t, uint32_t> CountryMap;

// What the single exporter lends a block exporter while one output file is written; none of it is
// owned. A block exporter that fails (a block that does not encode or read back, a write that
// fails) records it with SetFailed; the single exporter then fails the whole file, so that no
// damaged QVX file passes as written.
class BlockExporterBase {
public:
    BlockExporterBase() = default;
    virtual ~BlockExporterBase() {}
    BlockExporterBase(const BlockExporterBase&) = delete;
    BlockExporterBase& operator=(const BlockExporterBase&) = delete;

    bool HasFailed() const { return m_failed; }
    const ZtString& GetFailure() const { return m_failure; }

    OnBFormatConfigSet* m_formatConfigSet = nullptr;
    const WkArray<DbExportZoneEntry>* m_zones = nullptr;
    File* m_file = nullptr;
    uint8_t* m_indexBlock = nullptr; // the 364-byte index block
    OnBStorageMetaDataController* m_metaData = nullptr;
    const DbClusterConfig* m_clusterConfig = nullptr;

protected:
    // Keeps the first failure's description.
    void SetFailed(const ZtString& what)
    {
        if (!m_failed)
            m_failure = what;
        m_failed = true;
    }

private:
    bool m_failed = false;
    ZtString m_failure;
};
